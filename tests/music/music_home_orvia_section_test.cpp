/*
 * Runs the music home's cloud section against scripted answers and checks the rows it ends with,
 * how often it loads and what it pushes. A test builds a rig, may change its script, and calls
 * make(), which creates the section and lets the first load finish. Later steps publish an event,
 * emit an account state or move the connection, then settle the fake clock before counters and
 * rows are read. One fake feed fills four of the section's inputs, so a field set on it is seen
 * through all of them. Rows are told apart by item count: the same title with another count means
 * that the row was replaced.
 */
#include "core/app_error.h"
#include "core/device_connection_store.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_orvia_home_feed.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/music/bloc/music_home_orvia_section.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "route_extra_fields.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Item ids are the title plus an index: cloudModule("sec_my_history", 2) holds sec_my_history0 and
// sec_my_history1. Two modules of the same title therefore share ids from 0 upwards, as an old and
// a reloaded version of one row do. With 0 items the module is there but empty.
ContentModule cloudModule(const QString &title, int items)
{
    ContentModule module{.title = title};
    for (int i = 0; i < items; ++i)
        module.items.append(ContentItem{.id = title + QString::number(i), .title = title});
    return module;
}

// Turns each module into "title:count", as in "sec_recent_album:3", and keeps the order, so one
// comparison covers which rows there are, their sequence and their sizes.
QStringList cloudTitles(const QList<ContentModule> &modules)
{
    QStringList out;
    for (const ContentModule &module : modules)
        out.append(module.title + u':' + QString::number(module.items.size()));
    return out;
}

// The co_return makes this a coroutine, so the throw is stored in the task and reaches whoever
// awaits it, not the code that calls the function. The rows are taken by value: an answer keeps
// its own copy when a test changes the script afterwards.
QCoro::Task<QList<ContentModule>> cloudAnswer(QList<ContentModule> rows, bool fail)
{
    if (fail)
        throw AppError(u"load_failed"_s);
    co_return rows;
}

// Finishes at once without a record, so connecting in these tests needs no streamer that answers.
QCoro::Task<std::optional<DeviceInfoRecord>> noCloudStreamerInfo(QString)
{
    co_return std::nullopt;
}

// Keeps what is pushed instead of opening it.
class PushRecorder : public UrlRouter
{
public:
    // Uses the app's own route table and starts at /music, though the override below never hands a
    // location on to the base class.
    PushRecorder() : UrlRouter(createAppRouteTable(), u"/music"_s, {}) { }

    // Completes at once with an empty result, so a caller that awaits the pushed page goes on
    // immediately. The extra is unpacked here, which lets tests look its fields up by name.
    QCoro::Task<QVariant> push(QString location, QVariant extra = {}) override
    {
        pushes.append({location, extraFields(extra)});
        co_return QVariant();
    }

    // Location and extra fields of each push, oldest first.
    QList<std::pair<QString, QVariantMap>> pushes;
};

// The cloud section over scripted rows: `fail` makes the next full loads throw; the member's
// playlists come from `playlistAnswers`, answered by the test.
struct SectionRig
{
    // Creates the connection but not the section. A test can thus set rows, sign-in or a connected
    // streamer before make() starts the first load.
    SectionRig()
    {
        connection
            = std::make_unique<ConnectionBloc>(noCloudStreamerInfo, DeviceConnectionStore(*prefs));
    }

    // The section goes first because it works with a plain pointer to the connection; closing the
    // connection earlier would happen under a section that still uses it.
    ~SectionRig()
    {
        section.reset();
        connection->close();
    }

    // Installs the loaders before the section exists, since its first load needs them. They
    // capture the rig and read `rows`, `recentRows` and `fail` at the time of the call, so a
    // change made after make() counts from the next load on.
    MusicHomeOrviaSection &make()
    {
        feed.primary = [this](QString types, QString) {
            // Counted before the answer is made, so a load that fails counts too.
            ++loads;
            mediaTypes = types;
            return cloudAnswer(rows, fail);
        };
        // Leaves `loads` alone and ignores `fail`; a reload of the recent rows is thereby
        // distinguishable from a full one.
        feed.recent = [this](QString) { return cloudAnswer(recentRows, false); };
        feed.myPlaylists = [this](QString) {
            // Every request gets an open completer of its own, at the index of its call. The test
            // decides when and in which order they are answered.
            playlistAnswers.append(Completer<QList<ContentModule>>());
            return playlistAnswers.last().future();
        };
        section
            = std::make_unique<MusicHomeOrviaSection>(MusicHomeOrviaSection::Inputs{.loads = &feed,
                .account = &feed,
                .authChanges = &authChanges,
                .streamer = &feed,
                .navigation = &feed,
                .events = &events,
                .clock = &clock,
                .connection = connection.get(),
                .router = &router});
        // Lets the first load run to its end, so the caller receives a section that is loaded,
        // empty or in error, not one halfway.
        clock.settle();
        return *section;
    }

