/*
 * Follows the services hub from the streamer's menu to the screen, in one long test whose steps
 * build on each other. The app is first switched to the minimised layout, then the menu is
 * announced, and the hub is opened from the side navigation. From there the test reads the list's
 * rows, opens the first service and hides another in the manage screen. Rows are reached through
 * the list's own itemAtIndex, and the last result is read from the services bloc.
 */
#include "core/shell_layout_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The services hub in the running app, in the minimised layout whose side navigation shows it:
// its list follows the streamer's menu, a service opens on the hub's own stack, and a service
// hidden in the manage screen leaves the list.
class ServicesHubWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHubListsTheStreamersServicesAndOpensThem()
    {
        // Five menu keys go in, but the hub is expected to list three of them: MUSIC and SETTING
        // do not appear among its services.
        ShownApp shown(u"wired_services_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"RADIO"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        // The preference is written, and the write waited for, before the event is published. The
        // event is sent with no value in it, so a listener that reads the setting must find the
        // new one.
        QVERIFY(QCoro::waitFor(ShellLayoutStore(shown.root().preferences()).setMinimizeApp(true)));
        shown.rig.serviceLocator.get<EventController>().publish(AppMinimizedChangedEvent{});
        shown.announceMenu();
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.sideNavEntry(u"tab_service"_s) != nullptr;
        }));
        shown.click(shown.sideNavEntry(u"tab_service"_s));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == u"/services"_s
                && shown.visibleNamed(u"servicesList"_s).size() == 1;
        }));
        QQuickItem *list = shown.visibleNamed(u"servicesList"_s).first();
        // Reads the names from the rows as built. itemAtIndex gives null for a row that has no
        // item yet, and such a row is left out, so the result can be short for a while; callers
        // compare it inside a wait.
        const auto listed = [&] {
            QStringList names;
            for (int row = 0; row < list->property("count").toInt(); ++row) {
                QQuickItem *item = nullptr;
                QMetaObject::invokeMethod(
                    list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
                if (item)
                    names.append(item->property("name").toString());
            }
            return names;
        };
        // Compares order as well as content, which the click on row 0 below relies on.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return listed() == QStringList{u"tidal"_s, u"qobuz"_s, u"radio"_s};
        }));
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"hub"_s);

        // Tidal opens on the hub's stack, its sign-in read again on the way.
        QQuickItem *tidal = nullptr;
        // Row 0 is Tidal, as the list compared above shows.
        QMetaObject::invokeMethod(
            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, tidal), Q_ARG(int, 0));
        clickWhenStill(shown.screen->window, tidal,
            [&](const auto &condition) { return shown.rig.settleUntil(condition); });
        // The path lies under /services, which shows that the service opened within the hub and
        // not on a branch of its own.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == u"/services/tidal"_s;
        }));
        QCOMPARE(shown.router().currentPage().screen.screen, u"TidalScreen"_s);

        // Qobuz hidden by the member leaves the hub's list.
        shown.router().go(u"/services/manage"_s);
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.visibleNamed(u"serviceManageList"_s).size() == 1;
        }));
        QQuickItem *manage = shown.visibleNamed(u"serviceManageList"_s).first();
        QQuickItem *qobuz = nullptr;
        // The manage list may be visible before its rows are built, so the lookup is repeated
        // until the row exists. Qobuz is at index 3 here but at index 1 in the hub's list: an
        // index from one list must not be used in the other.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            QMetaObject::invokeMethod(
                manage, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, qobuz), Q_ARG(int, 3));
            return qobuz != nullptr;
        }));
        clickWhenStill(shown.screen->window, qobuz,
            [&](const auto &condition) { return shown.rig.settleUntil(condition); });
        // Asks the bloc and not the scene, so no settling is needed. From tidal, qobuz and radio,
        // the click must leave tidal and radio in their old order.
        QVERIFY(shown.rig.settleUntil([&] {
            return shown.root().servicesBloc().visibleServiceNames()
                == QStringList{u"tidal"_s, u"radio"_s};
        }));
    }
};

} // namespace orvia::test

using orvia::test::ServicesHubWiringTest;
ORVIA_TEST(ServicesHubWiringTest)
#include "services_hub_wiring_test.moc"
