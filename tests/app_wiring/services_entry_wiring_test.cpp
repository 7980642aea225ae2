/*
 * Clicks through the desktop layout in a shown window and checks where the router and the visible
 * items end up. The tests share three helpers: tapNamed waits for an item and clicks it, tapBack
 * does so for the back arrow, and `shows` waits until a path and its page are both there. A test
 * must wait for the page it opened before it taps again, since a click goes to whatever the window
 * shows at that moment.
 */
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/router/shell_branches.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The ways into the services hub of the desktop layout and back out of what it opens: the
// side navigation's services entry, the hub's "Manage" and "Customize", and the header's back
// arrow, which returns to the page the user came from.
class ServicesEntryWiringTest : public QObject
{
    Q_OBJECT

    // Clicks the one item named `name` once it shows; false when it does not.
    [[nodiscard]] static bool tapNamed(ShownApp &shown, const QString &name)
    {
        // Filled by the wait below and looked up anew on every try, so the click gets the item
        // found last. If several items share the name, the first is taken.
        QQuickItem *item = nullptr;
        const bool found = shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            const QList<QQuickItem *> named = shown.visibleNamed(name);
            item = named.isEmpty() ? nullptr : named.first();
            return item != nullptr;
        });
        if (!found)
            return false;
        // The click helper is handed the rig's own wait. The lambda is generic because it must
        // take whatever type of condition the helper passes.
        clickWhenStill(shown.screen->window, item,
            [&](const auto &condition) { return shown.rig.settleUntil(condition); });
        return true;
    }

    [[nodiscard]] static bool tapBack(ShownApp &shown) { return tapNamed(shown, u"backButton"_s); }

    // The router's path can change before the page is drawn, so both are asked for in the same
    // try. Exactly one match is needed: with none or two the wait goes on, and it gives false when
    // it runs out.
    static bool shows(ShownApp &shown, const QString &path, const QString &item)
    {
        return shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == path && shown.visibleNamed(item).size() == 1;
        });
    }

private Q_SLOTS:
    void theSideNavigationOpensTheHubAndTheHubItsManageScreen()
    {
        ShownApp shown(u"services_entry_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"RADIO"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        shown.announceMenu();
        QQuickItem *entry = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            entry = shown.sideNavEntry(u"tab_service"_s);
            return entry != nullptr;
        }));
        // Without this check an entry that was selected from the start would pass the later check
        // too. The same item is read again after the click.
        QVERIFY(!entry->property("isSelected").toBool());
        shown.click(entry);
        QVERIFY(shows(shown, u"/services"_s, u"servicesList"_s));
        QVERIFY(entry->property("isSelected").toBool());
        // Lets time pass on the rig's clock and settles the scene again, so the picture is not
        // taken at the first moment the wait above was met.
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"hub"_s);

        QVERIFY(tapNamed(shown, u"serviceManage"_s));
        QVERIFY(shows(shown, u"/services/manage"_s, u"serviceManageList"_s));
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"manage"_s);

        QVERIFY(tapBack(shown));
        QVERIFY(shows(shown, u"/services"_s, u"servicesList"_s));
    }

    void backFromTheHubsMenuEditorReturnsToTheHub()
    {
        ShownApp shown(u"services_customize_"_s);
        QVERIFY(shown.started);
        // Goes to the hub's branch directly, as the side navigation is not what this test is
        // about.
        shown.router().goBranch(ShellBranchIndex::Services);
        QVERIFY(shows(shown, u"/services"_s, u"servicesList"_s));
        QVERIFY(tapNamed(shown, u"serviceCustomize"_s));
        // The menu editor's path lies under /setting although it was opened from the hub. That
        // makes the way back worth testing: it must lead to /services and not to the settings.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == u"/setting/display/menu_edit"_s;
        }));
        QVERIFY(tapBack(shown));
        QVERIFY(shows(shown, u"/services"_s, u"servicesList"_s));
        // The path alone does not tell which branch is current, so the branch is compared as well.
        QCOMPARE(shown.router().currentBranch(), ShellBranchIndex::Services);
    }

    void backFromASearchTypedOnHomeReturnsHome()
    {
        ShownApp shown(u"services_search_back_"_s);
        QVERIFY(shown.started);
        // Fixes the starting point, so that /home at the end means a return.
        QCOMPARE(shown.router().path(), u"/home"_s);
        QQuickItem *header = shown.screen->findWhere(
            [](QQuickItem *item) { return item->objectName() == u"header"_s; });
        QVERIFY(header);
        // The property holds a plain QObject pointer; the cast gives null for a missing or
        // different controller, which the next check catches.
        auto *controller
            = qobject_cast<PcHeaderController *>(header->property("controller").value<QObject *>());
        QVERIFY(controller);
        controller->submitText(u"Blue"_s);
        // The search page must be up before the back arrow is tapped, or the tap would not test
        // leaving it.
        QVERIFY(shown.shownPage(u"GlobalSearchScreen"_s, "globalSearchScreens"));
        QVERIFY(tapBack(shown));
        // Path and branch must be right in the same try; one without the other keeps the wait
        // going.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == u"/home"_s
                && shown.router().currentBranch() == ShellBranchIndex::Home;
        }));
    }
};

} // namespace orvia::test

using orvia::test::ServicesEntryWiringTest;
ORVIA_TEST(ServicesEntryWiringTest)
#include "services_entry_wiring_test.moc"