    void connectTo(const QString &ip, const QString &deviceId)
    {
        // Set before the connection changes, so that anything reacting to the new connection
        // already finds the new device id in the feed.
        feed.device = deviceId;
        const auto answer = QCoro::waitFor(
            connection->blocToConnect(ConnectionConnectFields{.ip = ip, .deviceId = deviceId}));
        QVERIFY(!answer.error);
        clock.settle();
    }

    // Reads the state holder's modules, not the list model behind modules(). Needs make() to have
    // run.
    [[nodiscard]] QStringList shown() const
    {
        return cloudTitles(section->bloc()->state().modules);
    }

    // Members are destroyed in reverse order: what the section points to is declared above it and
    // so outlives it.
    FakeClock clock;
    EventController events;
    TempPreferences prefs;
    PushRecorder router;
    std::unique_ptr<ConnectionBloc> connection;
    // Three rows with the counts 3, 2 and 1, all different, so a changed row stands out in
    // shown().
    QList<ContentModule> rows{cloudModule(u"sec_recent_album"_s, 3),
        cloudModule(u"sec_my_history"_s, 2), cloudModule(u"tidal_sec_my_playlists"_s, 1)};
    // Same title as the first scripted row but 5 items instead of 3, so a recent reload shows as 3
    // turning into 5.
    QList<ContentModule> recentRows{cloudModule(u"sec_recent_album"_s, 5)};
    QList<Completer<QList<ContentModule>>> playlistAnswers;
    // Concerns the full loads; recent rows and playlists are answered without looking at it.
    bool fail = false;
    // Stands in for the app's AuthBloc: a new state, and the section asks `feed.signedInNow`
    // again. The reloads under the busy indicator are `feed.deviceRefreshes`, a streamer switch
    // runs while `feed.switchRuns`.
    TabIndexBloc authChanges;
    FakeOrviaHomeFeed feed;
    int loads = 0;
    QString mediaTypes;
    std::unique_ptr<MusicHomeOrviaSection> section;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The music home's cloud section and what its state holder does for it.
class MusicHomeOrviaSectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsTheMusicRowsOnStart()
    {
        SectionRig rig;
        MusicHomeOrviaSection &section = rig.make();
        QCOMPARE(rig.loads, 1);
        QCOMPARE(rig.mediaTypes, u"MUSIC"_s);
        QVERIFY(section.bloc()->isLoaded());
        QCOMPARE(section.modules()->count(), 3);
    }

    // Signed out, the loaders give nothing: the section ends empty, without its skeleton.
    void withoutAMemberTheSectionEndsEmpty()
    {
        SectionRig rig;
        // Emptied before make(), as the first load takes place in there.
        rig.rows.clear();
        MusicHomeOrviaSection &section = rig.make();
        QVERIFY(section.bloc()->isLoaded());
        QVERIFY(!section.bloc()->isLoading());
        QCOMPARE(section.modules()->count(), 0);
    }

    // A sign-in brings the member's rows without a restart; a sign-out takes them away without
    // asking the cloud. A new state of the account that changes nothing loads nothing.
    void theRowsFollowTheSignIn()
    {
        SectionRig rig;
        rig.feed.signedInNow = false;
        MusicHomeOrviaSection &section = rig.make();
        QVERIFY(section.bloc()->isLoaded());
        QCOMPARE(section.modules()->count(), 0);
        // The section reports itself loaded although the loader was never called: signed out, it
        // settles on no rows by itself.
        QCOMPARE(rig.loads, 0);

        // The flag changes before the state is emitted, because the section asks for it in
        // response. The tab numbers 1, 2 and 3 carry no meaning here; they differ so that each
        // call gives a new state.
        rig.feed.signedInNow = true;
        rig.authChanges.blocToSelectTab(1);
        rig.clock.settle();
        QCOMPARE(rig.loads, 1);
        QCOMPARE(section.modules()->count(), 3);

        rig.authChanges.blocToSelectTab(2);
        rig.clock.settle();
        QCOMPARE(rig.loads, 1);

        rig.feed.signedInNow = false;
        rig.authChanges.blocToSelectTab(3);
        rig.clock.settle();
        QCOMPARE(rig.loads, 1);
        QCOMPARE(section.modules()->count(), 0);
    }

