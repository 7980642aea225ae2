#include "engine/launch_splash.h"
#include "runner/launcher/runner_module.h"
#include "runner/platform/single_instance.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using runner::SingleInstance;

// The real program, started offscreen in a user session of its own (runtime, data and config
// folders in a temporary folder). Every wait is bounded; programs still running at the end of
// a test are killed.
class RunnerProcessTest : public QObject
{
    Q_OBJECT

    struct Session
    {
        QTemporaryDir root;
        QString runtime = root.filePath(u"runtime"_s);
        QString data = root.filePath(u"data"_s);
        QString config = root.filePath(u"config"_s);
        // Where the program saves its launch splash's picture, when set.
        QString splashGrab;
        // Standard error kept for the test to read, else passed on to the test's own.
        bool captureErrors = false;
        // The session bus the program is to reach, when set.
        QString sessionBus;

        Session()
        {
            QDir().mkpath(runtime);
            QFile::setPermissions(
                runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }

        QProcessEnvironment environment(const QString &grab) const
        {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
            environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
            environment.insert(u"XDG_DATA_HOME"_s, data);
            environment.insert(u"XDG_CONFIG_HOME"_s, config);
            environment.insert(u"XDG_CACHE_HOME"_s, root.filePath(u"cache"_s));
            environment.insert(u"ORVIA_GRAB_FIRST_FRAME"_s, grab);
            if (!splashGrab.isEmpty())
                environment.insert(u"ORVIA_GRAB_LAUNCH_SPLASH"_s, splashGrab);
            if (!sessionBus.isEmpty())
                environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, sessionBus);
            return environment;
        }

        void start(QProcess &process, const QString &grab, const QStringList &arguments = {},
            const QString &program = QString::fromUtf8(ORVIA_ONE_PROGRAM)) const
        {
            process.setProcessEnvironment(environment(grab));
            process.setProcessChannelMode(
                captureErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
            process.start(program, arguments);
        }
    };

    static void stop(QProcess &process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(scaledMs(10000));
        }
    }

    // Waits until `path` exists, the program ends or `timeoutMs` pass.
    static bool waitForFile(const QString &path, QProcess &process, int timeoutMs)
    {
        return waitForFolder(
            QFileInfo(path).absolutePath(), [&path] { return QFile::exists(path); }, process,
            timeoutMs);
    }

