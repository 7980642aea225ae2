#include "fake_clock.h"
#include "fake_feed_tab.h"
#include "feed_test_support.h"
#include "test_registry.h"

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using feed_support::row;
using feed_support::settle;
using feed_support::titles;
using Phase = ServiceFeedState::Phase;
using Rows = QList<ContentModule>;

// A feed tab over scripted service loads and cloud rows, a cache in memory and a sign-in the
// test switches.
struct Rig : feed_support::FeedTabScript
{
    explicit Rig(ServiceFeedProfile profile, std::optional<Rows> prefetched = std::nullopt,
        QString savedGenres = {})
    {
        snapshot = std::move(prefetched);
        saved = std::move(savedGenres);
        cloudRows = profile.home && profile.service != ServiceFeedProfile::Service::kugou;
        ServiceFeedPort port = feed_support::fakeFeedPort(*this);
        port.cache = &cache;
        port.events = &events;
        port.clock = &clock;
        bloc = std::make_unique<ServiceFeedBloc>(std::move(profile), std::move(port));
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(),
            [this] { states.append(bloc->state()); });
    }

    // Adds a fetch and keeps its reply.
    void fetch(bool silent, bool waitForAuth = false, QString genreIds = {})
    {
        ServiceFeedReply reply;
        replies.append(reply);
        bloc->add(ServiceFeedFetchEvent{.completer = reply,
            .waitForAuth = waitForAuth,
            .silent = silent,
            .genreIds = genreIds});
        settle();
    }
    // The last reply: true, empty (none) or not yet answered.
    [[nodiscard]] std::optional<bool> lastReply() const
    {
        const auto &reply = replies.last();
        if (!reply.isCompleted())
            return std::nullopt;
        const ResultValue<> value = QCoro::waitFor(reply.future());
        return value.data.value_or(false);
    }
    [[nodiscard]] QStringList shown() const { return titles(bloc->state().modules); }

    FakeClock clock;
    EventController events;
    feed_support::MemoryFeedCache cache;
    QList<ServiceFeedReply> replies;
    QList<ServiceFeedState> states;
    std::unique_ptr<ServiceFeedBloc> bloc;
};

ContentItem track(const QString &id)
{
    ContentItem item;
    item.kind = ContentItemKind::track;
    item.id = id;
    item.title = id;
    return item;
}

ContentFavoriteChangedEvent favorite(const ContentItem &item, int star)
{
    return ContentFavoriteChangedEvent{.mediaType = u"TIDAL"_s,
        .itemId = item.id,
        .star = star,
        .kind = item.kind,
        .item = item,
        .platformSynced = true,
        .appEvent = {}};
}

void addServices()
{
    QTest::addColumn<ServiceFeedProfile>("profile");
    QTest::addRow("tidal") << ServiceFeedProfile::tidal(TidalFeedKind::home);
    QTest::addRow("qobuz") << ServiceFeedProfile::qobuz(QobuzFeedKind::home);
    QTest::addRow("apple_music") << ServiceFeedProfile::appleMusic(AppleMusicFeedKind::home);
    QTest::addRow("bugs") << ServiceFeedProfile::bugs(BugsFeedKind::home);
    QTest::addRow("kugou") << ServiceFeedProfile::kugou(KugouFeedKind::home);
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::ServiceFeedProfile)

