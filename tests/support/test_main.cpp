// The main of every test area. It runs each registered test class in turn, or only those named
// with `--class Name` (repeatable); other arguments go to QTest as they are.

#include "own_profile_folders.h"
#include "qml_warnings.h"
#include "slowed_clock.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QCoroQml>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <optional>

// Present only in a program linked with the sanitizers' runtime (see test_time_scale.h).
extern "C" void __lsan_do_leak_check()
    __attribute__((weak)); // NOLINT(bugprone-reserved-identifier)

namespace orvia::test {

std::vector<RegisteredTest> &registeredTests()
{
    static std::vector<RegisteredTest> tests;
    return tests;
}

} // namespace orvia::test

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // QtTest's watchdog ends a hung test function a little before CTest ends the area. CTest
    // stretches the area's limit by the machine's time scale, so the watchdog is stretched alike.
    if (const int limit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT"); limit > 0) {
        const double scaled = double(limit) * orvia::test::machineTimeScale();
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qint64(scaled)));
    }
    QStringList only;
    std::vector<char *> qtestArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--class") == 0 && i + 1 < argc)
            only.append(QString::fromLocal8Bit(argv[++i]));
        else
            qtestArgs.push_back(argv[i]);
    }

    // Whatever the app and the libraries under it store (the feeds' copies, pictures, caches)
    // goes to folders of this run's own, never the user's profile that other runs share.
    const orvia::test::OwnProfileFolders profile;
    int failures = 0;
    int ran = 0;
    {
        QGuiApplication app(argc, argv);
        QCoro::Qml::registerTypes();
        // On a loaded machine the app's own time limits run on a clock slowed by the machine's
        // time scale, as the tests' budgets are stretched by it.
        std::optional<orvia::test::SlowedClock> slowed;
        if (const double scale = orvia::test::machineTimeScale(); scale > 1.0) {
            slowed.emplace(scale);
            orvia::Clock::setInstance(&*slowed);
        }

        // The classes register themselves while the program starts, in an order the linker
        // picks (and a unity batch changes); they run in the order of their names, whatever
        // the build.
        auto &tests = orvia::test::registeredTests();
        std::sort(tests.begin(), tests.end(),
            [](const auto &a, const auto &b) { return std::strcmp(a.name, b.name) < 0; });

        for (const auto &test : tests) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(test.name)))
                continue;
            auto object = test.create();
            // As QTest::qExec, with the QML warning check in front of the test library's
            // handler, which qInit installs.
            QTest::qInit(object.get(), int(qtestArgs.size()), qtestArgs.data());
            {
                const orvia::test::QmlWarningFailures qmlWarnings;
                failures += QTest::qRun();
            }
            QTest::qCleanup();
            ++ran;
        }
        orvia::Clock::setInstance(nullptr);
    }
    // The leak check runs here, once the application and its thread pool are gone, not at
    // exit among the static destructors: there a thread may end while the check stops the
    // world, and the checker's tracer can crash on it. (Done once; the exit's check is then
    // skipped.)
    if (&__lsan_do_leak_check != nullptr)
        __lsan_do_leak_check();
    if (ran == 0) {
        qWarning("no test class matched");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
