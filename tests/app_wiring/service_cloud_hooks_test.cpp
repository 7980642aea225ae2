/*
 * Starts the app's composition root against a fake cloud and a fake streamer, reads content
 * through it, and checks both the page that comes back and the HTTP request the cloud received.
 * The tests put records in the fake cloud first, give the streamer its logins where they need one,
 * start the app with run() and then read. Some reads go through the repository or source the root
 * gives for a service, others call the cloud_source_reads functions with the root's playlist
 * service and a token. Requests are picked by path, so query and Authorization header are checked
 * on their own.
 */
#include "app_wiring/member_cloud_rig.h"
#include "models/list_view_store.h"
#include "models/qobuz_user.h"
#include "services/dio_services.h"
#include "sources/cloud/cloud_source_reads.h"
#include "sources/content_repository.h"
#include "sources/kugou/kugou_source.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/qobuz/qobuz_source.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace member_cloud_rig;

namespace service_cloud_hooks_test_detail {

QStringList titlesOf(const QList<ContentItem> &items)
{
    QStringList titles;
    for (const ContentItem &item : items)
        titles.append(item.title);
    return titles;
}

// The cloud's requests to `path`, by path without the query.
QList<TestHttpRequest> requestsTo(const FakeCloud &cloud, const QString &path)
{
    QList<TestHttpRequest> found;
    // The cloud's order is kept. Tests compare the size with 1 before they call first(): a failed
    // QCOMPARE leaves the test function, so first() does not run on an empty list.
    for (const TestHttpRequest &request : cloud.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

// The Authorization value expected of a request made with this member's token. The member must not
// be null.
QByteArray bearer(const FakeCloud::Account *member)
{
    return "Bearer " + member->token.toLatin1();
}

// The Qobuz login the streamer holds; the start-up reads it into the app.
void streamerHoldsQobuz(FakeStreamer &streamer)
{
    // The user item sits under QOBUZ_LoginUserItem inside the qobuz session. Call this before
    // run(), or start-up finds no login to read.
    const QobuzUser user{.authToken = u"qobuz-token"_s, .userId = u"42"_s};
    streamer.state().serviceSessions.insert(
        u"qobuz"_s, Json{{"QOBUZ_LoginUserItem", user.toLoginUserItem()}});
}

} // namespace service_cloud_hooks_test_detail

using namespace service_cloud_hooks_test_detail;

// What the root hands the streaming services' content sources to reach the maker's cloud:
// feed entries, cloud playlists and albums, and the cloud's own view-all lists, each read with
// the signed-in member's cloud token.
class ServiceCloudHooksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tag serves twice: it picks the repository and is the type of the first seeded track.
    void aFeedTrackEntryReadsItsTracksWithTheMemberToken_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("tidal") << u"TIDAL"_s;
        QTest::newRow("apple music") << u"APPLE_MUSIC"_s;
        QTest::newRow("kugou") << u"KUGOU"_s;
        QTest::newRow("qobuz") << u"QOBUZ"_s;
    }

