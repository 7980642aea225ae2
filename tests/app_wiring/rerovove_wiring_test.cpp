#include "core/shell_layout_store.h"
#include "orvia_one/core/events/app_events.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The classical-music web app in the running app: the services hub opens its premium screen,
// which shows the install gate while the streamer lacks the app. No page is made here: its
// start page is the service's own host.
class RerovoveWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHubOpensThePremiumScreensInstallGate()
    {
        ShownApp shown(u"wired_rerovove_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"DOVARUDE_VOZEZAV"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        QVERIFY(QCoro::waitFor(ShellLayoutStore(shown.root().preferences()).setMinimizeApp(true)));
        shown.rig.serviceLocator.get<EventController>().publish(AppMinimizedChangedEvent{});
        shown.announceMenu();
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.sideNavEntry(u"tab_service"_s) != nullptr;
        }));
        shown.click(shown.sideNavEntry(u"tab_service"_s));
        const auto premiumEntry = [&]() -> QQuickItem * {
            const QList<QQuickItem *> lists = shown.visibleNamed(u"servicesList"_s);
            if (lists.size() != 1)
                return nullptr;
            QQuickItem *list = lists.first();
            for (int row = 0; row < list->property("count").toInt(); ++row) {
                QQuickItem *item = nullptr;
                QMetaObject::invokeMethod(
                    list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
                if (item && item->property("name").toString() == u"rerovovePremium"_s)
                    return item;
            }
            return nullptr;
        };
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return premiumEntry() != nullptr;
        }));
        QVERIFY(clickFoundWhenStill(shown.screen->window, premiumEntry,
            [&](const auto &condition) { return shown.rig.settleUntil(condition); }));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().currentPage().screen.screen == u"RerovoveScreen"_s;
        }));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.visibleNamed(u"rerovoveInstallGate"_s).size() == 1;
        }));
        QVERIFY(!shown.streamer.requestsTo(u"/rerovove_install_get"_s).isEmpty());
        QCOMPARE(shown.visibleNamed(u"webViewSlot"_s).size(), 0);
        shown.rig.clock.advance(1500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"install_gate"_s);
    }
};

} // namespace orvia::test

using orvia::test::RerovoveWiringTest;
ORVIA_TEST(RerovoveWiringTest)
#include "rerovove_wiring_test.moc"
