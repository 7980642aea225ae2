#include "fake_clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/content_actions/bloc/orvia_rating_favorites.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "test_registry.h"
#include "tidal/tidal_source_rig.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using tidal_test_support::SourceRig;

// A favourite through the whole way: the heart, the rating use case over the fake cloud and the
// Tidal source over the fake Tidal, signed in to both.
struct FlowRig
{
    FlowRig()
    {
        started = s.r.started;
        mina = &s.cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        ratings = std::make_unique<OrviaRatingUseCases>(
            OrviaRatingUseCases::Inputs{.ratings = s.r.services.orviaRating,
                .playlists = s.r.services.orviaPlaylist,
                .memberId = [this] { return QString::number(mina->id); },
                .deviceId = [] { return u"AA:BB:CC:00:11:22"_s; },
                .accessToken = [this] { return std::optional<QString>(mina->token); }});
        stars = std::make_unique<OrviaRatingFavorites>(*ratings);
        changes = events.subscribe<ContentFavoriteChangedEvent>(
            [this](const ContentFavoriteChangedEvent &event) {
                announced.append(u"%1=%2%3"_s.arg(event.itemId)
                                     .arg(event.star)
                                     .arg(event.platformSynced ? QString() : u" unsynced"_s));
            });
    }

    ~FlowRig() { clock.settle(); }

    FlowRig(const FlowRig &) = delete;
    FlowRig &operator=(const FlowRig &) = delete;

    [[nodiscard]] std::unique_ptr<ContentFavoriteHeart> heart(
        const ContentItem &item, const QString &mediaType, ContentRepository *source)
    {
        return std::make_unique<ContentFavoriteHeart>(
            FavoriteHeartControl::Services{.ratings = *stars, .events = events, .toasts = &toasts},
            item, mediaType, source);
    }

    // Until `count` stars were announced, over the real sockets.
    bool waitForAnnouncements(qsizetype count)
    {
        return clock.followRealTime([&] { return announced.size() >= count; }, 5s);
    }

    [[nodiscard]] QStringList tidalAlbums() const
    {
        return s.r.tidal.favorites().value(u"albums"_s);
    }
    // The star of the cloud's album rating, -1 without one.
    [[nodiscard]] int cloudStar()
    {
        for (const Json &rating : s.cloud.ratings()) {
            if (rating.value("ratingType", std::string()) == "album")
                return rating.value("star", -1);
        }
        return -1;
    }

    // First: installed as the app-wide clock before anything reads it.
    FakeClock clock;
    SourceRig s;
    FakeCloud::Account *mina = nullptr;
    std::unique_ptr<OrviaRatingUseCases> ratings;
    std::unique_ptr<OrviaRatingFavorites> stars;
    EventController events;
    ToastBloc toasts{clock};
    QStringList announced;
    EventSubscription changes;
    bool started = false;
};