    void aFeedTrackEntryReadsItsTracksWithTheMemberToken()
    {
        QFETCH(QString, source);
        WiredRig w;
        QVERIFY(w.started);
        // The key 77 is the id the entry below carries. The tracks differ in type to tell the
        // kinds apart: the service's own tag gives a track, YOUTUBE gives a video.
        w.cloud.feedTracks()["77"]
            = Json::array({Json{{"id", 5001}, {"title", "Morning"}, {"type", toStd(source)}},
                Json{{"id", 5002}, {"title", "Clip"}, {"type", "YOUTUBE"}}});
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));
        ContentRepository *repository = w.root().contentRepositoryFor(source);
        QVERIFY(repository);

        const ContentItem entry{.kind = ContentItemKind::track,
            .id = u"77"_s,
            .title = u"Shared with you"_s,
            .raw = Json{{"dataType", "TRACK"}, {"id", 77}}};
        // waitFor runs a nested event loop until the coroutine ends, so network replies are still
        // handled while the test waits here.
        const ContentPage page = QCoro::waitFor(repository->detailItemsPage(entry, 30, 0));

        QCOMPARE(titlesOf(page.items), (QStringList{u"Morning"_s, u"Clip"_s}));
        QCOMPARE(page.items.at(0).kind, ContentItemKind::track);
        QCOMPARE(page.items.at(1).kind, ContentItemKind::video);
        QCOMPARE(page.total, std::optional(2));
        const QList<TestHttpRequest> reads = requestsTo(w.cloud, u"/v1/member/track/77"_s);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().header("Authorization"), bearer(w.mina));
    }

    // The streamer's video library reads a feed entry's tracks from the cloud too, with the
    // token the streamer's connection holds.
    void theDeviceVideoLibraryReadsAFeedEntryFromTheCloud()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.cloud.feedTracks()["77"] = Json::array({Json{{"id", 5001}, {"title", "Morning"}}});
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));
        // Read after start-up, once the connection has its token. The expected header is built
        // from this value and not from the member's account, which ties the request to the
        // connection.
        const std::optional<QString> token = w.root().connectionGetter()().orviaToken;
        QVERIFY(token && !token->isEmpty());
        ContentRepository *videos = w.root().contentRepositoryFor(u"VIDEO"_s);
        QVERIFY(videos);

        const ContentItem entry{.kind = ContentItemKind::track,
            .id = u"77"_s,
            .raw = Json{{"dataType", "TRACK"}, {"id", 77}}};
        (void)QCoro::waitFor(videos->detailItemsPage(entry, 30, 0));

        const QList<TestHttpRequest> reads = requestsTo(w.cloud, u"/v1/member/track/77"_s);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().header("Authorization"), "Bearer " + token->toLatin1());
    }

    // The cloud does hold a track for the entry's id, so the empty page cannot come from an empty
    // feed. The read still completes, with a total of 0 rather than no total.
    void aSignedOutAppAsksTheCloudNothingForAFeedEntry()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.cloud.feedTracks()["77"] = Json::array({Json{{"id", 5001}, {"title", "Morning"}}});
        QVERIFY(w.run(Holder::Nobody));

        const ContentItem entry{
            .kind = ContentItemKind::track, .id = u"77"_s, .raw = Json{{"dataType", "TRACK"}}};
        const ContentPage page
            = QCoro::waitFor(w.root().kugouSource().detailItemsPage(entry, 30, 0));

        QCOMPARE(page, (ContentPage{.items = {}, .total = 0}));
        QVERIFY(requestsTo(w.cloud, u"/v1/member/track/77"_s).isEmpty());
    }

    void qobuzOrviaPathsAnswerTheCloudsPlaylists()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.cloud.publicPlaylists() = Json::array(
            {Json{{"id", 9}, {"title", "Cloud picks"}, {"type", "QOBUZ"}, {"trackCount", 3}}});
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));
        ContentRepository &qobuz = *w.root().contentRepositoryFor(u"QOBUZ"_s);

        // The last part of the path, QOBUZ, is also the mediaTypes value the request must carry.
        const QList<ContentItem> items = QCoro::waitFor(qobuz.viewAll(
            ContentViewAll{.path = u"orvia|on_playlist|QOBUZ"_s, .type = u"PLAYLIST"_s}, 20, 0));

        QCOMPARE(titlesOf(items), QStringList{u"Cloud picks"_s});
        const QList<TestHttpRequest> reads = requestsTo(w.cloud, u"/v1/member/playlist/all"_s);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().query.queryItemValue(u"mediaTypes"_s), u"QOBUZ"_s);
        QCOMPARE(reads.first().header("Authorization"), bearer(w.mina));
    }

    void aQobuzCloudPlaylistPagesThroughTheCloud()
    {
        WiredRig w;
        QVERIFY(w.started);
        streamerHoldsQobuz(w.streamer);
        Json tracks = Json::array();
        for (int n = 1; n <= 3; ++n)
            tracks.push_back(
                Json{{"id", 7000 + n}, {"title", "Track " + std::to_string(n)}, {"type", "QOBUZ"}});
        w.cloud.playlists().push_back(Json{{"id", 9}, {"title", "Mine"}, {"type", "QOBUZ"},
            {"isOrvia", true}, {"tracks", tracks}});
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));
        // The Qobuz login is waited for separately, so that the read below happens with a Qobuz
        // user signed in.
        QVERIFY(w.until([&] { return w.root().qobuzLogin().currentUser().has_value(); }));

        const ContentItem playlist{.kind = ContentItemKind::playlist,
            .id = u"9"_s,
            .title = u"Mine"_s,
            .raw = Json{{"id", 9}, {"isOrvia", true}, {"type", "QOBUZ"}}};
        // Limit 2 and offset 2 become the cloud's page 2 / 2 = 1 of size 2. Page 0 holds Track 1
        // and Track 2, so Track 3 is left for this one, while the total stays 3.
        const ContentPage second = QCoro::waitFor(
            w.root().contentRepositoryFor(u"QOBUZ"_s)->detailItemsPage(playlist, 2, 2));

        QCOMPARE(titlesOf(second.items), QStringList{u"Track 3"_s});
        QCOMPARE(second.total, std::optional(3));
        const QList<TestHttpRequest> reads = requestsTo(w.cloud, u"/v1/member/playlist/9"_s);
        QCOMPARE(reads.size(), 1);
        const QUrlQuery &query = reads.first().query;
        QCOMPARE(query.queryItemValue(u"page"_s), u"1"_s);
        QCOMPARE(query.queryItemValue(u"size"_s), u"2"_s);
        QCOMPARE(query.queryItemValue(u"mediaTypes"_s), u"QOBUZ"_s);
        QCOMPARE(query.queryItemValue(u"sortType"_s), u"DESC"_s);
        // The playlist's own isOrvia is true, yet the request says false, since it carries media
        // types.
        QCOMPARE(query.queryItemValue(u"isOrvia"_s), u"false"_s);
        QCOMPARE(reads.first().header("Authorization"), bearer(w.mina));
    }

    // Limit 2 cuts the three seeded tracks to Intro and Encore. The total is the album's
    // trackCount of 12, not the 3 tracks in the record or the 2 returned, so a caller can tell
    // that more exist.
    void aMemberAlbumGivesItsFirstTracksAndItsTrackCount()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.cloud.memberAlbums()["31"] = Json{{"id", 31}, {"title", "Live"}, {"trackCount", 12},
            {"tracks",
                Json::array({Json{{"id", 3101}, {"title", "Intro"}},
                    Json{{"id", 3102}, {"title", "Encore"}},
                    Json{{"id", 3103}, {"title", "Outro"}}})}};
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));

        // The item's id and its raw id differ: the request must go to 31, the raw one, and not to
        // q-31.
        const ContentItem album{
            .kind = ContentItemKind::album, .id = u"q-31"_s, .raw = Json{{"id", "31"}}};
        const ContentPage page = QCoro::waitFor(cloud_source_reads::memberAlbumTracksPage(
            &w.root().services().orviaPlaylist, album, 2, w.mina->token, u"QOBUZ"_s));

        QCOMPARE(titlesOf(page.items), (QStringList{u"Intro"_s, u"Encore"_s}));
        // The seeded tracks name no source, so this value comes from the QOBUZ argument. With a
        // default, value() yields an empty string for a missing key, and the comparison fails
        // instead of an exception being thrown.
        QCOMPARE(page.items.first().raw.value("source", std::string()), std::string("QOBUZ"));
        QCOMPARE(page.total, std::optional(12));
        const QList<TestHttpRequest> reads = requestsTo(w.cloud, u"/v1/member/album/31"_s);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().query.queryItemValue(u"page"_s), u"0"_s);
        QCOMPARE(reads.first().header("Authorization"), bearer(w.mina));
    }

    // With media types (the Tidal, Qobuz and Bugs pages) the cloud copy is not asked for;
    // without them the request carries neither.
    void aCloudPlaylistPageSendsTheMediaTypesOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("mediaTypes");
        QTest::addColumn<QString>("isOrvia");
        QTest::newRow("bugs") << u"BUGS"_s << u"false"_s;
        // Null strings stand for parameters that must be absent from the request.
        QTest::newRow("none") << QString() << QString();
    }

    // Calls the read directly, without a repository, so that the media types can be left out. The
    // source is BUGS in both rows, so a difference between the requests comes from the media types
    // alone.
    void aCloudPlaylistPageSendsTheMediaTypesOnlyWhenGiven()
    {
        QFETCH(QString, mediaTypes);
        QFETCH(QString, isOrvia);
        WiredRig w;
        QVERIFY(w.started);
        w.cloud.playlists().push_back(Json{{"id", 9}, {"title", "Mine"},
            {"tracks", Json::array({Json{{"id", 7001}, {"title", "One"}}})}});
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));

        const ContentPage page = QCoro::waitFor(
            cloud_source_reads::playlistTracksPage(&w.root().services().orviaPlaylist,
                {.playlist = ContentItem{.kind = ContentItemKind::playlist, .id = u"9"_s},
                    .limit = 100,
                    .offset = 0,
                    .mediaTypes = mediaTypes,
                    .source = u"BUGS"_s,
                    .token = w.mina->token}));

        QCOMPARE(titlesOf(page.items), QStringList{u"One"_s});
        QCOMPARE(page.total, std::optional(1));
        const QList<TestHttpRequest> reads = requestsTo(w.cloud, u"/v1/member/playlist/9"_s);
        QCOMPARE(reads.size(), 1);
        const QUrlQuery &query = reads.first().query;
        // queryItemValue returns an empty string for a name the query lacks, and QString compares
        // null and empty as equal, so the null strings of the "none" row match.
        QCOMPARE(query.queryItemValue(u"mediaTypes"_s), mediaTypes);
        QCOMPARE(query.queryItemValue(u"isOrvia"_s), isOrvia);
        // No sort type is passed in, so none goes out, unlike the Qobuz repository's paged read,
        // which sends DESC.
        QCOMPARE(query.hasQueryItem(u"sortType"_s), false);
    }
};

} // namespace orvia::test

using orvia::test::ServiceCloudHooksTest;
ORVIA_TEST(ServiceCloudHooksTest)
#include "service_cloud_hooks_test.moc"
