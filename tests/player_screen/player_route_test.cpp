#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_screen_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The player as the running app opens it: Main.qml with the app object's root properties, the
// router pushing "/player" (what the mini player does), the page made with the app's holders.
class PlayerRouteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routeOpensThePlayerPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("overlay");

        QTest::addRow("from the mini player") << u"/player"_s << 0 << true;
        QTest::addRow("its queue button") << u"/player?tab=1"_s << 1 << true;
        QTest::addRow("a tab that is no number") << u"/player?tab=x"_s << 0 << true;
    }
    void routeOpensThePlayerPage()
    {
        QFETCH(QString, location);
        QFETCH(int, tab);
        QFETCH(bool, overlay);

        StartupRig rig;
        QVERIFY(QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true)));
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        OrviaOneLiteApp app(rig.appInputs(startUp.dependencies().get()));

        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        QQuickWindow window;
        window.resize(1200, 800);
        QQmlComponent component(&engine, QUrl(u"qrc:/Orvia/App/Main.qml"_s));
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties(app.rootProperties())));
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.show();
        QObject *splash = app.rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        for (int passed = 0; passed < 10'000 && !splash->property("finished").toBool();
             passed += 50)
            rig.clock.advance(50);
        rig.clock.settle();

        // As the mini player opens it: pushed over the shell, so that it can close again.
        detach(app.router().push(location), u"test.openPlayer"_s);
        rig.clock.settle();
        QCoreApplication::processEvents();
        auto *page = root->findChild<QQuickItem *>(u"playerScreenPage"_s);
        QVERIFY(page);
        auto *controller = page->property("controller").value<PlayerScreenController *>();
        QVERIFY(controller);
        QCOMPARE(controller->requestedTab(), tab);
        QCOMPARE(controller->isOverlay(), overlay);
        QCOMPARE(page->findChild<QQuickItem *>(u"miniPlayer"_s)->isVisible(), overlay);
        QVERIFY(page->findChild<QQuickItem *>(u"playingTabPage"_s));
        // The remote button's dot follows the app's device health.
        DeviceHealthBloc &health = startUp.dependencies()->deviceHealthBloc();
        QCOMPARE(page->property("deviceHealth").value<QObject *>(), &health);
        auto *remote = page->findChild<QQuickItem *>(u"playerRemote"_s);
        QCOMPARE(remote->property("healthStatus").toString(), health.statusName());

        // Closing slides the page back down before the stack lets it go.
        QTRY_COMPARE(page->property("shown").toReal(), 1.0);
        QPointer<QQuickItem> closing(page);
        bool slidWhileShown = false; // the page still there, and no longer fully up
        const QMetaObject::Connection watch = connect(&window, &QQuickWindow::afterAnimating,
            [&] { slidWhileShown |= closing && closing->property("shown").toReal() < 1.0; });
        controller->close();
        // The router's pop runs on the test clock, the page's slide on the window's frames.
        for (int waited = 0; closing && waited < 5000; waited += 20) {
            rig.clock.advance(20);
            QTest::qWait(20);
        }
        QVERIFY(!closing);
        disconnect(watch);
        QVERIFY(slidWhileShown);

        root.reset();
        rig.clock.settle();
    }
};

ORVIA_TEST(PlayerRouteTest)

} // namespace orvia::test

#include "player_route_test.moc"
