/*
 * Drives a my tab through sign-in, sign-out, reload and view-all, and checks what its rows, load
 * count and route become. Each test builds a `MyRig`, whose one fake feed answers both as the
 * source of rows and as the account. `make()` hooks the feed up and builds the tab, and has to run
 * before `signIn()` for the tab to hear of the change. From there `rows`, `fail` and `loads` are
 * the shared state: tests change `fail` between loads and read `loads` afterwards.
 */
#include "core/app_error.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_orvia_home_feed.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/music/bloc/music_my_tab.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentModule moduleOf(const QString &title, int items)
{
    ContentModule module{.title = title};
    for (int i = 0; i < items; ++i)
        module.items.append(ContentItem{.id = title + QString::number(i), .title = title});
    return module;
}

// Being a coroutine, it does not throw at the call: the error is kept in the task and comes out
// where the task is awaited, as a failed request would.
QCoro::Task<QList<ContentModule>> scripted(QList<ContentModule> rows, bool fail)
{
    if (fail)
        throw AppError(u"load_failed"_s);
    co_return rows;
}

FakeOrviaHomeFeed signedOut()
{
    FakeOrviaHomeFeed feed;
    feed.signedInNow = false;
    return feed;
}

// The my tab over scripted rows: `fail` makes the next loads throw. Any state holder stands
// for the sign-in's changes.
struct MyRig
{
    // The feed's closure reads `rows` and `fail` at the moment of each load, so a test can switch
    // the outcome after the tab exists. `loads` goes up before the outcome is known, so failed
    // loads count too.
    MusicMyTab &make()
    {
        feed.primary = [this](QString, QString) {
            ++loads;
            return scripted(rows, fail);
        };
        tab = std::make_unique<MusicMyTab>(MusicMyTab::Inputs{.loads = &feed,
            .account = &feed,
            .authChanges = &authChanges,
            .events = &events,
            .clock = &clock,
            .router = &router});
        return *tab;
    }

    void signIn(bool in)
    {
        // The account has to give its new answer before the change is announced, since the tab
        // looks at it in response. Moving to index + 1 makes each call a real change, also for a
        // sign-out that follows a sign-in.
        feed.signedInNow = in;
        authChanges.blocToSelectTab(authChanges.index() + 1);
        clock.settle();
    }

    FakeClock clock;
    EventController events;
    TabIndexBloc authChanges;
    UrlRouter router{createAppRouteTable(), u"/home"_s, {}};
    QList<ContentModule> rows{
        moduleOf(u"str_my_playlist"_s, 2), moduleOf(u"str_favorite_albums"_s, 3)};
    // Nobody signed in at first.
    FakeOrviaHomeFeed feed = signedOut();
    bool fail = false;
    int loads = 0;
    // Declared last and so destroyed first, while the feed, clock, events and router it points to
    // still exist.
    std::unique_ptr<MusicMyTab> tab;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The my tab and the state holder of its cloud rows.
class MusicMyTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signingInLoadsTheRowsAndSigningOutDropsThem()
    {
        MyRig rig;
        MusicMyTab &tab = rig.make();
        QVERIFY(!tab.isSignedIn());
        QVERIFY(!tab.bloc());
        QCOMPARE(rig.loads, 0);

        rig.signIn(true);
        QVERIFY(tab.bloc());
        QVERIFY(tab.bloc()->isLoaded());
        QCOMPARE(rig.loads, 1);
        QCOMPARE(tab.modules()->count(), 2);

        rig.signIn(false);
        QVERIFY(!tab.bloc());
        QCOMPARE(tab.modules()->count(), 0);
    }

    void aFailedReloadKeepsTheRowsAndOnlyAnEmptyPageShowsTheError()
    {
        MyRig rig;
        rig.fail = true;
        MusicMyTab &tab = rig.make();
        rig.signIn(true);
        QCOMPARE(tab.bloc()->state().status, OrviaHomeStatus::error);

        rig.fail = false;
        // After the failed first load there is nothing to keep, so even an unforced refresh loads
        // again: `loads` goes from 1 to 2, and the next unforced one leaves it there.
        tab.onMediaTabRefresh(false);
        rig.clock.settle();
        QVERIFY(tab.bloc()->isLoaded());
        QCOMPARE(tab.modules()->count(), 2);

        // Loaded: only a forced reload asks again, and its failure keeps the rows.
        tab.onMediaTabRefresh(false);
        rig.clock.settle();
        QCOMPARE(rig.loads, 2);
        rig.fail = true;
        // The failure comes back inside the answer instead of being thrown.
        const ResultValue<> answer = QCoro::waitFor(tab.bloc()->fetch(u"MUSIC"_s));
        QVERIFY(answer.error);
        QVERIFY(tab.bloc()->isLoaded());
        QCOMPARE(tab.modules()->count(), 2);
    }

    void aViewAllListsTheRowOnTheHomeList()
    {
        MyRig rig;
        MusicMyTab &tab = rig.make();
        rig.signIn(true);
        tab.openViewAll(rig.rows.first());
        rig.clock.settle();
        QCOMPARE(rig.router.path(), u"/home/all"_s);
    }
};

} // namespace orvia::test

using orvia::test::MusicMyTabTest;
ORVIA_TEST(MusicMyTabTest)

#include "music_my_tab_test.moc"