// The task's answer; nothing when it threw (QCoro::waitFor would wait for ever on a throw).
QCoro::Task<std::optional<bool>> answerOf(QCoro::Task<bool> task)
{
    try {
        const bool answer = co_await std::move(task);
        co_return answer;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> doneOf(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

ContentItem tidalAlbum()
{
    ContentItem album = tidal_test_support::itemOf(
        ContentItemKind::album, u"9001"_s, Json{{"id", 9001}, {"title", "Blue"}});
    album.title = u"Blue"_s;
    return album;
}

ContentItem libraryAlbum()
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"55"_s,
        .title = u"Kind of Blue"_s,
        .subtitle = u"Miles Davis"_s,
        .imageUrl = {},
        .raw = Json{{"source", "MUSIC"}, {"#abi", 55}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The star's way through the cloud and, across 0, the source's own favourites, per source.
class FavoriteFlowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The streamer's library keeps no favourites of its own: every star lives on the cloud.
    void aLibraryAlbumRatesOnTheCloudOnly()
    {
        FlowRig rig;
        QVERIFY(rig.started);
        const ContentItem album = libraryAlbum();
        const auto heart = rig.heart(album, ratingMediaTypeFor(album), nullptr);
        QVERIFY(rig.clock.followRealTime([&] { return heart->isLoaded(); }, 5s));
        QCOMPARE(heart->star(), 0);

        heart->tap();
        QCOMPARE(heart->star(), 1);
        QVERIFY(rig.waitForAnnouncements(1));
        QCOMPARE(rig.announced, QStringList{u"55=1"_s});
        QCOMPARE(rig.cloudStar(), 1);
        QVERIFY(rig.s.r.tidal.requests().isEmpty());
        QCOMPARE(rig.toasts.state().message, u"success_add_to_favorite"_s);
    }

    // Across 0 the Tidal favourites follow; between 1, 2 and 3 only the cloud's rating moves.
    void aTidalAlbumTellsTidalOnlyAcrossZero()
    {
        FlowRig rig;
        QVERIFY(rig.started);
        const ContentItem album = tidalAlbum();
        const auto heart = rig.heart(album, ratingMediaTypeFor(album), &rig.s.source);
        QVERIFY(rig.clock.followRealTime([&] { return heart->isLoaded(); }, 5s));

        heart->tap();
        QVERIFY(rig.waitForAnnouncements(1));
        QCOMPARE(rig.tidalAlbums(), QStringList{u"9001"_s});
        QCOMPARE(rig.cloudStar(), 1);

        rig.s.r.tidal.clearRequests();
        heart->tap();
        QVERIFY(rig.waitForAnnouncements(2));
        heart->tap();
        QVERIFY(rig.waitForAnnouncements(3));
        QCOMPARE(rig.cloudStar(), 3);
        QVERIFY(rig.s.r.tidal.requests().isEmpty());

        heart->tap();
        QVERIFY(rig.waitForAnnouncements(4));
        QCOMPARE(heart->star(), 0);
        QCOMPARE(rig.cloudStar(), 0);
        QVERIFY(rig.tidalAlbums().isEmpty());
        QCOMPARE(rig.announced, (QStringList{u"9001=1"_s, u"9001=2"_s, u"9001=3"_s, u"9001=0"_s}));
        QCOMPARE(rig.toasts.state().message, u"success_remove_favorite"_s);
    }

    // Tidal refusing (signed out there): the cloud's star stands, announced as not synced, and
    // the toast says Tidal did not follow.
    void aFailingTidalKeepsTheCloudsStar()
    {
        FlowRig rig;
        QVERIFY(rig.started);
        rig.s.user.reset();
        const ContentItem album = tidalAlbum();
        const auto heart = rig.heart(album, ratingMediaTypeFor(album), &rig.s.source);
        QVERIFY(rig.clock.followRealTime([&] { return heart->isLoaded(); }, 5s));

        heart->tap();
        QVERIFY(rig.waitForAnnouncements(1));
        QCOMPARE(heart->star(), 1);
        QCOMPARE(rig.cloudStar(), 1);
        QVERIFY(rig.tidalAlbums().isEmpty());
        QCOMPARE(rig.announced, QStringList{u"9001=1 unsynced"_s});
        QCOMPARE(rig.toasts.state().message, u"favorite_added_not_synced"_s);
    }

    // A favourite made on Tidal itself has no rating on the cloud: removing it still takes it
    // off Tidal, and counts as done.
    void removingAFavouriteWithoutACloudRating()
    {
        FlowRig rig;
        QVERIFY(rig.started);
        const ContentItem album = tidalAlbum();
        QVERIFY(QCoro::waitFor(doneOf(rig.s.source.setFavorite(album, true))));
        QCOMPARE(rig.tidalAlbums(), QStringList{u"9001"_s});
        QCOMPARE(rig.cloudStar(), -1);

        const std::optional<bool> synced = QCoro::waitFor(
            answerOf(removeFavorite(album, ratingMediaTypeFor(album), *rig.stars, &rig.s.source)));
        rig.clock.settle();
        QCOMPARE(synced, std::optional(true));
        QVERIFY(rig.tidalAlbums().isEmpty());
        QCOMPARE(rig.cloudStar(), -1);
    }
};

ORVIA_TEST(FavoriteFlowsTest)

} // namespace orvia::test

#include "favorite_flows_test.moc"
