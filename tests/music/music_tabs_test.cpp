#include "core/event_controller.h"
#include "core/shell_layout_store.h"
#include "fake_clock.h"
#include "fake_music_tabs_support.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/music/bloc/music_tabs_screen.h"
#include "orvia_one/router/shell_branches.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The shells over a bus of their own on the music branch, counting the media-tab reload
// requests they fire.
struct ShellRig
{
    ShellRig()
    {
        subscription = events.subscribe<MediaTabRefreshRequestedEvent>(
            &context, [this](const MediaTabRefreshRequestedEvent &event) {
                ++refreshes;
                forced = forced || event.force;
            });
    }

    [[nodiscard]] MusicTabsInputs inputs()
    {
        return MusicTabsInputs{.events = &events, .support = &support, .clock = &clock};
    }

    // Delivers what was published.
    void settle() { clock.settle(); }

    void selectMusicBranch()
    {
        events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Music});
        settle();
    }

    void changeStreamer(bool sameDevice)
    {
        events.publish(DeviceChangedEvent{.sameDevice = sameDevice});
        settle();
    }

    FakeClock clock;
    EventController events;
    QObject context;
    EventSubscription subscription;
    // The shell shows the music branch.
    FakeMusicTabsSupport support;
    int refreshes = 0;
    bool forced = false;
};

