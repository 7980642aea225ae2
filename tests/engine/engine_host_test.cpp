#include "engine/channel_test_support.h"
#include "engine/engine_host.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QLibraryInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using engine::EngineHost;
using engine::EngineProject;
using engine::MethodReply;

class EngineHostTest : public QObject
{
    Q_OBJECT

    static EngineProject testProject(QList<QByteArray> arguments = {})
    {
        EngineProject project;
        project.assetsPath = u"/opt/orvia/assets"_s;
        project.appLibraryPath = QString::fromUtf8(ORVIA_TEST_APP_LIBRARY);
        project.entrypointArguments = std::move(arguments);
        return project;
    }

private Q_SLOTS:
    void projectFolderIsBesideTheProgram()
    {
        const EngineProject project = EngineProject::inFolder(u"data"_s);
        const QString folder = QCoreApplication::applicationDirPath() + u"/data"_s;
        QCOMPARE(project.assetsPath, folder + u"/assets"_s);
        QCOMPARE(project.appLibraryPath, folder + u"/libapp.so"_s);
    }

    void startsTheAppWithItsArgumentsInOrder()
    {
        const QList<QByteArray> arguments{
            "orviaone://open?id=1"_ba, "two words"_ba, QByteArray(), "\xc3\xa4"_ba};
        EngineHost host(testProject(arguments));
        QVERIFY2(host.start(), qPrintable(host.errorString()));

        const QVariantList expected{u"orviaone://open?id=1"_s, u"two words"_s, QString(), u"ä"_s};
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"arguments"_s),
            MethodReply::success(expected));
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"assetsPath"_s),
            MethodReply::success(u"/opt/orvia/assets"_s));
        QCOMPARE(host.window()->contentItem()->childItems().size(), 1);
        QVERIFY(!host.window()->isVisible());
    }

    void failsWithoutARunningApp_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QByteArray>("argument");

        QTest::addRow("no such library") << u"/nonexistent/libapp.so"_s << QByteArray();
        QTest::addRow("library without the entry")
            << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u"/libQt6Core.so.6"_s
            << QByteArray();
        QTest::addRow("entry reports failure")
            << QString::fromUtf8(ORVIA_TEST_APP_LIBRARY) << "--fail-start"_ba;
    }

    void failsWithoutARunningApp()
    {
        QFETCH(QString, library);
        QFETCH(QByteArray, argument);

        EngineProject project = testProject({argument});
        project.appLibraryPath = library;
        EngineHost host(project);
        QVERIFY(!host.start());
        QVERIFY(!host.errorString().isEmpty());
    }

    void callsBackOnceAfterTheFirstFrame()
    {
        EngineHost host(testProject());
        QVERIFY(host.start());
        int calls = 0;
        host.onNextFrame([&calls] { ++calls; });
        QSignalSpy frames(host.window(), &QQuickWindow::frameSwapped);

        host.forceRedraw();
        QVERIFY(!host.window()->isVisible());
        QVERIFY(frames.wait(scaledMs(20000)));
        drainPostedEvents();
        QCOMPARE(calls, 1);
        QVERIFY(host.window()->isVisible());

        host.window()->update();
        QVERIFY(frames.wait(scaledMs(20000)));
        drainPostedEvents();
        QCOMPARE(calls, 1);
    }

    void answersAppCallsBothWays()
    {
        EngineHost host(testProject());
        QVERIFY(host.start());
        const QVariantMap value{{u"n"_s, qint64(1) << 33}, {u"b"_s, "\x00\xff"_ba}};

        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"echo"_s, value),
            MethodReply::success(value));
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"fail"_s, value),
            MethodReply::error(u"E_TEST"_s, u"failed on purpose"_s, value));
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"nothing"_s),
            MethodReply::notImplemented());
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"twice"_s), MethodReply::success(1));
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"badValue"_s).errorCode,
            u"invalid_value"_s);

        // The app calls a runner channel: answered by the runner's handler, or not-implemented.
        const QVariantMap request{{u"channel"_s, u"orvia/test"_s}, {u"method"_s, u"ping"_s}};
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"callRunner"_s, request),
            MethodReply::notImplemented());
        host.messenger().setMethodCallHandler(u"orvia/test"_s,
            [](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                responder.success(call.method);
            });
        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"callRunner"_s, request),
            MethodReply::success(u"ping"_s));
    }

    void dropsAnswersWhenStopped()
    {
        int answers = 0;
        {
            EngineHost host(testProject());
            QVERIFY(host.start());
            host.messenger().invokeMethod(
                u"test/app"_s, {u"echo"_s, 1}, [&answers](const MethodReply &) { ++answers; });
        }
        drainPostedEvents();
        QCOMPARE(answers, 0);
    }

    void keepsPluginsInRegistrationOrder()
    {
        EngineHost host(testProject());
        engine::PluginRegistrar &first = host.registrarForPlugin(u"First"_s);
        host.registrarForPlugin(u"Second"_s);
        QCOMPARE(&host.registrarForPlugin(u"First"_s), &first);
        QCOMPARE(host.pluginNames(), (QStringList{u"First"_s, u"Second"_s}));
        QCOMPARE(&first.messenger(), &host.messenger());
    }

    void passesSecondaryWindowsToTheCallback()
    {
        EngineHost host(testProject());
        QVERIFY(host.start());
        QList<QQuickWindow *> reported;
        host.setSecondaryWindowCreatedCallback(
            [&reported](QQuickWindow *window) { reported.append(window); });

        QCOMPARE(callAndWait(host.messenger(), u"test/app"_s, u"openHelpWindow"_s),
            MethodReply::success());
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.first() != host.window());
    }
};

} // namespace orvia::test

using orvia::test::EngineHostTest;
ORVIA_TEST(EngineHostTest)
#include "engine_host_test.moc"