    // With no earlier rows to fall back on, the status ends as error, unlike a failed reload,
    // which stays loaded with its rows.
    void aFailedFirstLoadLeavesNothingAndNoSkeleton()
    {
        SectionRig rig;
        rig.fail = true;
        MusicHomeOrviaSection &section = rig.make();
        QCOMPARE(section.bloc()->state().status, OrviaHomeStatus::error);
        QVERIFY(!section.bloc()->isLoading());
        QCOMPARE(section.modules()->count(), 0);
    }

    void aRefreshRequestReloadsAndAnswersAlsoWhenItFails_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::addRow("loads") << false;
        QTest::addRow("fails") << true;
    }
    // `fail` is set after make(), so three rows are already shown. A fourth is then scripted:
    // success gives 3 + 1 = 4, failure leaves 3, and `loads` reaches 2 either way.
    void aRefreshRequestReloadsAndAnswersAlsoWhenItFails()
    {
        QFETCH(bool, fail);
        SectionRig rig;
        MusicHomeOrviaSection &section = rig.make();
        rig.fail = fail;
        rig.rows.append(cloudModule(u"sec_orvia_recent_playlist"_s, 1));
        // The event carries a copy of this completer that shares its state, so completion by the
        // section is visible here.
        const Completer<> done;
        rig.events.publish(OrviaHomeRefreshRequestedEvent{.completer = done});
        rig.clock.settle();
        QVERIFY(done.isCompleted());
        QCOMPARE(rig.loads, 2);
        QVERIFY(section.bloc()->isLoaded());
        // A failed reload keeps the shown rows.
        QCOMPARE(section.modules()->count(), fail ? 3 : 4);
        QCOMPARE(rig.feed.deviceRefreshes, 0);
    }

    // The completer stays open and `loads` stays at the 1 from make(): during a switch the section
    // neither reloads nor answers.
    void aRefreshRequestDuringAStreamerSwitchIsLeftAlone()
    {
        SectionRig rig;
        rig.make();
        rig.feed.switchRuns = true;
        const Completer<> done;
        rig.events.publish(OrviaHomeRefreshRequestedEvent{.completer = done});
        rig.clock.settle();
        QVERIFY(!done.isCompleted());
        QCOMPARE(rig.loads, 1);
    }

    // The answers arrive in reverse. The second request brings 4 items and is applied; the first
    // then brings 9 and is dropped as outdated, so the row reads 4. It is replaced in place, so
    // there are still three rows.
    void onlyTheNewestPlaylistRefreshIsApplied()
    {
        SectionRig rig;
        MusicHomeOrviaSection &section = rig.make();
        rig.events.publish(HomeMyPlaylistRefreshRequestedEvent{});
        rig.events.publish(HomeMyPlaylistRefreshRequestedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.playlistAnswers.size(), 2);
        rig.playlistAnswers.at(1).complete({cloudModule(u"tidal_sec_my_playlists"_s, 4)});
        rig.clock.settle();
        rig.playlistAnswers.at(0).complete({cloudModule(u"tidal_sec_my_playlists"_s, 9)});
        rig.clock.settle();
        QCOMPARE(rig.shown(),
            (QStringList{
                u"sec_recent_album:3"_s, u"sec_my_history:2"_s, u"tidal_sec_my_playlists:4"_s}));
        QCOMPARE(section.modules()->count(), 3);
        QCOMPARE(rig.loads, 1);
    }

    void aFailedPlaylistRefreshChangesNothing()
    {
        SectionRig rig;
        rig.make();
        rig.events.publish(HomeMyPlaylistRefreshRequestedEvent{});
        rig.clock.settle();
        // The error reaches the section through the awaited answer; the playlist row keeps its
        // single item.
        rig.playlistAnswers.at(0).completeError(std::make_exception_ptr(AppError(u"down"_s)));
        rig.clock.settle();
        QCOMPARE(rig.shown(),
            (QStringList{
                u"sec_recent_album:3"_s, u"sec_my_history:2"_s, u"tidal_sec_my_playlists:1"_s}));
    }

    void recentModulesFetchedReloadsTheRecentRowsOnly()
    {
        SectionRig rig;
        rig.make();
        rig.events.publish(RecentModulesFetchedEvent{});
        rig.clock.settle();
        QCOMPARE(rig.loads, 1);
        QCOMPARE(rig.shown(),
            (QStringList{
                u"sec_recent_album:5"_s, u"sec_my_history:2"_s, u"tidal_sec_my_playlists:1"_s}));
    }

    void anotherStreamerReloadsUnderTheBusyIndicatorTheSameOneDoesNot()
    {
        SectionRig rig;
        // Connected before make(), so the section starts with dev-a as its streamer and the next
        // address change is not taken for a switch.
        rig.connectTo(u"127.0.0.2"_s, u"dev-a"_s);
        MusicHomeOrviaSection &section = rig.make();
        QCOMPARE(rig.loads, 1);

        // A new address of the same streamer.
        rig.connectTo(u"127.0.0.3"_s, u"dev-a"_s);
        QCOMPARE(rig.loads, 1);
        QCOMPARE(rig.feed.deviceRefreshes, 0);

        // Collects statuses from the switch onwards. The first has to be loading and the last
        // loaded; what lies between is left open.
        QList<OrviaHomeStatus> seen;
        connect(section.bloc(), &BlocBase::stateChanged, &section,
            [&] { seen.append(section.bloc()->state().status); });
        rig.connectTo(u"127.0.0.4"_s, u"dev-b"_s);
        QCOMPARE(rig.loads, 2);
        QCOMPARE(rig.feed.deviceRefreshes, 1);
        QCOMPARE(seen.value(0), OrviaHomeStatus::loading);
        QCOMPARE(seen.last(), OrviaHomeStatus::loaded);
        QCOMPARE(section.modules()->count(), 3);
    }

    void aHistoryEntryOpensItsMonth_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("month");
        QTest::addRow("most listened") << u"history:most"_s << QString();
        QTest::addRow("a month") << u"history:2026-11"_s << u"2026-11"_s;
    }
    // The month is what follows "history:" in the id: "history:2026-11" gives "2026-11", while
    // "history:most" gives an empty month.
    void aHistoryEntryOpensItsMonth()
    {
        QFETCH(QString, id);
        QFETCH(QString, month);
        SectionRig rig;
        MusicHomeOrviaSection &section = rig.make();
        QCoro::waitFor(section.tap(ContentItem{.id = id, .title = u"November"_s}));
        QCOMPARE(rig.router.pushes.size(), 1);
        QCOMPARE(rig.router.pushes.at(0).first, u"/home/all"_s);
        const QVariantMap extra = rig.router.pushes.at(0).second;
        QCOMPARE(extra.value(u"title"_s).toString(), u"November"_s);
        const auto source = extra.value(u"source"_s).value<ContentAllSource>();
        // Checked before std::get, which throws when the variant holds another kind.
        QVERIFY(std::holds_alternative<ContentAllHistory>(source.kind));
        QCOMPARE(std::get<ContentAllHistory>(source.kind).month, month);
    }

    // Row 1 of the script is sec_my_history with 2 items, and the pushed source carries those 2
    // itself, so the list needs no further load.
    void aViewAllListsTheRowsOwnItems()
    {
        SectionRig rig;
        MusicHomeOrviaSection &section = rig.make();
        section.openViewAll(rig.rows.at(1));
        rig.clock.settle();
        QCOMPARE(rig.router.pushes.size(), 1);
        QCOMPARE(rig.router.pushes.at(0).first, u"/home/all"_s);
        const auto source
            = rig.router.pushes.at(0).second.value(u"source"_s).value<ContentAllSource>();
        QVERIFY(std::holds_alternative<ContentAllStatic>(source.kind));
        QCOMPARE(std::get<ContentAllStatic>(source.kind).items.size(), 2);
    }

    void recentRowsSitWithoutAGap_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("gap");
        QTest::addRow("recent albums") << u"sec_recent_album"_s << 0;
        QTest::addRow("recent videos") << u"recent_play_orvia_tube"_s << 0;
        QTest::addRow("recent playlists") << u"sec_orvia_recent_playlist"_s << 0;
        QTest::addRow("history") << u"sec_my_history"_s << 20;
    }
    // Asks a static function, so no rig is needed. QTEST takes the expected value from the "gap"
    // column of the current data row.
    void recentRowsSitWithoutAGap()
    {
        QFETCH(QString, key);
        QTEST(MusicHomeOrviaSection::gapAbove(key), "gap");
    }
};

} // namespace orvia::test

using orvia::test::MusicHomeOrviaSectionTest;
ORVIA_TEST(MusicHomeOrviaSectionTest)

#include "music_home_orvia_section_test.moc"
