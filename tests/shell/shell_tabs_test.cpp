/*
 * Checks the rules that turn saved tabs, enabled services and device menus into the shell's tab
 * bar, and those that pick a tab or branch from it. Everything is a plain call on values, with no
 * bloc, router or event loop. Tabs are compared by branch number, while highlighting answers with
 * a position in the list, so the two kinds of number must not be mixed. The remaining tests cover
 * the keys, codes, routes and icons that the tab rules build on.
 */
#include "orvia_one/features/shell/bloc/shell_tabs.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/shell/music_service.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Order and duplicates are kept, so a tab that appears twice shows up twice in the comparison.
QList<int> branchesOf(const QList<ShellTabItem> &tabs)
{
    QList<int> branches;
    for (const ShellTabItem &tab : tabs)
        branches.append(tab.branchIndex);
    return branches;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The tables use -1 or an empty string where a call gives no value, since a test column holds a
// plain type; the test bodies map a missing result to the same mark before comparing.
class ShellTabsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabsFollowSavedOrderServicesAndMenus_data()
    {
        // Branches 0, 1 and 16 are present in every row. Between 1 and 16 come the tabs that the
        // saved order, the services and the menus decide.
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<QStringList>("services");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QList<int>>("branches");

        // With nothing saved, the enabled services give the tabs, 3 and 4 here, and neither 13,
        // the music entry's branch, nor the CD's 15 is added.
        QTest::newRow("no saved order: the services, no local media")
            << QStringList{} << false << QStringList{u"tidal"_s, u"qobuz"_s} << QStringList{}
            << QList<int>{0, 1, 3, 4, 16};
        // The saved "music" gives 13 and "tidal" gives 3. "cd" would give 15, but the menu list is
        // not empty and holds no code for it, so it is dropped.
        QTest::newRow("the streamer hides the CD")
            << QStringList{u"music"_s, u"tidal"_s, u"cd"_s} << false << QStringList{u"tidal"_s}
            << QStringList{u"MUSIC"_s, u"TIDAL"_s} << QList<int>{0, 1, 13, 3, 16};
        // The same saved order as above: an empty menu list means unknown, not that nothing is
        // allowed, so 15 stays.
        QTest::newRow("no menus known: every local medium")
            << QStringList{u"music"_s, u"tidal"_s, u"cd"_s} << false << QStringList{u"tidal"_s}
            << QStringList{} << QList<int>{0, 1, 13, 3, 15, 16};
        QTest::newRow("a service the hub hides has no tab")
            << QStringList{u"tidal"_s, u"qobuz"_s} << false << QStringList{u"tidal"_s}
            << QStringList{} << QList<int>{0, 1, 3, 16};
        // The services fill the bar when no order is saved; once there is one they can just filter
        // it, so bugs gets no tab.
        QTest::newRow("a shown service the saved order does not name has no tab")
            << QStringList{u"tidal"_s} << false << QStringList{u"tidal"_s, u"bugs"_s}
            << QStringList{} << QList<int>{0, 1, 3, 16};
        // "TIDAL" is not turned into "tidal" at this point and matches no tab, while the two
        // "tidal" entries give 3 twice. Cleaning up keys is left to BottomTabOrder.
        QTest::newRow("saved entries are taken as stored")
            << QStringList{u"TIDAL"_s, u"tidal"_s, u"tidal"_s} << false << QStringList{u"tidal"_s}
            << QStringList{} << QList<int>{0, 1, 3, 3, 16};
        QTest::newRow("the default menu of a streamer")
            << QStringList{u"music"_s, u"tidal"_s, u"qobuz"_s, u"radio"_s, u"video"_s} << false
            << QStringList{u"tidal"_s, u"qobuz"_s, u"radio"_s}
            << QStringList{u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"RADIO"_s, u"VIDEO"_s, u"SETTING"_s}
            << QList<int>{0, 1, 13, 3, 4, 10, 14, 16};
        // The saved order, services and menus have no say here: tidal is saved and enabled, yet 3
        // is missing and the services hub, 2, stands in for it.
        QTest::newRow("minimize mode: five fixed tabs")
            << QStringList{u"music"_s, u"tidal"_s} << true << QStringList{u"tidal"_s}
            << QStringList{u"MUSIC"_s} << QList<int>{0, 1, 2, 13, 16};
    }

    void tabsFollowSavedOrderServicesAndMenus()
    {
        QFETCH(QStringList, saved);
        QFETCH(bool, minimize);
        QFETCH(QStringList, services);
        QFETCH(QStringList, menus);
        QFETCH(QList<int>, branches);
        // Filled by position: the three string lists would still compile in the wrong order, so
        // keep it in step with the struct.
        const ShellTabInputs inputs{saved, minimize, services, menus};
        QCOMPARE(branchesOf(ShellTabs::tabsFor(inputs)), branches);
    }

    void tabsCarryTheirIconAndLabel()
    {
        const QList<ShellTabItem> tabs
            = ShellTabs::tabsFor({{u"rerovovePremium"_s}, false, {u"rerovovePremium"_s}, {}});
        // Home, branch 1, the one service and settings. The size is checked first, as a failure
        // ends the test before at() could reach past the end.
        QCOMPARE(tabs.size(), 4);
        QCOMPARE(tabs.at(0),
            (ShellTabItem{0, u"assets/images/png/main_icon_home.png"_s, u"tab_home"_s}));
        QCOMPARE(tabs.at(2),
            (ShellTabItem{11, u"assets/images/png/main_icon_rerovove.png"_s,
                u"orvia_store_dovarude_vozezav"_s}));
        QCOMPARE(tabs.at(3),
            (ShellTabItem{16, u"assets/images/png/main_icon_set.png"_s, u"tab_setting"_s}));
    }

    void highlightedTab_data()
    {
        // Positions count from 0. The minimized bar is 0, 1, 2, 13, 16 and the full one, with
        // tidal alone saved, is 0, 1, 3, 16.
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<int>("branch");
        QTest::addColumn<int>("highlighted");

        // Branch 5 has no tab of its own here, so the hub at position 2 lights up. The CD and the
        // video fall to 13 at position 3 in the same way.
        QTest::newRow("minimize, a service branch: services") << true << 5 << 2;
        QTest::newRow("minimize, the CD: media") << true << 15 << 3;
        QTest::newRow("minimize, the video: media") << true << 14 << 3;
        // A branch that no tab stands for falls back to position 0.
        QTest::newRow("the services hub has no tab: home") << false << 2 << 0;
        QTest::newRow("tidal") << false << 3 << 2;
        // Branch 16 is the fourth tab of the full bar, hence 3; in the minimized bar it would be
        // fifth.
        QTest::newRow("setting") << false << 16 << 3;
    }

    void highlightedTab()
    {
        QFETCH(bool, minimize);
        QFETCH(int, branch);
        QFETCH(int, highlighted);
        const QList<ShellTabItem> tabs
            = ShellTabs::tabsFor({{u"tidal"_s}, minimize, {u"tidal"_s}, {}});
        QCOMPARE(ShellTabs::uiSelectedIndex(minimize, tabs, branch), highlighted);
    }

    void cyclingWrapsAround()
    {
        const QList<ShellTabItem> tabs
            = ShellTabs::tabsFor({{u"tidal"_s}, false, {u"tidal"_s}, {}});
        // The bar is 0, 1, 3, 16 and the last argument true means backwards. Forward from 16 wraps
        // to 0, back from 0 wraps to 16, and forward from 1 gives 3 because branch 2 has no tab.
        QCOMPARE(ShellTabs::cycleTarget(false, tabs, 16, false)->branchIndex, 0);
        QCOMPARE(ShellTabs::cycleTarget(false, tabs, 0, true)->branchIndex, 16);
        QCOMPARE(ShellTabs::cycleTarget(false, tabs, 1, false)->branchIndex, 3);
        // An empty bar gives no target, while a single tab is its own target.
        QVERIFY(!ShellTabs::cycleTarget(false, {}, 0, false));
        const QList<ShellTabItem> one{tabs.first()};
        QCOMPARE(ShellTabs::cycleTarget(false, one, 0, false)->branchIndex, 0);
    }

    void relocationAfterMinimizeChange_data()
    {
        // "minimize" is the mode just entered, and "branch" the one shown at that moment.
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<int>("branch");
        QTest::addColumn<int>("target"); // -1: stays

        // The CD has no tab in the minimized bar, so the shell moves to 13, which covers local
        // media. Tidal in the next row stays, as the hub's tab covers it.
        QTest::newRow("into minimize from the CD") << true << QStringList{} << 15 << 13;
        QTest::newRow("into minimize from tidal") << true << QStringList{} << 3 << -1;
        // The hub has no tab in the full bar. The saved order is searched for its first service:
        // "music" is passed over and "qobuz" gives 4.
        QTest::newRow("out of it on the hub, first service")
            << false << QStringList{u"music"_s, u"qobuz"_s} << 2 << 4;
        // The target comes from the saved order alone: qobuz and tidal are enabled in the call
        // below, but neither is saved, so home is chosen.
        QTest::newRow("out of it on the hub, no service")
            << false << QStringList{u"music"_s} << 2 << 0;
        QTest::newRow("out of it on a service with a tab")
            << false << QStringList{u"qobuz"_s} << 4 << -1;
        QTest::newRow("out of it on settings") << false << QStringList{u"qobuz"_s} << 16 << -1;
    }

    void relocationAfterMinimizeChange()
    {
        QFETCH(bool, minimize);
        QFETCH(QStringList, saved);
        QFETCH(int, branch);
        QFETCH(int, target);
        const std::optional<int> moved
            = ShellTabs::relocationTarget({saved, minimize, {u"qobuz"_s, u"tidal"_s}, {}}, branch);
        // Branch numbers start at 0, so -1 cannot be mistaken for a target.
        QCOMPARE(moved.value_or(-1), target);
    }

    void normalizeKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("normal"); // empty: none

        // Surrounding blanks are dropped, and "cd" is accepted in mixed case. That leniency does
        // not reach the other entries: "cd_play" and "Tidal" give nothing, as codes and service
        // names must match exactly.
        QTest::newRow("Cd with blanks") << u"  Cd "_s << u"cd"_s;
        QTest::newRow("CD_PLAY") << u"CD_PLAY"_s << u"cd"_s;
        QTest::newRow("cd_play") << u"cd_play"_s << QString();
        QTest::newRow("TIDAL") << u"TIDAL"_s << u"tidal"_s;
        QTest::newRow("tidal") << u"tidal"_s << u"tidal"_s;
        // The result is the service's name, not its code in lower case.
        QTest::newRow("FM_TUNER") << u"FM_TUNER"_s << u"orviaFm"_s;
        QTest::newRow("blank") << u"   "_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("Tidal is no code") << u"Tidal"_s << QString();
    }

    void normalizeKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, normal);
        QCOMPARE(BottomTabOrder::normalizeKey(key).value_or(QString()), normal);
    }

    void enabledMenusBecomeKeys()
    {
        // Home, settings and unknown codes have no key here, and the second MUSIC is dropped, so
        // six codes leave two keys.
        QCOMPARE(BottomTabOrder::fromEnabledMenus({u"ORVIA_HOME"_s, u"MUSIC"_s, u"TIDAL"_s,
                     u"MUSIC"_s, u"SETTING"_s, u"SOMETHING"_s}),
            (QStringList{u"music"_s, u"tidal"_s}));
        // The saved keys come first, in their order: "cd" stays although it is no service, "QOBUZ"
        // is normalized, and "bugs" goes because it is not among the services given. Tidal,
        // available but not saved, is added at the end.
        QCOMPARE(
            BottomTabOrder::resolve({u"cd"_s, u"QOBUZ"_s, u"bugs"_s}, {u"tidal"_s, u"qobuz"_s}),
            (QStringList{u"cd"_s, u"qobuz"_s, u"tidal"_s}));
    }

    void displayOfMenuCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");

        // Podcast has its own icon but no label key, so the code itself is the label. An unknown
        // code also shows itself, with a general icon.
        QTest::newRow("podcast") << u"PODCAST"_s << u"main_icon_pot.png"_s << u"PODCAST"_s;
        QTest::newRow("unknown") << u"NEWTHING"_s << u"main_icon_mus.png"_s << u"NEWTHING"_s;
        QTest::newRow("fm") << u"FM_TUNER"_s << u"main_icon_fm.png"_s << u"orvia_store_orvia_fm"_s;
        QTest::newRow("cd play") << u"CD_PLAY"_s << u"main_icon_cd.png"_s << u"tab_cd"_s;
        QTest::newRow("home") << u"ORVIA_HOME"_s << u"main_icon_home.png"_s << u"tab_home"_s;
    }

    // Each hub service's route is the root of its own branch, and its name and code read back.
    void musicServicesMatchTheirBranches()
    {
        // Relies on the enum running without gaps from 0 to kugou; a service added after it needs
        // a new upper bound here.
        for (int i = 0; i <= int(MusicService::kugou); ++i) {
            const auto service = MusicService(i);
            QCOMPARE(musicServiceRoute(service), shellBranchRootPath(musicServiceBranch(service)));
            QCOMPARE(tryParseMusicService(musicServiceName(service)), service);
            QCOMPARE(tryParseMusicService(musicServiceMenuCode(service)), service);
        }
        QCOMPARE(musicServiceMenuCode(MusicService::vuruzIrido), u"ORVIA_RADIO"_s);
        // Neither a name nor a code in other letters is accepted: the name is "tidal", the code
        // "TIDAL", and nothing between them parses.
        QCOMPARE(tryParseMusicService(u"Tidal"_s), std::nullopt);
        QCOMPARE(tryParseMusicService(u"apple_music"_s), std::nullopt);
    }

    void musicServiceOfAPlayType_data()
    {
        // Unlike the parser above, this lookup takes "ziruziruz" in lower case and maps several
        // play types to one service, such as BUGS_MV and BUGS_VIDEO to branch 5. Blanks are not
        // trimmed.
        QTest::addColumn<QString>("playType");
        QTest::addColumn<int>("branch"); // -1: none

        QTest::newRow("YOUTUBE") << u"YOUTUBE"_s << 7;
        QTest::newRow("ziruziruz") << u"ziruziruz"_s << 7;
        QTest::newRow("TIDAL_VIDEO") << u"TIDAL_VIDEO"_s << 3;
        QTest::newRow("qobuz") << u"qobuz"_s << 4;
        QTest::newRow("BUGS_MV") << u"BUGS_MV"_s << 5;
        QTest::newRow("BUGS_VIDEO") << u"BUGS_VIDEO"_s << 5;
        QTest::newRow("APPLE_MUSIC") << u"APPLE_MUSIC"_s << 6;
        // KUGOU is a valid menu code, so a missing result here does not mean the service is
        // unknown.
        QTest::newRow("KUGOU has no items to open") << u"KUGOU"_s << -1;
        QTest::newRow("UNITED") << u"UNITED"_s << -1;
        QTest::newRow("padded") << u" TIDAL"_s << -1;
    }

    void musicServiceOfAPlayType()
    {
        QFETCH(QString, playType);
        QFETCH(int, branch);
        const std::optional<MusicService> service = musicServiceForPlayType(playType);
        QCOMPARE(service ? musicServiceBranch(*service) : -1, branch);
    }

    void displayOfMenuCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        // Returns the icon's full asset path, while the table holds just the file name; the folder
        // is put in front for the comparison.
        const auto [iconAsset, labelKey] = BottomTabOrder::displayOf(code);
        QCOMPARE(iconAsset, u"assets/images/png/"_s + icon);
        QCOMPARE(labelKey, label);
    }
};

} // namespace orvia::test

using orvia::test::ShellTabsTest;
ORVIA_TEST(ShellTabsTest)
#include "shell_tabs_test.moc"
