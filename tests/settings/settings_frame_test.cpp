/*
 * Checks the pieces that settings panes have in common, mostly by calling them directly. The
 * section table is held against the app's own route table, the navigation object is watched
 * through signal spies, and the row rule is run over a small table of cases. The last test loads
 * an embedded QML scene through SettingsRig and looks at which named items are visible, so it
 * covers the same row rule as drawn.
 */
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"
#include "orvia_one/shared/settings/settings_embed_scope.h"
#include "orvia_one/shared/settings/settings_menu_rules.h"
#include "settings_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using settings_rig::SettingsRig;

// The frame every settings pane shares: the section table, the navigation object, the row
// rule and the scaffold that is a pane in the tab and a page on its own.
class SettingsFrameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Compares the whole list of names in order, so adding, dropping or moving a section fails
    // here before a route is looked at. The order matters because sections are also looked up by
    // index.
    void theFourteenSectionsOpenTheirPanesRoutes()
    {
        QStringList names;
        for (const PcSettingsSectionInfo &info : pcSettingsSections())
            names.append(info.name);
        QCOMPARE(names,
            QStringList({u"mydevice"_s, u"medialibrary"_s, u"display"_s, u"audio"_s,
                u"dudovorade"_s, u"streaming"_s, u"searchHistory"_s, u"video"_s, u"inout"_s,
                u"appSetting"_s, u"appInfo"_s, u"community"_s, u"event"_s, u"customerSupport"_s}));
        // Each section's route is a route of the app that opens that section's pane.
        FakeClock clock;
        // The router gets the app's real route table, so a section whose route is missing there or
        // leads to another screen fails the comparison below.
        PlayerAwareGoRouter router(u"/setting"_s, {}, createAppRouteTable(), clock);
        for (const PcSettingsSectionInfo &info : pcSettingsSections()) {
            QCOMPARE(router.buildPage(info.route, {}).screen.screen, info.paneScreen);
            // Section to index and back must give the same section, which keeps the two lookups in
            // step.
            QVERIFY(pcSettingsSectionAt(indexOf(info.section)) == info.section);
        }
        // With fourteen sections the valid indexes run from 0 to 13. 14 is the first one past the
        // end and -1 lies before the start; both must give an empty result and not a neighbouring
        // section.
        QVERIFY(!pcSettingsSectionAt(14));
        QVERIFY(!pcSettingsSectionAt(-1));
    }

    // Contrasts the two ways to change the selection: sync moves the selection and leaves no
    // request behind, while open also records a pending section and raises the ticket.
    void openSelectsAndMovesTheTicketWhileSyncOnlySelects()
    {
        PcSettingsNav nav;
        // The spies count from the moment they are made, so they must exist before the first call
        // on the nav.
        QSignalSpy selected(&nav, &PcSettingsNav::selectedChanged);
        QSignalSpy ticket(&nav, &PcSettingsNav::openTicketChanged);
        QCOMPARE(nav.selected(), PcSettingsSection::Mydevice);
        // Syncing to the section already selected must stay silent.
        nav.sync(PcSettingsSection::Mydevice);
        QCOMPARE(selected.size(), 0);
        nav.sync(PcSettingsSection::AppInfo);
        QCOMPARE(nav.selected(), PcSettingsSection::AppInfo);
        QVERIFY(!nav.pendingSection());
        QCOMPARE(ticket.size(), 0);
        // Opening the same section twice takes the ticket from 0 to 2. The second request leaves
        // the selection as it was, so the ticket is what tells a listener that it was asked again.
        nav.open(PcSettingsSection::Dudovorade);
        nav.open(PcSettingsSection::Dudovorade);
        QCOMPARE(nav.selected(), PcSettingsSection::Dudovorade);
        QVERIFY(nav.pendingSection() == PcSettingsSection::Dudovorade);
        QCOMPARE(nav.openTicket(), 2);
        // The request outlives its use.
        nav.sync(PcSettingsSection::Audio);
        QVERIFY(nav.pendingSection() == PcSettingsSection::Dudovorade);
    }

    // The order of preference is control, value, then arrow. Rows keep the lower choices set to
    // true, so the first case passes only if the control wins over both the value and the arrow.
    void aRowShowsOneThingAtItsEnd_data()
    {
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<bool>("tap");
        QTest::addColumn<SettingsRowTrailing>("shows");
        using T = SettingsRowTrailing;
        QTest::newRow("control over value") << true << true << true << true << T::Control;
        QTest::newRow("value over arrow") << false << true << true << true << T::Value;
        // This case and the next differ only in the tap: the same arrow is shown with one and
        // dropped without it.
        QTest::newRow("arrow with a tap") << false << false << true << true << T::Arrow;
        QTest::newRow("no arrow without a tap") << false << false << true << false << T::Nothing;
        QTest::newRow("nothing asked") << false << false << false << true << T::Nothing;
    }
    void aRowShowsOneThingAtItsEnd()
    {
        QFETCH(bool, control);
        QFETCH(bool, value);
        QFETCH(bool, arrow);
        QFETCH(bool, tap);
        QFETCH(SettingsRowTrailing, shows);
        // Compared as int so that a failure prints the two numbers.
        QCOMPARE(int(settingsRowTrailing(control, value, arrow, tap)), int(shows));
    }

    // The rows as drawn: a control and a value show the control; an arrow without a tap
    // shows nothing; a pane outside the tab is a page with its app bar, inside it a pane with
    // its title; a title with neither text nor actions takes no room.
    void theScaffoldIsAPaneInsideTheTabAndAPageOutside()
    {
        SettingsRig rig;
        QQuickItem *scene = rig.fixture.loadText(
            FrameScene, QUrl(u"qrc:/settings_test/Frame.qml"_s), {}, {900, 760});
        QVERIFY2(scene, qPrintable(rig.fixture.errors));
        rig.settle();
        QQuickItem *inside = rig.fixture.find(u"insideScaffold"_s);
        QQuickItem *outside = rig.fixture.find(u"outsideScaffold"_s);
        QVERIFY(inside && outside);
        // The scope is found from an item beneath it, so the scaffold needs no property of its own
        // to know where it sits.
        QVERIFY(SettingsEmbedScope::of(inside));
        QVERIFY(!SettingsEmbedScope::of(outside));
        // Both scaffolds hold parts with the same names, so the search starts from a given item.
        // It matches on the name alone and so finds hidden items too, which rig.shown would skip;
        // the checks for invisibility depend on that.
        const auto child = [](QQuickItem *in, const QString &name) {
            return QmlScreenFixture::findIn(
                in, [&](QQuickItem *item) { return item->objectName() == name; });
        };
        QVERIFY(child(inside, u"settingsSectionTitle"_s)->isVisible());
        QVERIFY(!child(inside, u"settingsAppBar"_s)->isVisible());
        QVERIFY(child(outside, u"settingsAppBar"_s)->isVisible());
        QVERIFY(!child(outside, u"settingsSectionTitle"_s)->isVisible());
        // No back control of its own on the page.
        QVERIFY(!child(outside, u"appBarLeading"_s)->isVisible());
        QCOMPARE(child(inside, u"emptyTitle"_s)->implicitHeight(), 0.0);

        // The parts of a row are looked up inside that row, since the other rows use the same part
        // names.
        QQuickItem *both = child(inside, u"controlAndValue"_s);
        QVERIFY(child(both, u"settingsRowControl"_s)->isVisible());
        QVERIFY(!child(both, u"settingsRowValue"_s)->isVisible());
        QQuickItem *untappable = child(inside, u"arrowWithoutTap"_s);
        // The two arrow rows differ in tappable, apart from their titles, so this pair ties the
        // drawn arrow to the tap.
        QVERIFY(!child(untappable, u"settingsRowArrow"_s)->isVisible());
        QVERIFY(child(child(inside, u"arrowWithTap"_s), u"settingsRowArrow"_s)->isVisible());
        rig.grab(u"frame"_s);
    }

