/*
 * Checks when a feed page is told to refresh: on arrival at its tab, or when the streamer changes.
 * A test binds a FeedTabRefresh to the hooks of a Page and to a FeedTabController, or to none,
 * then moves the tabs or reports a change and compares what the Page recorded. Pages and
 * controllers are declared before the FeedTabRefresh, so they are destroyed after it. No test
 * turns the event loop, so a refresh must reach the hook within the call that causes it.
 */
#include "test_registry.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QTest>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A host page: what its hook and the busy indicator saw.
struct Page
{
    // Arrival at the tab gives false, a streamer change true; the length of the list also exposes
    // a refresh that ran twice.
    QList<bool> refreshes; // fromDeviceChanged of each call
    int underBusyIndicator = 0;

    // The hooks point back to this Page, so it must outlive the FeedTabRefresh and must not move.
    FeedTabRefresh::Hooks hooks(int index, bool onDeviceChange)
    {
        return {
            .feedTabIndex = index,
            .refreshOnDeviceChange = onDeviceChange,
            .onFeedTabRefresh = [this](bool fromDeviceChanged) -> QCoro::Task<> {
                // This lambda is not a coroutine itself: it records in a plain call and returns a
                // finished task, so nothing touches the captured pointer afterwards.
                refreshes.append(fromDeviceChanged);
                return noop();
            },
            .runDeviceRefresh =
                [this](std::function<QCoro::Task<>()> refresh) {
                    ++underBusyIndicator;
                    // The indicator has to run the refresh it is given; otherwise the "device
                    // switch" row would count 1 here and still find no refresh.
                    QCoro::Task<> running = refresh();
                    Q_UNUSED(running);
                },
        };
    }
    static QCoro::Task<> noop() { co_return; }
};

// A tab switch with its animation: changing at the start, settled at the end.
void animateTo(FeedTabController &tabs, int index)
{
    tabs.setChanging(true);
    tabs.setIndex(index);
    tabs.setChanging(false);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class FeedTabRefreshTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Home tab 0 to user picks (tab 2): the picks hook once, at the end of the animation; back
    // to 0: the home hook once.
    void refreshesOnArrivalOnce()
    {
        FeedTabController tabs;
        Page home;
        Page picks;
        FeedTabRefresh homeRefresh(home.hooks(0, false));
        FeedTabRefresh picksRefresh(picks.hooks(2, true));
        homeRefresh.updateFeedTabController(&tabs);
        picksRefresh.updateFeedTabController(&tabs);

        // Written out instead of calling animateTo(), to look between the steps: the index is
        // already 2, yet nothing may run until changing ends.
        tabs.setChanging(true);
        tabs.setIndex(2);
        QVERIFY(picks.refreshes.isEmpty());
        tabs.setChanging(false);
        QCOMPARE(picks.refreshes, QList<bool>{false});
        QVERIFY(home.refreshes.isEmpty());

        animateTo(tabs, 0);
        QCOMPARE(home.refreshes, QList<bool>{false});
        // Leaving a tab is not an arrival, so the count for the picks stays at 1.
        QCOMPARE(picks.refreshes.size(), 1);
    }

    // Binding to a tab that is already showing, or setting the same index again, is no arrival.
    // Only the trip to tab 1 and back counts, and it counts once.
    void bindingWhileShownDoesNotRefresh()
    {
        FeedTabController tabs;
        Page page;
        FeedTabRefresh refresh(page.hooks(0, false));
        refresh.updateFeedTabController(&tabs);
        tabs.setIndex(0);
        QVERIFY(page.refreshes.isEmpty());
        animateTo(tabs, 1);
        animateTo(tabs, 0);
        QCOMPARE(page.refreshes, QList<bool>{false});
    }

    // Without a controller the page counts as current, yet a streamer change does not refresh it
    // even though the host asks for that. Being current is therefore not enough for a device
    // refresh.
    void withoutTabsNeverRefreshesAndCountsAsCurrent()
    {
        Page page;
        FeedTabRefresh refresh(page.hooks(3, true));
        refresh.updateFeedTabController(nullptr);
        QVERIFY(refresh.isCurrentFeedTab());
        refresh.deviceChanged(false, false);
        QVERIFY(page.refreshes.isEmpty());
    }

    // Streamer changes reach only the selected page of a host that asks for them: under the
    // busy indicator after a device switch, directly when the health monitor or the account
    // sync reported it, not at all for the same device.
    void streamerChangeRefreshesTheSelectedPage_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("onDeviceChange");
        QTest::addColumn<bool>("sameDevice");
        QTest::addColumn<bool>("fromSyncOrHealth");
        QTest::addColumn<QList<bool>>("refreshes");
        QTest::addColumn<int>("busy");
        QTest::newRow("device switch") << 1 << true << false << false << QList<bool>{true} << 1;
        QTest::newRow("health monitor") << 1 << true << false << true << QList<bool>{true} << 0;
        QTest::newRow("same device") << 1 << true << true << false << QList<bool>{} << 0;
        // The page under test sits on tab 1, so selecting tab 2 leaves it out.
        QTest::newRow("page not selected") << 2 << true << false << false << QList<bool>{} << 0;
        QTest::newRow("host without device refresh")
            << 1 << false << false << false << QList<bool>{} << 0;
    }
    void streamerChangeRefreshesTheSelectedPage()
    {
        QFETCH(int, selected);
        QFETCH(bool, onDeviceChange);
        QFETCH(bool, sameDevice);
        QFETCH(bool, fromSyncOrHealth);
        QFETCH(QList<bool>, refreshes);
        QFETCH(int, busy);
        FeedTabController tabs;
        // Selected before binding, so no arrival adds a false to the list and whatever is recorded
        // comes from deviceChanged().
        tabs.setIndex(selected);
        Page page;
        FeedTabRefresh refresh(page.hooks(1, onDeviceChange));
        refresh.updateFeedTabController(&tabs);
        refresh.deviceChanged(sameDevice, fromSyncOrHealth);
        QCOMPARE(page.refreshes, refreshes);
        QCOMPARE(page.underBusyIndicator, busy);
    }

    // Both events would refresh a live page: the first arrives at its own tab 1, the second
    // reports a new streamer while that tab is selected.
    void disposedPageHearsNothing()
    {
        FeedTabController tabs;
        Page page;
        FeedTabRefresh refresh(page.hooks(1, true));
        refresh.updateFeedTabController(&tabs);
        refresh.dispose();
        animateTo(tabs, 1);
        refresh.deviceChanged(false, true);
        QVERIFY(page.refreshes.isEmpty());
    }

    void movesToANewController()
    {
        FeedTabController first;
        FeedTabController second;
        second.setIndex(1);
        Page page;
        FeedTabRefresh refresh(page.hooks(0, false));
        refresh.updateFeedTabController(&first);
        refresh.updateFeedTabController(&second);
        // The old controller leaves tab 0 and comes back, which would be an arrival if the page
        // were still bound to it. Only the same move on the second controller may count.
        animateTo(first, 1);
        animateTo(first, 0);
        QVERIFY(page.refreshes.isEmpty());
        animateTo(second, 0);
        QCOMPARE(page.refreshes, QList<bool>{false});
    }
};

ORVIA_TEST(FeedTabRefreshTest)

} // namespace orvia::test

#include "feed_tab_refresh_test.moc"
