#include "runner/platform/single_instance.h"
#include "test_registry.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
            return environment;
        }

        void start(QProcess &process, const QString &grab, const QStringList &arguments = {},
            const QString &program = QString::fromUtf8(ORVIA_ONE_PROGRAM)) const
        {
            process.setProcessEnvironment(environment(grab));
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(program, arguments);
        }
    };

    static void stop(QProcess &process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // Waits until `path` exists, the program ends or `timeoutMs` pass.
    static bool waitForFile(const QString &path, QProcess &process, int timeoutMs)
    {
        QFileSystemWatcher watcher({QFileInfo(path).absolutePath()});
        const QDeadlineTimer deadline(timeoutMs);
        while (!QFile::exists(path)) {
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

private Q_SLOTS:
    void aSecondStartHandsItsLinkToTheFirstAndEnds()
    {
        Session session;
        SingleInstance first(session.runtime);
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);

        QProcess second;
        const QString grab = session.root.filePath(u"second.png"_s);
        session.start(second, grab, {u"orviaone://play?id=7"_s, u"two words"_s, u"\"quoted\""_s});
        QVERIFY(taken.wait(60000));
        QVERIFY(second.waitForFinished(30000));
        const QList<QByteArray> expected{
            "orviaone://play?id=7"_ba, "two words"_ba, "\"quoted\""_ba};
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
        QVERIFY(first.waitForFinished(10000));

        QProcess next;
        const QString nextGrab = session.root.filePath(u"next.png"_s);
        session.start(next, nextGrab);
        const bool shown = waitForFile(nextGrab, next, 120000);
        const bool handedOff = shown && SingleInstance::handOff(session.runtime, {}, 10000);
        stop(next);
        QVERIFY(shown);
        QVERIFY(handedOff);
    }

    // What the window first shows is the splash: the background to the corners and the logo
    // in the middle, never an empty frame.
    void theFirstFrameShownIsTheSplash()
    {
        Session session;
        QProcess process;
        const QString grab = session.root.filePath(u"first.png"_s);
        session.start(process, grab);
        const bool shown = waitForFile(grab, process, 120000);
        stop(process);
        QVERIFY(shown);

        const QImage frame = QImage(grab).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!frame.isNull());
        const QRgb background = frame.pixel(0, 0);
        QCOMPARE(frame.pixel(frame.width() - 1, frame.height() - 1), background);
        // The logo is 120 pixels square, centred.
        const QPoint centre = frame.rect().center();
        int drawn = 0;
        for (int y = centre.y() - 60; y < centre.y() + 60; ++y) {
            for (int x = centre.x() - 60; x < centre.x() + 60; ++x)
                drawn += frame.pixel(x, y) != background;
        }
        QVERIFY2(drawn > 120 * 120 / 20, qPrintable(u"%1 logo pixels"_s.arg(drawn)));
    }

    void aWindowThatCannotBeCreatedEndsWithOneAndNoLock()
    {
        Session session;
        // The program without its data folder beside it finds no app library.
        const QString alone = session.root.filePath(u"orvia_one"_s);
        QVERIFY(QFile::copy(QString::fromUtf8(ORVIA_ONE_PROGRAM), alone));

        QProcess process;
        const QString grab = session.root.filePath(u"alone.png"_s);
        session.start(process, grab, {}, alone);
        QVERIFY(process.waitForFinished(60000));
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
