// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A monkey over the whole window: the events of WindowEvents drawn from a seeded generator,
// in a mix a player would make, with layout files written anew and damaged among the files
// the dialogs answer with. After every event the game's grids, counters, fleets and
// statistics file must still make sense.
//
// KRAMBOL_MONKEY_SEED and KRAMBOL_MONKEY_EVENTS replace the seed and the number of events;
// the same seed gives the same events and the same games, so a failure can be replayed.
#include "tests/support/test_classes.h"
#include "tests/support/window_events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <random>

namespace {

constexpr std::uint32_t kDefaultSeed = 20260514;
constexpr int kDefaultEvents = 20000;

// Menu items are rare: most of them end the game under way, and games should get far. A
// player placing by hand mostly places ships until the fleet is complete; shots aim at the
// computer's ships now and then, as a player who has found them does.
// Weights in the order of Event: cell shots, placements, presses anywhere, buttons, menu items,
// keys, names, double clicks, aimed shots, ships placed by size, layouts written and loaded.
const EventMix kMix{
    {300, 40, 90, 220, 6, 60, 20, 10, 160, 30, 15}, 25, {QStringLiteral("load.btl")}};

long long EnvironmentNumber(const char *name, long long fallback) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

class Generator : public EventChoices {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}
    int byte() override { return int(rng_() & 0xFF); }

private:
    std::mt19937 rng_;
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomEvents();
};

void MonkeyTest::initTestCase() {
    // "Выход" closes the window; the run goes on with a new one.
    QApplication::setQuitOnLastWindowClosed(false);
    QuietPlatformNotes();
}

void MonkeyTest::randomEvents() {
    const auto seed = std::uint32_t(EnvironmentNumber("KRAMBOL_MONKEY_SEED", kDefaultSeed));
    const int events = int(EnvironmentNumber("KRAMBOL_MONKEY_EVENTS", kDefaultEvents));
    Generator choices(seed);
    WindowEvents monkey(choices, kMix, seed, Stats::None, QStringLiteral("seed %1").arg(seed));
    QElapsedTimer timer;
    timer.start();
    const QString failed = monkey.play(events);
    if (!failed.isEmpty()) {
        QFAIL(qPrintable(failed));
    }
    const WindowInvariants &checked = monkey.invariants();
    qInfo("seed %u: %d events in %lld ms; %d fleets placed by hand, %d battles, %d games "
          "finished (%d won by the player), %d loads taken, %d refused, %d restarts",
          seed, events, timer.elapsed(), monkey.fleetsByHand(), checked.battlesBegun(),
          checked.gamesFinished(), checked.playerWins(), checked.loadsAccepted(),
          checked.loadsRefused(), monkey.restarts());
    // A run that never gets far proves little.
    QVERIFY(events < 5000 || (checked.gamesFinished() > 0 && monkey.fleetsByHand() > 0));
}

KRAMBOL_TEST_MAIN(MonkeyTest)
#include "monkey_tests.moc"
