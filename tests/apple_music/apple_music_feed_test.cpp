#include "apple_music_rig.h"
#include "fake_clock.h"
#include "test_registry.h"

#include "sources/apple_music/apple_music_explore_constants.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace apple_music_rig;

namespace {
namespace ORVIA_UNIT {

const QString Recommendations = u"/v1/me/recommendations"_s;

QStringList titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

// Whether the home load failed, once it ended.
QCoro::Task<> homeInto(AppleMusicSource &source, std::optional<bool> &failed)
{
    try {
        (void)co_await source.feed(AppleMusicFeedKind::home);
        failed = false;
    } catch (const std::exception &) {
        failed = true;
    }
}

} // namespace ORVIA_UNIT
} // namespace

class AppleMusicFeedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recommendationsAreTriedAgainOnServerErrors()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        r.apple.answerJson("GET", ORVIA_UNIT::Recommendations, 503, Json::object());
        FakeClock clock;
        AppleMusicSource source({.busy = r.busy,
            .hooks = {.currentUser = [&r] { return r.session.currentUser(); },
                .shazamDevToken = [&r] { return r.session.shazamDevToken(); }},
            .services = {.content = r.services.appleMusicContent,
                .auth = r.services.appleMusicAuth,
                .play = r.services.appleMusicPlay,
                .playlist = r.services.orviaPlaylist},
            .clock = clock});
        std::optional<bool> failed;
        QCoro::Task<> home = ORVIA_UNIT::homeInto(source, failed);
        const auto asked = [&r] { return r.appleRequestsTo(ORVIA_UNIT::Recommendations); };
        // Each pause starts once the failed answer is in.
        QVERIFY(QTest::qWaitFor([&] { return clock.pendingTimers() == 1; }));
        QCOMPARE(asked(), 1);
        clock.advance(399);
        QTest::qWait(150);
        QCOMPARE(asked(), 1);
        clock.advance(1);
        QVERIFY(QTest::qWaitFor([&] { return asked() == 2 && clock.pendingTimers() == 1; }));
        clock.advance(799);
        QTest::qWait(150);
        QCOMPARE(asked(), 2);
        clock.advance(1);
        QVERIFY(QTest::qWaitFor([&] { return failed.has_value(); }));
        QCOMPARE(asked(), 3);
        QCOMPARE(failed, std::optional(true));
    }

    void refusedRecommendationsAreNotTriedAgain()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.answerJson("GET", ORVIA_UNIT::Recommendations, 401, Json::object());
        QVERIFY(run(r.source.feed(AppleMusicFeedKind::home)).failed());
        QCOMPARE(r.appleRequestsTo(ORVIA_UNIT::Recommendations), 1);
    }

    void homeSectionsAndTheUserName()
    {
        AppleRig r;
        QVERIFY(r.started);
        QCOMPARE(appErrorKey(run(r.source.feed(AppleMusicFeedKind::home)).error),
            u"apple_music_login_required"_s);
        QCOMPARE(run(r.source.fetchUserName()).value, std::optional(QString()));
        QCOMPARE(r.appleRequestsTo(ORVIA_UNIT::Recommendations), 0);
        r.signedIn();
        r.apple.answerJson("GET", ORVIA_UNIT::Recommendations, 200,
            js("{'data':[{'attributes':{'title':{'stringForDisplay':'For You'}},"
               "'relationships':{'contents':{'data':[{'id':'pl.1','type':'playlists',"
               "'attributes':{'curatorName':'Mina K'}}]}}}]}"));
        const auto home = run(r.source.feed(AppleMusicFeedKind::home));
        QCOMPARE(ORVIA_UNIT::titlesOf(*home.value), QStringList{u"For You"_s});
        QCOMPARE(run(r.source.fetchUserName()).value, std::optional(u"Mina K"_s));
    }

    void anEmptyChartRemovesOnlyItsOwnSection()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addPlaylist(apple_music_explore::cityChartPlaylistIds().front());
        const auto explore = run(r.source.feed(AppleMusicFeedKind::explore));
        QCOMPARE(ORVIA_UNIT::titlesOf(*explore.value),
            (QStringList{u"apple_music_sec_genres"_s, u"apple_music_sec_city_charts"_s}));
        const ContentModule &genres = explore.value->front();
        QCOMPARE(genres.items.size(), apple_music_explore::GenreCount);
        QCOMPARE(genres.layout, std::optional(ContentModuleLayout::chips));
        QCOMPARE(genres.chipRows, 3);
        QCOMPARE(genres.items.front().raw.value("_viewAllPath", ""), "applemusiccurator/989071074");
        QCOMPARE(explore.value->at(1).viewAll->path, u"applemusiccitychart/"_s);
    }

    void theCollectionRowsStartWithThePlaylists()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.answerJson("GET", u"/v1/me/library/playlists"_s, 200,
            js("{'data':[{'id':'p.1','type':'library-playlists'}]}"));
        const auto my = run(r.source.myCollectionModules());
        QCOMPARE(ORVIA_UNIT::titlesOf(*my.value),
            (QStringList{u"apple_music_sec_my_playlists"_s, u"apple_music_sec_my_albums"_s,
                u"apple_music_sec_my_artists"_s, u"apple_music_sec_my_songs"_s}));
        QVERIFY(my.value->front().items.front().raw.value("_appleMyPlaylist", false));
        // An empty library kind still has its row.
        QVERIFY(my.value->at(1).items.isEmpty());
        QCOMPARE(my.value->at(3).trackLimit, std::optional(5));
        const auto full = run(r.source.feed(AppleMusicFeedKind::my));
        QCOMPARE(full.value->front().title, u"apple_music_sec_recently_added"_s);
        QCOMPARE(full.value->size(), 5);
    }

    void genreAndChartPlaylistLists()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const ContentViewAll genres{.path = u"applemusicgenres/"_s};
        const auto first = run(r.source.viewAllPage(genres, 10, 0));
        QCOMPARE(first.value->items.size(), 37);
        QCOMPARE(first.value->total, std::optional(37));
        const auto later = run(r.source.viewAllPage(genres, 10, 1));
        QVERIFY(later.value->items.isEmpty());
        QCOMPARE(later.value->total, std::optional(0));
        for (const QString &id : apple_music_explore::countryChartPlaylistIds())
            r.apple.addPlaylist(id);
        const int count = int(apple_music_explore::countryChartPlaylistIds().size());
        const ContentViewAll countries{.path = u"applemusiccountrychart/"_s};
        const auto page = run(r.source.viewAllPage(countries, 2, 0));
        QCOMPARE(page.value->items.size(), qMin(2, count));
        QCOMPARE(page.value->total, std::optional(count));
        const auto end = run(r.source.viewAllPage(countries, 2, count));
        QVERIFY(end.value->items.isEmpty());
        QCOMPARE(end.value->total, std::optional(count));
    }
};

ORVIA_TEST(AppleMusicFeedTest)

} // namespace orvia::test

#include "apple_music_feed_test.moc"
