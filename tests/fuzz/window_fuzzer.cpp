// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The whole window driven by any bytes: presses and releases on and around both fields,
// buttons, menu items, keys, names typed, and file dialogs answered with files of every kind
// a careless or hostile hand leaves around. After every event the monkey's checks must hold;
// a fault prints the events and aborts, and libFuzzer keeps the input as its reproducer.
//
// Each input gets a new window in a new temporary folder holding the same files and the same
// clock, so an input replays alone: `window_fuzzer crash-<hash>`. Its first byte seeds the
// clock and picks what "f1.stt" is (Stats); then every event is an opcode byte and its
// operands (see WindowEvents::event); bytes missing at the end read as 0. An input runs in its
// folder, so a reproducer of a crash or timeout inside it goes where -artifact_prefix says
// only when that path is absolute.
#include "tests/support/window_events.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Enough for a few whole games; longer inputs only cost time.
constexpr int kMaxEvents = 3000;

// Of every 16: shots and placements by cell are the commonest, so that inputs reach whole
// games. The committed inputs were found with this mix: a change makes them play otherwise.
const EventMix kMix{{5, 2, 2, 3, 1, 1, 1, 1, 0, 0, 0}};

// The input read from the front; 0 once it is used up.
class Bytes : public EventChoices {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    int byte() override { return next_ < size_ ? data_[next_++] : 0; }
    bool exhausted() const override { return next_ >= size_; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

} // namespace

// Fontconfig keeps what it allocates for the first font until the program ends.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The window needs no screen, and QApplication gets no libFuzzer flags to misread.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "window_fuzzer";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics go first.
    static auto *application = new QApplication(argc, argv);
    Q_UNUSED(application);
    // "Выход" closes the window; the input goes on with a new one.
    QApplication::setQuitOnLastWindowClosed(false);
    QuietPlatformNotes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Bytes bytes(data, size);
    // The first byte seeds the clock and picks what "f1.stt" is.
    const int seed = bytes.byte();
    WindowEvents events(bytes, kMix, std::uint64_t(seed), Stats(seed % int(Stats::Kinds)),
                        QStringLiteral("seed %1").arg(seed));
    const QString failed = events.play(kMaxEvents);
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        std::abort();
    }
    return 0;
}