QStringList names(const QList<MediaHubTab> &tabs)
{
    QStringList out;
    for (MediaHubTab tab : tabs)
        out.append(mediaHubTabName(tab));
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music tabs, the media hub and the branch root that picks between them.
class MusicTabsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHubsTabsFollowTheMenuCodes_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("tabs");
        QTest::addRow("none") << QStringList() << QStringList{u"music"_s};
        QTest::addRow("only services")
            << QStringList{u"TIDAL"_s, u"QOBUZ"_s} << QStringList{u"music"_s};
        QTest::addRow("only the CD") << QStringList{u"CD_PLAY"_s} << QStringList{u"cd"_s};
        QTest::addRow("another order")
            << QStringList{u"CD_PLAY"_s, u"MUSIC"_s} << QStringList{u"music"_s, u"cd"_s};
        QTest::addRow("all three among others") << QStringList{u"VIDEO"_s, u"TIDAL"_s, u"CD_PLAY"_s,
            u"MUSIC"_s} << QStringList{u"music"_s, u"video"_s, u"cd"_s};
        QTest::addRow("video alone") << QStringList{u"VIDEO"_s} << QStringList{u"video"_s};
    }
    void theHubsTabsFollowTheMenuCodes()
    {
        QFETCH(QStringList, codes);
        QTEST(names(mediaHubTabsFromMenus(codes)), "tabs");
    }

    void aHubOfOneTabShowsItsLabelWithoutATabBar_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<bool>("cd");
        QTest::addRow("no media menu") << QStringList() << u"tab_music"_s << false;
        QTest::addRow("only the CD") << QStringList{u"CD_PLAY"_s} << u"tab_cd"_s << true;
    }
    void aHubOfOneTabShowsItsLabelWithoutATabBar()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, labelKey);
        QFETCH(bool, cd);
        ShellRig rig;
        MusicVideoTabsScreen hub(rig.inputs(), codes);
        QVERIFY(!hub.showsTabBar());
        QCOMPARE(hub.labelKeys(), QStringList{labelKey});
        QCOMPARE(hub.singleTitleKey(), labelKey);
        QCOMPARE(hub.isCdShown(), cd);
        QCOMPARE(hub.hasCd(), cd);
    }

    void theMusicTabsAreTheSevenInOrder()
    {
        QCOMPARE(MusicTabsScreen::labelKeys(),
            (QStringList{u"music_home"_s, u"music_recommand_album"_s, u"apple_music_sec_albums"_s,
                u"music_division"_s, u"music_folder"_s, u"medialibrary"_s, u"my_music"_s}));
    }

    void anotherTabReloadsTheMediaTabsAndTheSameTabNothing()
    {
        ShellRig rig;
        MusicTabsScreen tabs(rig.inputs(), false);
        QSignalSpy changed(&tabs, &MusicTabsScreen::indexChanged);

        tabs.blocToSelectTab(0);
        rig.settle();
        QCOMPARE(rig.refreshes, 0);
        QCOMPARE(changed.size(), 0);

        tabs.blocToSelectTab(MusicTabsScreen::Division);
        rig.settle();
        QCOMPARE(tabs.index(), int(MusicTabsScreen::Division));
        QCOMPARE(tabs.tabs()->index(), int(MusicTabsScreen::Division));
        QCOMPARE(rig.refreshes, 1);
        QVERIFY(!rig.forced);

        tabs.blocToSelectTab(MusicTabsScreen::Division);
        tabs.blocToSelectTab(MusicTabsScreen::TabCount);
        rig.settle();
        QCOMPARE(rig.refreshes, 1);
        QCOMPARE(changed.size(), 1);
    }

    void aStreamerChangeReturnsToTheFirstTabAndReloadsNothing()
    {
        ShellRig rig;
        MusicTabsScreen tabs(rig.inputs(), false);
        tabs.blocToSelectTab(MusicTabsScreen::Albums);
        rig.settle();
        const int before = rig.refreshes;

        // A new address of the same streamer keeps the tab.
        rig.changeStreamer(true);
        QCOMPARE(tabs.index(), int(MusicTabsScreen::Albums));

        rig.changeStreamer(false);
        QCOMPARE(tabs.index(), int(MusicTabsScreen::Home));
        QCOMPARE(tabs.tabs()->index(), int(MusicTabsScreen::Home));
        QCOMPARE(rig.refreshes, before);
    }

    void selectingTheBranchAgainReloadsOnlyOutsideTheHub()
    {
        ShellRig rig;
        {
            MusicTabsScreen standalone(rig.inputs(), false);
            rig.selectMusicBranch();
            QCOMPARE(rig.refreshes, 1);
        }
        rig.refreshes = 0;
        MusicTabsScreen inHub(rig.inputs(), true);
        rig.selectMusicBranch();
        QCOMPARE(rig.refreshes, 0);
        // Its own tab bar still asks.
        inHub.blocToSelectTab(MusicTabsScreen::Recommend);
        rig.settle();
        QCOMPARE(rig.refreshes, 1);
        // Another branch's selection concerns neither.
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Video});
        rig.settle();
        QCOMPARE(rig.refreshes, 1);
    }

    void theHubReloadsOnceAndReadsTheDiscOnItsCdTab()
    {
        ShellRig rig;
        MusicVideoTabsScreen hub(rig.inputs(), {u"MUSIC"_s, u"VIDEO"_s, u"CD_PLAY"_s});
        QVERIFY(hub.showsTabBar());
        QSignalSpy cdFetches(&hub, &MusicVideoTabsScreen::cdFetchRequested);

        // The hub asks once; its music tabs leave it to the hub.
        rig.selectMusicBranch();
        QCOMPARE(rig.refreshes, 1);
        QCOMPARE(cdFetches.size(), 0);

        hub.blocToSelectTab(2);
        rig.settle();
        QVERIFY(hub.isCdShown());
        QCOMPARE(rig.refreshes, 2);
        QCOMPARE(cdFetches.size(), 1);

        // The same tab again: nothing.
        hub.blocToSelectTab(2);
        rig.settle();
        QCOMPARE(rig.refreshes, 2);
        QCOMPARE(cdFetches.size(), 1);

        rig.changeStreamer(false);
        QCOMPARE(hub.index(), 0);
        QVERIFY(!hub.isCdShown());
        QCOMPARE(hub.music()->index(), 0);
    }

    void anotherSetOfTabsStartsOnTheFirst()
    {
        ShellRig rig;
        MusicVideoTabsScreen hub(rig.inputs(), {u"MUSIC"_s, u"VIDEO"_s});
        QSignalSpy tabsChanged(&hub, &MusicVideoTabsScreen::tabsChanged);
        hub.blocToSelectTab(1);
        rig.settle();

        hub.setMenuCodes({u"VIDEO"_s, u"MUSIC"_s});
        QCOMPARE(tabsChanged.size(), 0);
        QCOMPARE(hub.index(), 1);

        hub.setMenuCodes({u"MUSIC"_s, u"VIDEO"_s, u"CD_PLAY"_s});
        QCOMPARE(tabsChanged.size(), 1);
        QCOMPARE(hub.tabNames(), (QStringList{u"music"_s, u"video"_s, u"cd"_s}));
        QCOMPARE(hub.index(), 0);
    }

    void theBranchFollowsOnlyTheMinimisedLayout()
    {
        ShellRig rig;
        TempPreferences prefs;
        ShellLayoutStore layout(*prefs);
        MusicBranchRoot branch({.tabs = rig.inputs(),
            .minimizeApp = [layout] { return layout.minimizeApp(); },
            .menuCodes =
                [] {
                    return QStringList{u"MUSIC"_s, u"CD_PLAY"_s};
                }});
        QVERIFY(!branch.isMinimized());
        QVERIFY(branch.musicTabs());
        QVERIFY(!branch.mediaHub());
        QVERIFY(!branch.musicTabs()->inMediaHub());
        const QPointer<MusicTabsScreen> tabs = branch.musicTabs();
        QSignalSpy changed(&branch, &MusicBranchRoot::screenChanged);

        // Another minimise setting fires the same event: the branch stays.
        rig.events.publish(AppMinimizedChangedEvent{});
        rig.settle();
        QCOMPARE(changed.size(), 0);
        QCOMPARE(branch.musicTabs(), tabs.data());

        QCoro::waitFor(layout.setMinimizeApp(true));
        rig.events.publish(AppMinimizedChangedEvent{});
        rig.settle();
        QCOMPARE(changed.size(), 1);
        QVERIFY(branch.isMinimized());
        QVERIFY(!branch.musicTabs());
        QVERIFY(branch.mediaHub());
        QVERIFY(branch.mediaHub()->music()->inMediaHub());
        QCOMPARE(branch.mediaHub()->tabNames(), (QStringList{u"music"_s, u"cd"_s}));
        // The screen shown before goes once the event loop turns.
        rig.settle();
        QVERIFY(tabs.isNull());
    }
};

} // namespace orvia::test

using orvia::test::MusicTabsTest;
ORVIA_TEST(MusicTabsTest)

#include "music_tabs_test.moc"