private:
    // Two scaffolds with the same title key, one under a SettingsEmbedScope and one without. Each
    // is 450 wide, so together they fill the 900 by 760 window that the test asks for. The object
    // names are what the test searches by.
    static constexpr char FrameScene[] = R"(
import QtQuick
import Ui.Kit
import Orvia.Shared
Row {
    SettingsEmbedScope {
        width: 450
        height: 760
        SettingsScaffold {
            objectName: "insideScaffold"
            anchors.fill: parent
            titleKey: "app_setting"
            body: Column {
                PcSettingsSectionTitle { objectName: "emptyTitle" }
                SettingsMenuGroup {
                    width: parent.width
                    SettingsMenuItem {
                        objectName: "controlAndValue"
                        title: "Both"
                        value: "a value"
                        trailing: SettingsToggleImage { on: true }
                    }
                    SettingsMenuItem { objectName: "arrowWithoutTap"; title: "No tap"; showArrow: true }
                    SettingsMenuItem { objectName: "arrowWithTap"; title: "Tap"; showArrow: true; tappable: true }
                    SettingsMenuItem { title: "Tip"; showTip: true; value: "7" }
                }
            }
        }
    }
    SettingsScaffold {
        objectName: "outsideScaffold"
        width: 450
        height: 760
        titleKey: "app_setting"
        body: Item {}
    }
}
)";
};

} // namespace orvia::test

using orvia::test::SettingsFrameTest;
ORVIA_TEST(SettingsFrameTest)
#include "settings_frame_test.moc"