namespace orvia::test {

class ServiceFeedBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPrefetchedTabStartsLoadedAndShowsNoLoadingState_data() { ORVIA_UNIT::addServices(); }
    void aPrefetchedTabStartsLoadedAndShowsNoLoadingState()
    {
        QFETCH(ServiceFeedProfile, profile);
        ORVIA_UNIT::Rig rig(profile, QList{ORVIA_UNIT::row(u"prefetched"_s)});
        QVERIFY(rig.bloc->isLoaded());
        QCOMPARE(rig.shown(), QStringList{u"prefetched"_s});
        rig.fetch(true);
        QCOMPARE(rig.invalidations, 1);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"fresh"_s)});
        ORVIA_UNIT::settle();
        if (profile.service != ServiceFeedProfile::Service::kugou)
            rig.cloud.answer(0, {ORVIA_UNIT::row(u"cloud"_s)});
        ORVIA_UNIT::settle();
        for (const auto &state : std::as_const(rig.states))
            QVERIFY(state.isLoaded());
        const QStringList expected = profile.service == ServiceFeedProfile::Service::kugou
            ? QStringList{u"fresh"_s}
            : QStringList{u"fresh"_s, u"cloud"_s};
        QCOMPARE(rig.shown(), expected);
        QCOMPARE(rig.lastReply(), std::optional<bool>(true));
    }

    void aFetchWhileSignedOutAsksNothing_data() { ORVIA_UNIT::addServices(); }
    void aFetchWhileSignedOutAsksNothing()
    {
        QFETCH(ServiceFeedProfile, profile);
        ORVIA_UNIT::Rig rig(profile);
        rig.signedIn = false;
        rig.fetch(false);
        QCOMPARE(rig.loads.calls(), 0);
        QCOMPARE(rig.bloc->state().phase, ServiceFeedState::Phase::Loading);
        QCOMPARE(rig.lastReply(), std::optional<bool>(false));
    }

    // The disk cache guard: rows stored for the connected streamer show while the network
    // load runs; another streamer's rows never show and are deleted.
    void cachedRowsShowOnlyForTheirStreamer_data() { ORVIA_UNIT::addServices(); }
    void cachedRowsShowOnlyForTheirStreamer()
    {
        QFETCH(ServiceFeedProfile, profile);
        {
            ORVIA_UNIT::Rig rig(profile);
            rig.cache.entries.insert(
                u"home"_s, FeedCacheEntry{{ORVIA_UNIT::row(u"cached"_s)}, {}, u"dev-1"_s});
            rig.fetch(false);
            QCOMPARE(rig.shown(), QStringList{u"cached"_s});
            QCOMPARE(rig.loads.calls(), 1);
        }
        {
            ORVIA_UNIT::Rig rig(profile);
            rig.cache.entries.insert(
                u"home"_s, FeedCacheEntry{{ORVIA_UNIT::row(u"other streamer"_s)}, {}, u"dev-2"_s});
            rig.fetch(false);
            QVERIFY(!rig.bloc->isLoaded());
            QVERIFY(!rig.cache.entries.contains(u"home"_s));
        }
    }

    void aFreshLoadIsWrittenToTheCacheOfCacheableKindsOnly_data()
    {
        QTest::addColumn<ServiceFeedProfile>("profile");
        QTest::addColumn<bool>("cached");
        QTest::addRow("tidal video") << ServiceFeedProfile::tidal(TidalFeedKind::video) << true;
        QTest::addRow("tidal my") << ServiceFeedProfile::tidal(TidalFeedKind::my) << false;
        QTest::addRow("qobuz classics")
            << ServiceFeedProfile::qobuz(QobuzFeedKind::classics) << true;
        QTest::addRow("bugs explore") << ServiceFeedProfile::bugs(BugsFeedKind::explore) << true;
        QTest::addRow("kugou recommend")
            << ServiceFeedProfile::kugou(KugouFeedKind::recommend) << false;
        QTest::addRow("apple explore")
            << ServiceFeedProfile::appleMusic(AppleMusicFeedKind::explore) << true;
    }
    void aFreshLoadIsWrittenToTheCacheOfCacheableKindsOnly()
    {
        QFETCH(ServiceFeedProfile, profile);
        QFETCH(bool, cached);
        ORVIA_UNIT::Rig rig(profile);
        rig.fetch(true);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"rows"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"rows"_s});
        QCOMPARE(rig.cache.entries.contains(profile.kindName), cached);
        if (cached)
            QCOMPARE(rig.cache.entries.value(profile.kindName).deviceId,
                std::optional<QString>(u"dev-1"_s));
    }

    void aNonSilentHomeLoadShowsServiceRowsBeforeCloudRows()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::tidal(TidalFeedKind::home));
        rig.fetch(false);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"service"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"service"_s});
        rig.cloud.answer(0, {ORVIA_UNIT::row(u"cloud"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), (QStringList{u"service"_s, u"cloud"_s}));
        // A refresh whose cloud rows are now empty drops the old ones.
        rig.fetch(false);
        rig.loads.answer(1, {ORVIA_UNIT::row(u"service"_s)});
        ORVIA_UNIT::settle();
        rig.cloud.answer(1, {});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"service"_s});
    }

    // A failed first load says so (pull to refresh retries); a failure over shown rows keeps
    // them.
    void aFailedFirstLoadSaysLoadFailed_data() { ORVIA_UNIT::addServices(); }
    void aFailedFirstLoadSaysLoadFailed()
    {
        QFETCH(ServiceFeedProfile, profile);
        ORVIA_UNIT::Rig rig(profile);
        rig.fetch(true);
        rig.loads.fail(0);
        ORVIA_UNIT::settle();
        QVERIFY(rig.bloc->isLoaded());
        QCOMPARE(rig.bloc->emptyText(), u"load_failed"_s);
        QCOMPARE(rig.lastReply(), std::optional<bool>(false));
        rig.fetch(true);
        rig.loads.answer(1, {});
        ORVIA_UNIT::settle();
        if (profile.service != ServiceFeedProfile::Service::kugou
            && profile.service != ServiceFeedProfile::Service::appleMusic) {
            rig.cloud.answer(0, {});
            ORVIA_UNIT::settle();
        }
        if (profile.service != ServiceFeedProfile::Service::appleMusic)
            QCOMPARE(rig.bloc->emptyText(), u"list_empty"_s);
    }

    void onlyTheNewestOfTwoFetchesShowsItsRows()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::bugs(BugsFeedKind::explore));
        rig.fetch(true);
        rig.fetch(true);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"first"_s)});
        ORVIA_UNIT::settle();
        QVERIFY(!rig.bloc->isLoaded());
        QCOMPARE(QCoro::waitFor(rig.replies.first().future()).data, std::optional<bool>(true));
        rig.loads.answer(1, {ORVIA_UNIT::row(u"second"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"second"_s});
    }

    // A change of streamer while a load runs: the load of the old streamer's account never
    // shows, the cache is emptied and the new load waits for the sign-in.
    void aStreamerChangeDuringALoadDropsTheOldRows()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::qobuz(QobuzFeedKind::explore));
        rig.cache.entries.insert(
            u"explore"_s, FeedCacheEntry{{ORVIA_UNIT::row(u"x"_s)}, {}, u"dev-9"_s});
        rig.fetch(true);
        QCOMPARE(rig.loads.calls(), 1);
        rig.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        ORVIA_UNIT::settle();
        QVERIFY(rig.cache.entries.isEmpty());
        QCOMPARE(rig.loads.calls(), 2);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"old account"_s)});
        ORVIA_UNIT::settle();
        QVERIFY(!rig.shown().contains(u"old account"_s));
        rig.loads.answer(1, {ORVIA_UNIT::row(u"new account"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"new account"_s});
    }

    void aHomePatchRaisesTheCloudRowCount()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::tidal(TidalFeedKind::home));
        rig.fetch(true);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"service"_s)});
        ORVIA_UNIT::settle();
        rig.cloud.answer(0, {ORVIA_UNIT::row(u"cloud"_s)});
        ORVIA_UNIT::settle();
        rig.bloc->patchOrviaModules({ORVIA_UNIT::row(u"sec_recent_album"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), (QStringList{u"service"_s, u"cloud"_s, u"sec_recent_album"_s}));
        // The cloud reload replaces the patched row together with the old cloud rows.
        rig.bloc->refreshOrviaSections();
        ORVIA_UNIT::settle();
        rig.cloud.answer(1, {ORVIA_UNIT::row(u"cloud2"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), (QStringList{u"service"_s, u"cloud2"_s}));
    }

    // The favourite shown before the service lists it survives reloads until a reload lists
    // it; an unmarked one stays hidden while reloads still list it.
    void favouritePatchesAreReappliedAfterAReload()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::tidal(TidalFeedKind::my));
        rig.fetch(true);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"tidal_sec_my_tracks"_s, 5, u"t"_s)});
        ORVIA_UNIT::settle();
        const ContentItem marked = ORVIA_UNIT::track(u"new"_s);
        rig.bloc->applyLocalFavorite(ORVIA_UNIT::favorite(marked, 1));
        ORVIA_UNIT::settle();
        QList<ContentItem> items = rig.bloc->state().modules.first().items;
        QCOMPARE(items.size(), 5);
        QCOMPARE(items.first().id, u"new"_s);
        // The service has not listed it yet.
        rig.bloc->patchOrviaModules({ORVIA_UNIT::row(u"tidal_sec_my_tracks"_s, 5, u"t"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.bloc->state().modules.first().items.first().id, u"new"_s);
        QVERIFY(rig.replaced);
        // Now it does: the pending mark ends, and a later reload without it is shown as is.
        ContentModule listed = ORVIA_UNIT::row(u"tidal_sec_my_tracks"_s, 2, u"t"_s);
        listed.items.prepend(marked);
        rig.bloc->patchOrviaModules({listed});
        ORVIA_UNIT::settle();
        rig.bloc->patchOrviaModules({ORVIA_UNIT::row(u"tidal_sec_my_tracks"_s, 2, u"t"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.bloc->state().modules.first().items.size(), 2);
        // Unmarked under its service id while the row holds it under its cloud key.
        ContentModule keyed = ORVIA_UNIT::row(u"tidal_sec_my_tracks"_s, 1, u"t"_s);
        keyed.items.first().raw["tidal_id"] = "55";
        rig.bloc->patchOrviaModules({keyed});
        ORVIA_UNIT::settle();
        ContentItem unmarked = ORVIA_UNIT::track(u"55"_s);
        rig.bloc->applyLocalFavorite(ORVIA_UNIT::favorite(unmarked, 0));
        ORVIA_UNIT::settle();
        QVERIFY(rig.bloc->state().modules.first().items.isEmpty());
        rig.bloc->patchOrviaModules({keyed});
        ORVIA_UNIT::settle();
        QVERIFY(rig.bloc->state().modules.first().items.isEmpty());
    }

    void anUnsyncedFavouriteOrAnotherTabPatchesNothing()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::tidal(TidalFeedKind::home));
        rig.fetch(true);
        rig.loads.answer(0, {ORVIA_UNIT::row(u"service"_s)});
        ORVIA_UNIT::settle();
        rig.cloud.answer(0, {});
        ORVIA_UNIT::settle();
        rig.bloc->applyLocalFavorite(ORVIA_UNIT::favorite(ORVIA_UNIT::track(u"x"_s), 1));
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"service"_s});
    }

    void aSavedGenreSelectionStartsEmptyAndLoadsFiltered()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::qobuz(QobuzFeedKind::home),
            QList{ORVIA_UNIT::row(u"prefetched"_s)}, u"12,14"_s);
        QVERIFY(!rig.bloc->isLoaded());
        QCOMPARE(rig.bloc->cacheKey(), u"home|g=12,14"_s);
        rig.fetch(true, false, u"12,14"_s);
        QCOMPARE(rig.genreAsked, QStringList{u"12,14"_s});
        QCOMPARE(rig.loads.calls(), 0);
        rig.genres.answer(0, {ORVIA_UNIT::row(u"filtered"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"filtered"_s});
        rig.cloud.answer(0, {ORVIA_UNIT::row(u"cloud"_s)});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), (QStringList{u"filtered"_s, u"cloud"_s}));
        // Choosing other genres over shown rows marks them refreshing first.
        rig.fetch(true, false, u"20"_s);
        QVERIFY(rig.bloc->isRefreshing());
        rig.genres.fail(1);
        ORVIA_UNIT::settle();
        QVERIFY(!rig.bloc->isRefreshing());
        QCOMPARE(rig.shown(), (QStringList{u"filtered"_s, u"cloud"_s}));
    }

    void qobuzKeepsItsRowsOverAnEmptyRefresh()
    {
        ORVIA_UNIT::Rig rig(
            ServiceFeedProfile::qobuz(QobuzFeedKind::explore), QList{ORVIA_UNIT::row(u"shown"_s)});
        rig.fetch(false);
        rig.loads.answer(0, {});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.shown(), QStringList{u"shown"_s});
    }

    void aSilentClassicsLoadWithNothingKeepsLoading()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::tidal(TidalFeedKind::classics));
        rig.fetch(true);
        rig.loads.answer(0, {});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.bloc->state().phase, ServiceFeedState::Phase::Loading);
        QCOMPARE(rig.lastReply(), std::optional<bool>(false));
    }

    void anEmptyAppleMusicFeedIsFetchedOnceMoreAfterTwoSeconds()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::appleMusic(AppleMusicFeedKind::explore));
        rig.fetch(true);
        rig.loads.answer(0, {});
        ORVIA_UNIT::settle();
        QCOMPARE(rig.bloc->state().phase, ServiceFeedState::Phase::Loading);
        rig.clock.advance(1999ms);
        QCOMPARE(rig.loads.calls(), 1);
        rig.clock.advance(1ms);
        ORVIA_UNIT::settle();
        QCOMPARE(rig.loads.calls(), 2);
        rig.loads.answer(1, {});
        ORVIA_UNIT::settle();
        QVERIFY(rig.bloc->isLoaded());
        QCOMPARE(rig.bloc->emptyText(), u"list_empty"_s);
    }

    void aPlayGoesThroughTheServiceAndAnswersTrue()
    {
        ORVIA_UNIT::Rig rig(ServiceFeedProfile::kugou(KugouFeedKind::home));
        const ResultValue<> played = QCoro::waitFor(
            rig.bloc->blocToPlay(ORVIA_UNIT::track(u"song"_s), QueuePlayMode::replace));
        QCOMPARE(played.data, std::optional<bool>(true));
        QCOMPARE(rig.played, QStringList{u"song"_s});
    }
};

ORVIA_TEST(ServiceFeedBlocTest)

} // namespace orvia::test
#include "service_feed_bloc_test.moc"
