// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// One test executable of several test classes, each a topic: every class runs in turn, and
// the executable fails when any of them does.
//
// Each test function runs in a QTest run of its own. QtTest ends the whole run at an exception
// that escapes a function; here it fails that function, with its message, and the functions
// after it still run. Before each run the crash signals get their default handlers back:
// QtTest's handler hands a crash on to the handler it found, which after an earlier run is its
// own again, and the crash would repeat for ever instead of ending the executable.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <exception>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace fixture {

inline void DefaultCrashHandlers() {
#ifdef Q_OS_UNIX
    for (const int signal :
         {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM}) {
        std::signal(signal, SIG_DFL);
    }
#endif
}

// The test functions of the class, in the order QtTest runs them.
inline QList<QByteArray> TestFunctions(const QMetaObject &meta) {
    QList<QByteArray> names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const QByteArray name = method.name();
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0 || name.endsWith("_data") || name == "initTestCase" ||
            name == "cleanupTestCase" || name == "init" || name == "cleanup") {
            continue;
        }
        names << name;
    }
    return names;
}

// Runs one QTest run; an exception escaping it is reported and fails it.
inline int RunGuarded(QObject &tests, const QStringList &arguments, const QByteArray &what) {
    DefaultCrashHandlers();
    const char *failed = nullptr;
    QByteArray message;
    try {
        return QTest::qExec(&tests, arguments);
    } catch (const std::exception &error) {
        failed = "an exception";
        message = error.what();
    } catch (...) {
        failed = "an exception of no standard type";
    }
    std::fprintf(stderr, "FAIL!  : %s::%s() threw %s%s%s\n", tests.metaObject()->className(),
                 what.constData(), failed, message.isEmpty() ? "" : ": ", message.constData());
    return 1;
}

// ctest counts an executable whose functions passed, some of them skipped, as skipped rather
// than passed: under ctest, which sets KRAMBOL_SKIP_RETURN_CODE (and passes no options), each
// run also writes its results as TAP to a file of its own, and a skip read there makes the
// executable end with that code. Run by hand, it ends as QtTest would.
class SkipWatch {
public:
    explicit SkipWatch(const QStringList &arguments)
        : code_(qEnvironmentVariableIntValue("KRAMBOL_SKIP_RETURN_CODE")) {
        if (code_ != 0 && !arguments.contains(QStringLiteral("-o")) && log_.open()) {
            log_.close();
            watching_ = true;
        }
    }
    // QtTest's loggers for a run: its usual text to the standard output, and the TAP file.
    QStringList options() const {
        if (!watching_) {
            return {};
        }
        return {QStringLiteral("-o"), QStringLiteral("-,txt"), QStringLiteral("-o"),
                log_.fileName() + QStringLiteral(",tap")};
    }
    // After each run: whether it skipped anything.
    void read() {
        QFile file(log_.fileName());
        if (watching_ && file.open(QIODevice::ReadOnly)) {
            skipped_ = skipped_ || file.readAll().contains(" # SKIP");
        }
    }
    int exitCode(int status) const { return status == 0 && skipped_ ? code_ : status; }

private:
    int code_;
    QTemporaryFile log_;
    bool watching_ = false;
    bool skipped_ = false;
};

// Whether argument names a test function of names, or one of its data rows ("name:tag").
inline bool NamesFunction(const QString &argument, const QList<QByteArray> &names) {
    return names.contains(argument.section(QLatin1Char(':'), 0, 0).toLatin1());
}

// Runs the class's functions one by one; with function names among the arguments, only those
// the class has. Every other argument, QtTest's options and their values alike, goes to each
// run unchanged and in its order, for QtTest to read: the arguments that name a function of
// any class of the executable (allFunctions) are the only ones taken out.
inline int RunClass(QObject &tests, const QStringList &arguments,
                    const QList<QByteArray> &allFunctions, SkipWatch &skips) {
    QStringList options{arguments.value(0)};
    QStringList asked;
    for (int i = 1; i < arguments.size(); ++i) {
        (NamesFunction(arguments[i], allFunctions) ? asked : options) << arguments[i];
    }
    // These speak of the whole class.
    for (const char *listing : {"-functions", "-datatags", "-help"}) {
        if (options.contains(QLatin1String(listing))) {
            return RunGuarded(tests, options + asked, "*");
        }
    }
    int status = 0;
    const QList<QByteArray> functions = TestFunctions(*tests.metaObject());
    for (const QByteArray &function : functions) {
        QStringList wanted;
        for (const QString &name : asked) {
            if (NamesFunction(name, {function})) {
                wanted << name;
            }
        }
        if (asked.isEmpty()) {
            wanted << QString::fromLatin1(function);
        }
        if (!wanted.isEmpty()) {
            status |= RunGuarded(tests, options + skips.options() + wanted, function);
            skips.read();
        }
    }
    return status;
}

template <typename... Classes> int RunTestClasses(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QList<QByteArray> allFunctions;
    ((allFunctions += TestFunctions(Classes::staticMetaObject)), ...);
    SkipWatch skips(arguments);
    int status = 0;
    const auto run = [&](auto &&tests) {
        status |= RunClass(tests, arguments, allFunctions, skips);
    };
    (run(Classes{}), ...);
    return skips.exitCode(status);
}

} // namespace fixture

// QtTest's QTEST_MAIN and QTEST_GUILESS_MAIN, running the classes as above.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#define KRAMBOL_TEST_MAIN(...)                                                                     \
    int main(int argc, char **argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        return fixture::RunTestClasses<__VA_ARGS__>(argc, argv);                                   \
    }
#endif
#include <QCoreApplication>
#define KRAMBOL_GUILESS_TEST_MAIN(...)                                                             \
    int main(int argc, char **argv) {                                                              \
        QCoreApplication app(argc, argv);                                                          \
        return fixture::RunTestClasses<__VA_ARGS__>(argc, argv);                                   \
    }