    // Waits until `holds` is true, looking again at each change of `folder`, until the program
    // ends or `timeoutMs` pass.
    static bool waitForFolder(
        const QString &folder, const std::function<bool()> &holds, QProcess &process, int timeoutMs)
    {
        QFileSystemWatcher watcher({folder});
        const QDeadlineTimer deadline(scaledMs(timeoutMs));
        while (!holds()) {
            if (process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            QEventLoop loop;
            connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
            connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(int(deadline.remainingTime()), &loop, &QEventLoop::quit);
            loop.exec();
        }
        return true;
    }

    // The launch picture: the background to the corners and the 120-pixel logo in the middle.
    static void verifyLaunchPicture(const QImage &picture)
    {
        QVERIFY(!picture.isNull());
        const QRgb background = picture.pixel(0, 0);
        QCOMPARE(background, engine::LaunchBackground);
        QCOMPARE(picture.pixel(picture.width() - 1, 0), background);
        QCOMPARE(picture.pixel(0, picture.height() - 1), background);
        QCOMPARE(picture.pixel(picture.width() - 1, picture.height() - 1), background);
        const QPoint centre = picture.rect().center();
        int drawn = 0;
        for (int y = centre.y() - 60; y < centre.y() + 60; ++y) {
            for (int x = centre.x() - 60; x < centre.x() + 60; ++x)
                drawn += picture.pixel(x, y) != background;
        }
        QVERIFY2(drawn > 120 * 120 / 20, qPrintable(u"%1 logo pixels"_s.arg(drawn)));
        // Nothing of it beyond the logo's square.
        for (const QPoint outside : {centre + QPoint(62, 0), centre - QPoint(62, 0),
                 centre + QPoint(0, 62), centre - QPoint(0, 62)})
            QCOMPARE(picture.pixel(outside), background);
    }

    // How many pixels of two pictures of one size differ by more than a rounding in a channel.
    static int differingPixels(const QImage &a, const QImage &b)
    {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                differing += std::abs(qRed(p) - qRed(q)) > 24
                    || std::abs(qGreen(p) - qGreen(q)) > 24 || std::abs(qBlue(p) - qBlue(q)) > 24;
            }
        }
        return differing;
    }

    // A first start (no settings file, no keyring on its session's bus, a former settings file
    // with the window's place) that the cases looking at different parts of it share: its first
    // frames, what it loads, what it saves, and, last, its end by the session's. A start takes
    // several seconds under the sanitizers; a case that looks only at what such a start shows
    // starts none of its own. Made by the first of them that runs.
    struct FirstStart
    {
        Session session;
        QString former = session.config + u"/Tessel/OrviaOne.conf"_s;
        QString folder = session.config + u"/orvia_one"_s;
        QString grab = session.root.filePath(u"first.png"_s);
        QProcess process;
        // What the program wrote on standard error so far (passed on to the test's own too).
        QByteArray errors;
        bool splashShown = false;
        // The app's first frame was saved before the splash's picture was.
        bool appFirst = false;
        bool shown = false;
        QElapsedTimer sinceShown;

        FirstStart()
        {
            session.splashGrab = session.root.filePath(u"splash.png"_s);
            session.captureErrors = true;
            session.sessionBus = u"unix:path="_s + session.root.filePath(u"no-bus"_s);
            {
                QSettings settings(former, QSettings::IniFormat);
                settings.setValue(u"WindowWidth"_s, 1100);
                settings.setValue(u"WindowHeight"_s, 860);
                settings.setValue(u"WindowMaximized"_s, 0);
            }
            QDir().mkpath(folder);
            QObject::connect(&process, &QProcess::readyReadStandardError, &process, [this] {
                const QByteArray read = process.readAllStandardError();
                errors += read;
                std::fwrite(read.constData(), 1, size_t(read.size()), stderr);
            });
            session.start(process, grab);
            splashShown = waitForFile(session.splashGrab, process, 120000);
            appFirst = QFile::exists(grab);
            shown = waitForFile(grab, process, 120000);
            if (shown)
                sinceShown.start();
        }
        ~FirstStart() { stop(process); }
    };
    std::unique_ptr<FirstStart> m_firstStart;

    FirstStart &firstStart()
    {
        if (!m_firstStart || m_firstStart->process.state() == QProcess::NotRunning)
            m_firstStart = std::make_unique<FirstStart>();
        return *m_firstStart;
    }

private Q_SLOTS:
    void cleanupTestCase() { m_firstStart.reset(); }

    // The informational options print and end, and an option the program does not know (a
    // mistyped one, a short one it has not) is refused with a word on standard error and exit
    // code 2, even with an instance running: nothing starts and nothing is handed to it as a
    // link. A word that is no link is refused the same way.
    void optionsAnswerOrRefuseAndEnd_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine");
        const QString usage = u"Usage: orvia_one [orviaone://link]"_s;
        const QString version = u"Orvia One "_s + QStringLiteral(ORVIA_APP_VERSION);
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << usage;
        QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << usage;
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version;
        QTest::newRow("--version after a link")
            << QStringList{u"orviaone://play?id=7"_s, u"--version"_s} << 0 << version;
        QTest::newRow("--bogus") << QStringList{u"--bogus"_s} << 2
                                 << u"orvia_one: Unknown option 'bogus'."_s;
        QTest::newRow("-v") << QStringList{u"-v"_s} << 2 << u"orvia_one: Unknown option 'v'."_s;
        QTest::newRow("an unknown option beside a link") << QStringList{u"orviaone://play?id=7"_s,
            u"--bogus=1"_s} << 2 << u"orvia_one: Unknown option 'bogus'."_s;
        QTest::newRow("an unknown option beside --help") << QStringList{
            u"--help"_s, u"--bogus"_s} << 2 << u"orvia_one: Unknown option 'bogus'."_s;
        QTest::newRow("a bare word")
            << QStringList{u"notalink"_s} << 2 << u"orvia_one: 'notalink' is not a link."_s;
        QTest::newRow("two words")
            << QStringList{u"two words"_s} << 2 << u"orvia_one: 'two words' is not a link."_s;
        QTest::newRow("a file name beside a link") << QStringList{u"orviaone://play?id=7"_s,
            u"music/a.flac"_s} << 2 << u"orvia_one: 'music/a.flac' is not a link."_s;
        QTest::newRow("a Qt option without its value")
            << QStringList{u"-platform"_s} << 2 << u"orvia_one: Missing value after '-platform'."_s;
    }

    void optionsAnswerOrRefuseAndEnd()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, firstLine);
        Session session;
        session.captureErrors = true;
        SingleInstance first(session.runtime);
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);

        QProcess process;
        const QString grab = session.root.filePath(u"info.png"_s);
        session.start(process, grab, arguments);
        QVERIFY(process.waitForFinished(scaledMs(30000)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString printed = QString::fromUtf8(process.readAllStandardOutput());
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE((exitCode == 0 ? printed : errors).section(u'\n', 0, 0), firstLine);
        QVERIFY2((exitCode == 0 ? errors : printed).isEmpty(), qPrintable(printed + errors));
        if (exitCode != 0)
            QVERIFY(errors.contains(u"orvia_one --help"_s));
        QTest::qWait(200);
        QCOMPARE(taken.count(), 0);
        QVERIFY(!QFile::exists(grab));
        QVERIFY(!QDir(session.data).exists());
    }

    // Qt's own options are the application object's, not links: a second start with one hands
    // over only its link.
    void qtsOwnOptionsAreNotHandedOver()
    {
        Session session;
        SingleInstance first(session.runtime);
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);

        QProcess second;
        const QString grab = session.root.filePath(u"second.png"_s);
        session.start(second, grab,
            {u"-platform"_s, u"offscreen"_s, u"orviaone://play?id=7"_s, u"-session"_s, u"1a2b"_s,
                u"--"_s, u"orviaone://search?q=--not-an-option"_s});
        QVERIFY(taken.wait(scaledMs(60000)));
        QVERIFY(second.waitForFinished(scaledMs(30000)));
        const QList<QByteArray> expected{
            "orviaone://play?id=7"_ba, "orviaone://search?q=--not-an-option"_ba};
        QCOMPARE(taken.first().first().value<QList<QByteArray>>(), expected);
        QCOMPARE(second.exitCode(), 0);
    }

    // A running instance that takes no hand-off (all its places held) must not swallow the
    // link: the second start tries for a while, then says so and ends as failed.
    void aRefusedHandOffEndsAsFailed()
    {
        Session session;
        session.captureErrors = true;
        SingleInstance first(session.runtime, {.maximumPendingConnections = 0});
        QCOMPARE(first.acquire(), SingleInstance::Start::First);

        QProcess second;
        const QString grab = session.root.filePath(u"second.png"_s);
        session.start(second, grab, {u"orviaone://play?id=7"_s});
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, scaledMs(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(second.readAllStandardError().contains("did not take the link"),
            "no word on standard error");
        QVERIFY(!QFile::exists(grab));
    }

    void aSecondStartHandsItsLinkToTheFirstAndEnds()
    {
        Session session;
        SingleInstance first(session.runtime);
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);

        QProcess second;
        const QString grab = session.root.filePath(u"second.png"_s);
        session.start(second, grab,
            {u"orviaone://play?id=7"_s, u"orviaone://search?q=two words"_s,
                u"orviaone://search?q=\"quoted\""_s});
        QVERIFY(taken.wait(scaledMs(60000)));
        QVERIFY(second.waitForFinished(scaledMs(30000)));
        const QList<QByteArray> expected{"orviaone://play?id=7"_ba,
            "orviaone://search?q=two words"_ba, "orviaone://search?q=\"quoted\""_ba};
        QCOMPARE(taken.first().first().value<QList<QByteArray>>(), expected);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!QFile::exists(grab));
        QVERIFY(!QDir(session.data).exists());
    }

    void aStartAfterTheFirstWasKilledBecomesTheFirst()
    {
        Session session;
        QProcess first;
        const QString firstGrab = session.root.filePath(u"first.png"_s);
        session.start(first, firstGrab);
        QVERIFY(waitForFile(firstGrab, first, 120000));
        QVERIFY(QFile::exists(session.data + u"/applications/orviaone-handler.desktop"_s));
        first.kill();
        QVERIFY(first.waitForFinished(scaledMs(10000)));

        QProcess next;
        const QString nextGrab = session.root.filePath(u"next.png"_s);
        session.start(next, nextGrab);
        const bool shown = waitForFile(nextGrab, next, 120000);
        // The first frame is drawn before the rest of the start-up is through; on a busy
        // machine that can take a while.
        const bool handedOff = shown && SingleInstance::handOff(session.runtime, {}, 60000);
        stop(next);
        QVERIFY(shown);
        QVERIFY(handedOff);
    }

    // What the program first shows is its launch splash, drawn before the app library loads:
    // the background to the corners and the logo in the middle; and the app's first frame in
    // the main window is the same picture, so the hand-over from one to the other (the splash
    // goes once that frame is on screen) shows no change and never an empty frame.
    void theFirstFrameShownIsTheSplash()
    {
        const FirstStart &start = firstStart();
        QVERIFY(start.splashShown);
        QVERIFY(!start.appFirst);
        QVERIFY(start.shown);

        const QImage splash
            = QImage(start.session.splashGrab).convertToFormat(QImage::Format_RGB32);
        verifyLaunchPicture(splash);
        if (QTest::currentTestFailed())
            return;
        const QImage frame = QImage(start.grab).convertToFormat(QImage::Format_RGB32);
        verifyLaunchPicture(frame);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(splash.size(), frame.size());
        const int differing = differingPixels(splash, frame);
        QVERIFY2(differing < 120, qPrintable(u"%1 pixels differ"_s.arg(differing)));
    }

    // A start that makes no TLS request (a fresh profile: no streamer, nobody signed in) loads
    // nothing of the TLS stack: not Qt's TLS plug-in, not libssl, not OpenSSL's configuration.
    void aStartWithoutTlsRequestsLoadsNoTlsStack()
    {
        // (Over the shared first start, before the cases that wait on it for longer.)
        FirstStart &start = firstStart();
        // What the start runs after its first frame (the streamer trust among it) has run.
        if (start.shown)
            QTest::qWait(int(std::max<qint64>(0, 3000 - start.sinceShown.elapsed())));
        QFile maps(u"/proc/%1/maps"_s.arg(start.process.processId()));
        const bool read = maps.open(QIODevice::ReadOnly);
        const QByteArray mapped = read ? maps.readAll() : QByteArray();
        QVERIFY(start.shown);
        QVERIFY(read);
        for (const char *library : {"libqopensslbackend", "libssl.so", "libqcertonlybackend"})
            QVERIFY2(!mapped.contains(library), library);
    }

    // A start that lost nothing tells of nothing reset: over no settings file (a first start),
    // an emptied one, or a sound one while another process's save of it is under way (its
    // bytes half written beside it). No damaged copy is made, no damage is logged, and what
    // the file held is kept. No keyring service answers on this session's bus, so the one
    // probe of it finds none.
    void aStartThatLostNothingTellsOfNoReset_data()
    {
        QTest::addColumn<int>("before");
        QTest::addRow("a first start") << 0;
        QTest::addRow("an emptied settings file") << 1;
        QTest::addRow("a save under way beside a sound file") << 2;
    }
    void aStartThatLostNothingTellsOfNoReset()
    {
        QFETCH(int, before);
        // A first start is the one the other cases share.
        FirstStart *const shared = before == 0 ? &firstStart() : nullptr;
        std::optional<Session> own;
        Session &session = shared ? shared->session : own.emplace();
        if (!shared) {
            session.captureErrors = true;
            session.sessionBus = u"unix:path="_s + session.root.filePath(u"no-bus"_s);
        }
        const QString folder = session.config + u"/orvia_one"_s;
        QVERIFY(QDir().mkpath(folder));
        const QString settings = folder + u"/preferences.json"_s;
        QSaveFile underWay(settings);
        if (before > 0) {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (before == 2)
                file.write(R"({"intro.seen": true})");
        }
        if (before == 2) {
            QVERIFY(underWay.open(QIODevice::WriteOnly));
            underWay.write("{\"intro.seen\": false, \"device.rec");
            QVERIFY(underWay.flush());
        }
        const auto settingsValues = [&settings] {
            QFile file(settings);
            return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                                  : QJsonObject();
        };

        QProcess ownProcess;
        QProcess &process = shared ? shared->process : ownProcess;
        if (!shared)
            session.start(process, session.root.filePath(u"first.png"_s));
        // The start stores the app's language once the settings are open.
        const bool saved = waitForFolder(
            folder, [&] { return settingsValues().contains(u"settings.appLanguage"_s); }, process,
            120000);
        if (shared)
            process.waitForReadyRead(0); // what it has written so far, to shared->errors
        else
            stop(process);
        underWay.cancelWriting();
        const QString errors
            = QString::fromUtf8(shared ? shared->errors : process.readAllStandardError());
        QVERIFY2(saved, qPrintable(errors));
        QCOMPARE(QDir(folder).entryList({u"*.damaged-*"_s}, QDir::Files), QStringList{});
        QVERIFY2(!errors.contains(u"damaged"_s), qPrintable(errors));
        QVERIFY2(!errors.contains(u"starting without"_s), qPrintable(errors));
        QCOMPARE(settingsValues().value(u"intro.seen"_s).toBool(), before == 2);
    }

    // The session's end (SIGTERM) ends the program as a close does, with the window's place on
    // the disk in the app's settings folder, where the former file's values moved at the start.
    // (It ends the shared first start, so it runs after the other cases that look at it.)
    void theSessionsEndKeepsThePlacement()
    {
        firstStart();
        const std::unique_ptr<FirstStart> first = std::move(m_firstStart);
        QProcess &process = first->process;
        if (first->shown)
            process.terminate();
        const bool ended = process.waitForFinished(scaledMs(60000));
        stop(process);
        QVERIFY(first->shown);
        QVERIFY(ended);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(!QFile::exists(first->former));
        const QSettings placement(first->folder + u"/window.conf"_s, QSettings::IniFormat);
        QVERIFY(placement.value(u"WindowWidth"_s).toInt() > 0);
        QVERIFY(placement.value(u"WindowHeight"_s).toInt() > 0);
        QCOMPARE(placement.value(u"WindowMaximized"_s).toInt(), 0);
    }

    void aWindowThatCannotBeCreatedEndsWithOneAndNoLock()
    {
        Session session;
        const QString alone = session.root.filePath(u"orvia_one"_s);
        QVERIFY(QFile::copy(QString::fromUtf8(ORVIA_ONE_PROGRAM), alone));
        const QString grab = session.root.filePath(u"alone.png"_s);

        // The program without the runner beside it says what it misses.
        session.captureErrors = true;
        QProcess withoutRunner;
        session.start(withoutRunner, grab, {}, alone);
        QVERIFY(withoutRunner.waitForFinished(scaledMs(60000)));
        QCOMPARE(withoutRunner.exitCode(), 127);
        QVERIFY2(withoutRunner.readAllStandardError().contains(ORVIA_RUNNER_MODULE_NAME),
            "the message names the runner");
        session.captureErrors = false;

        // With the runner but without its data folder, it finds no app library.
        const QString programFolder = QFileInfo(QString::fromUtf8(ORVIA_ONE_PROGRAM)).path();
        QVERIFY(QFile::copy(programFolder + u"/" ORVIA_RUNNER_MODULE_NAME ""_s,
            session.root.filePath(u"" ORVIA_RUNNER_MODULE_NAME ""_s)));
        QProcess process;
        session.start(process, grab, {}, alone);
        QVERIFY(process.waitForFinished(scaledMs(60000)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(!QFile::exists(grab));
        QVERIFY(!QFile::exists(SingleInstance::lockFilePathIn(session.runtime)));
        QVERIFY(!QFile::exists(SingleInstance::socketPathIn(session.runtime)));
    }
};

} // namespace orvia::test

using orvia::test::RunnerProcessTest;
ORVIA_TEST(RunnerProcessTest)
#include "runner_process_test.moc"
