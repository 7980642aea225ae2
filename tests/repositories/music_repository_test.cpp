/*
 * Runs MusicRepository against a fake streamer on local HTTP servers and checks both directions:
 * the requests it sends and the records or errors it hands back. Each test builds its own rig,
 * takes the base address from it and drives one asynchronous read at a time to its end with run().
 * A test that needs an unusual answer replaces a route on the fake before it reads. The failure
 * table stores whole reads as values, so the small helpers at the top first bring reads of
 * different record types down to one common outcome.
 */
#include "dio_services_rig.h"
#include "repositories/music_repository.h"
#include "services/http/http_exceptions.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_repository_detail {

// One read of the repository, reduced to what every row of a failure table compares: the
// error it reported (absent on success) and whether it threw the unauthorised exception.
struct ReadOutcome
{
    // Empty after a success, but also when the run left no value at all, so it has to be read
    // together with the two flags below.
    std::optional<ErrorValue> error;
    // Kept apart from the error so that the table can reject a result that carries data and an
    // error at once.
    bool hadData = false;
    bool unauthorised = false;
};

using MusicRead = std::function<ReadOutcome(const MusicRepository &, const QString &base)>;

// Drops the record type T, which is what lets albums, genres, tracks and scanner reads share one
// function type. When the run left no value, only the exception flag can be set.
template<class T>
ReadOutcome outcomeOf(streamer_test_support::Outcome<ResultValue<T>> outcome)
{
    ReadOutcome read;
    // The type of outcome depends on T, so the template keyword is needed for the angle bracket to
    // be parsed as a template argument list.
    read.unauthorised = bool(outcome.template errorAs<UnauthorisedException>());
    if (outcome.value) {
        read.error = outcome.value->error;
        read.hadData = outcome.value->data.has_value();
    }
    return read;
}

// Wraps a repository call as a MusicRead that starts it, runs it to its end and reduces the
// result. The callable is captured by value because the wrapper lives on in the test table after
// the lambda passed in is gone. The repository and base are used by reference only while the
// wrapper is being called.
template<class F>
MusicRead reading(F f)
{
    return [f](const MusicRepository &repository, const QString &base) {
        return outcomeOf(streamer_test_support::run(f(repository, base)));
    };
}

} // namespace orvia::test::music_repository_detail

// The macro specialises a template of the global namespace, so it stands outside both namespaces
// and spells the type in full. QTest needs the metatype to hold a MusicRead in a table column.
Q_DECLARE_METATYPE(orvia::test::music_repository_detail::MusicRead)

namespace orvia::test {

using namespace streamer_test_support;
using music_repository_detail::MusicRead;
using music_repository_detail::reading;

// The music database through the repository, against the fake streamer's small library.
class MusicRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reads albums in two pages of two, then the other lists, and checks the paging figures along
    // with the items.
    void pagesCarryTheStreamersPagingNumbers()
    {
        StreamerRig rig;
        QVERIFY(rig.started);
        const MusicRepository repository(rig.services.orviaMusic);
        const QString base = rig.fake.musicBase();

        const auto first = run(repository.fetchAlbumsPage(
            base, Json{{"sort", "title"}, {"first_item_idx", 0}, {"max_item_count", 2}}));
        // A failed QVERIFY leaves the test function, so the dereferences below are reached only
        // when there is data.
        QVERIFY(first.value && first.value->data && !first.value->error);
        const AlbumsResponse &albums = *first.value->data;
        QCOMPARE(albums.albums->size(), 2);
        QCOMPARE(albums.albums->first().album, u"Amber"_s);
        // Indexes count from 0 and the last one is inclusive: items 0 and 1 of 3 were sent, so an
        // album remains and eof is 0.
        QCOMPARE(albums.paging,
            (MusicDbPaging{.eof = 0,
                .totalItemCount = 3,
                .reqFirstItemIdx = 0,
                .reqLastItemIdx = 1,
                .lastItemIdx = 1,
                .reqMaxItemCount = 2}));
        // The query map reaches the streamer as it was given.
        const QUrlQuery sent = rig.received(u"/v1/albums"_s).request.query;
        QCOMPARE(sent.queryItemValue(u"sort"_s), u"title"_s);
        QCOMPARE(sent.queryItemValue(u"first_item_idx"_s), u"0"_s);
        QCOMPARE(sent.queryItemValue(u"max_item_count"_s), u"2"_s);

        // The second page starts at 2 with room for two, but only the third album is left: one
        // item, last index 2 and eof 1.
        const auto rest = run(repository.fetchAlbumsPage(
            base, Json{{"sort", "title"}, {"first_item_idx", 2}, {"max_item_count", 2}}));
        QCOMPARE(rest.value->data->albums->size(), 1);
        QCOMPARE(rest.value->data->paging.eof, 1);
        QCOMPARE(rest.value->data->paging.lastItemIdx, 2);

        // For the count only the total is looked at, not how many tracks came along.
        const auto count = run(
            repository.fetchTracks(base, Json{{"option", "count"}, {"max_item_count", 10000}}));
        QCOMPARE(count.value->data->paging.totalItemCount, 9);

        // One artist per page leaves others unread, so the end mark has to stay 0.
        const auto artists = run(repository.fetchArtistsPage(base, Json{{"max_item_count", 1}}));
        QCOMPARE(artists.value->data->artists->size(), 1);
        QCOMPARE(artists.value->data->paging.eof, 0);

        const auto composers = run(repository.fetchComposers(base, Json::object()));
        QCOMPARE(composers.value->data->composers->first().composer, std::optional(u"Mira Sol"_s));
        QCOMPARE(rig.received(u"/v1/composers"_s).request.method, QByteArray("GET"));

        // Genres and videos carry only the end mark and the total.
        const auto genres = run(repository.fetchGenres(base, Json::object()));
        // Two genres came and the total is two, so the end mark is 1; the videos below show the
        // opposite case, one of two with eof 0.
        QCOMPARE(genres.value->data->genres->size(), 2);
        QCOMPARE(genres.value->data->eof, 1);
        QCOMPARE(genres.value->data->totalItemCount, 2);

        const auto videos = run(repository.fetchVideosPage(base, Json{{"max_item_count", 1}}));
        QCOMPARE(videos.value->data->videos->size(), 1);
        QCOMPARE(videos.value->data->eof, 0);
        QCOMPARE(videos.value->data->totalItemCount, 2);

        const auto videoAlbums = run(repository.fetchVideoAlbumsPage(base, Json::object()));
        QVERIFY(videoAlbums.value && videoAlbums.value->data && !videoAlbums.value->error);
        QCOMPARE(rig.received(u"/v1/video_albums"_s).request.method, QByteArray("GET"));

        const auto scanner = run(repository.fetchScanner(base));
        QCOMPARE(scanner.value->data->status->first().dir, u"ALL"_s);
        // The scanner reports its counts as text, so the nine tracks counted above are compared
        // with a string here.
        QCOMPARE(scanner.value->data->status->first().audios, u"9"_s);
    }

    // Look-ups by id are POST requests with the ids in a JSON body, and their replies may hold the
    // items under a short key instead of the usual list name.
    void lookUpsByIdReadTheCompactLists()
    {
        StreamerRig rig;
        QVERIFY(rig.started);
        const MusicRepository repository(rig.services.orviaMusic);
        const QString base = rig.fake.musicBase();

        // Audio tracks are looked up by the same call as video tracks.
        const auto tracks = run(repository.fetchVideoTracksByIds(base, {u"202"_s, u"0"_s}));
        // The ids go out as strings in the order given, and "0" is sent like any other id instead
        // of being dropped as empty.
        QCOMPARE(toJsonText(rig.receivedJson(u"/v1/tracks"_s)),
            toJsonText(*parseJson(sq("{'#trl':['202','0']}"))));
        QCOMPARE(rig.received(u"/v1/tracks"_s).request.method, QByteArray("POST"));
        QCOMPARE(tracks.value->data->tracks->size(), 2);

        // The streamer answers the album look-up under "#aml" only.
        const auto albums = run(repository.fetchAlbumsByIds(base, {u"2"_s}));
        QCOMPARE(toJsonText(rig.receivedJson(u"/v1/albums"_s)),
            toJsonText(*parseJson(sq("{'#aml':['2']}"))));
        QCOMPARE(albums.value->data->albums->size(), 1);
        QCOMPARE(albums.value->data->albums->first().album, u"Coastlines"_s);

        const auto artists = run(repository.fetchArtistsByIds(base, {u"a2"_s}));
        QCOMPARE(artists.value->data->artists->first().artist, u"The Harbour Band"_s);

        // An answer that has its own list keeps it and ignores the compact one.
        rig.fake.route(streamer_port::MusicDatabase, "POST", u"/v1/albums"_s,
            TestHttpServer::json(200,
                *parseJson(sq("{'albums':[{'#abi':'7','#abm':'Kept'}],"
                              "'#aml':[{'#abi':'8','#abm':'Ignored'}]}"))));
        // The routed reply holds album 7 under the full key and album 8 under the compact one. A
        // size of 1 shows that the two lists are not merged, and the title shows which of them
        // won.
        const auto both = run(repository.fetchAlbumsByIds(base, {u"7"_s}));
        QCOMPARE(both.value->data->albums->size(), 1);
        QCOMPARE(both.value->data->albums->first().album, u"Kept"_s);
    }

    // These reads take no query from the caller, so the test pins the parameters the repository
    // fills in by itself.
    void fixedListsAskWhatTheyAlwaysAsk()
    {
        StreamerRig rig;
        QVERIFY(rig.started);
        const MusicRepository repository(rig.services.orviaMusic);
        const QString base = rig.fake.musicBase();

        // Whatever page was loaded before, the recent list is the first 100, newest first.
        (void)run(repository.fetchAlbumsPage(base, Json{{"first_item_idx", 50}}));
        const auto recent = run(repository.fetchRecentAlbums(base));
        // Amber also comes first in title order, so this line alone does not prove the sorting;
        // the query checks that follow do.
        QCOMPARE(recent.value->data->albums->first().album, u"Amber"_s);
        const QUrlQuery asked = rig.received(u"/v1/albums"_s).request.query;
        QCOMPARE(asked.queryItemValue(u"sort"_s), u"date_added"_s);
        QCOMPARE(asked.queryItemValue(u"order"_s), u"desc"_s);
        // The read before asked for index 50, so finding 0 here shows that nothing is carried over
        // from it.
        QCOMPARE(asked.queryItemValue(u"first_item_idx"_s), u"0"_s);
        QCOMPARE(asked.queryItemValue(u"max_item_count"_s), u"100"_s);

        // Clears the album requests made so far, so that positions 0 and 1 below belong to the
        // picks.
        rig.fake.clearRequests();
        const auto picks = run(repository.fetchRecommendedArtists(base));
        QVERIFY(picks.value && picks.value->data && !picks.value->error);
        const QList<FakeStreamerRequest> &sent = rig.fake.requests();
        // One call makes exactly two requests, and their order is part of the check: first the
        // reshuffle of the artist pool, then the read of the artists.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).request.method, QByteArray("POST"));
        QCOMPARE(sent.at(0).request.path, u"/v1/random"_s);
        QCOMPARE(sent.at(0).request.query.queryItemValue(u"type"_s), u"artist"_s);
        QCOMPARE(sent.at(1).request.path, u"/v1/artists"_s);
        QCOMPARE(sent.at(1).request.query.queryItemValue(u"sort"_s), u"random"_s);
        QCOMPARE(sent.at(1).request.query.queryItemValue(u"max_item_count"_s), u"20"_s);

        // A reshuffle the streamer refuses still lets the picks through.
        rig.fake.route(streamer_port::MusicDatabase, "POST", u"/v1/random"_s,
            TestHttpServer::reply(500, "scanner busy"));
        const auto stale = run(repository.fetchRecommendedArtists(base));
        QVERIFY(stale.value && stale.value->data && !stale.value->error);
        // Two artists come back although 20 were asked for: the number is an upper limit, not a
        // promise.
        QCOMPARE(stale.value->data->artists->size(), 2);
    }

    // A refresh has no result to inspect, so failed() is the whole verdict: it must stay false
    // after a success, an error status and a refused connection.
    void refreshingThePoolNeverFails()
    {
        StreamerRig rig;
        QVERIFY(rig.started);
        const MusicRepository repository(rig.services.orviaMusic);

        const auto done = run(repository.refreshRandomPool(rig.fake.musicBase(), u"track"_s));
        QVERIFY(!done.failed());
        const FakeStreamerRequest sent = rig.received(u"/v1/random"_s);
        QCOMPARE(sent.request.method, QByteArray("POST"));
        QCOMPARE(sent.request.query.queryItemValue(u"type"_s), u"track"_s);
        // The kind of pool travels in the query alone; the POST has an empty body.
        QVERIFY(sent.request.body.isEmpty());
        QCOMPARE(rig.fake.state().randomRefreshes.value(u"track"_s), 1);

        rig.fake.route(
            streamer_port::MusicDatabase, "POST", u"/v1/random"_s, TestHttpServer::reply(503));
        QVERIFY(!run(repository.refreshRandomPool(rig.fake.musicBase(), u"album"_s)).failed());
        // Here no HTTP answer arrives at all, which is a different path from the 503 before it.
        QVERIFY(!run(repository.refreshRandomPool(refusedBase(8000), u"album"_s)).failed());
    }

    // Each row names a read, the route it will hit, the answer to plant there and the outcome
    // expected. Method and path must be those the read really uses, or it will not meet the
    // planted answer.
    void failuresBecomeOneErrorValue_data()
    {
        // Values in a row are matched to columns by position, so a new column needs a value at the
        // same place in every row. The test fetches them by name and exact type.
        QTest::addColumn<MusicRead>("read");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("errorStatus");
        // An empty text means that the wording is not pinned; the test then asks only for some
        // message.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("unauthorised");

        // The lambdas return results of different record types; reading() hides that, so they all
        // fit the same column.
        const MusicRead albums = reading([](const MusicRepository &r, const QString &base) {
            return r.fetchAlbumsPage(base, Json::object());
        });
        const MusicRead genres = reading([](const MusicRepository &r, const QString &base) {
            return r.fetchGenres(base, Json::object());
        });
        const MusicRead byIds = reading([](const MusicRepository &r, const QString &base) {
            return r.fetchVideoTracksByIds(base, {u"1"_s});
        });
        const MusicRead scanner = reading(
            [](const MusicRepository &r, const QString &base) { return r.fetchScanner(base); });
        const MusicRead recent = reading([](const MusicRepository &r, const QString &base) {
            return r.fetchRecentAlbums(base);
        });

        // An error page that is no record keeps its status; the message is the reader's.
        QTest::addRow("404 with a text page")
            << albums << u"/v1/albums"_s << QByteArray("GET") << 404 << QByteArray("no route")
            << QByteArray("text/plain") << 404 << QString() << false;
        QTest::addRow("500 of the look-up by id")
            << byIds << u"/v1/tracks"_s << QByteArray("POST") << 500
            << QByteArray("database locked") << QByteArray("text/plain") << 500 << QString()
            << false;
        // The body is empty, yet the error must still have a message, so it cannot simply be the
        // body text.
        QTest::addRow("503 while the scanner restarts")
            << scanner << u"/v1/scanner"_s << QByteArray("GET") << 503 << QByteArray()
            << QByteArray("text/plain") << 503 << QString() << false;
        // A JSON error body that still reads as the record is reported by its text form, with
        // the answer's status.
        QTest::addRow("400 with a JSON object")
            << genres << u"/v1/genres"_s << QByteArray("GET") << 400 << QByteArray(R"({"eof":1})")
            << QByteArray("application/json") << 400 << QString() << false;
        // A 2xx answer that is not the record is no empty page.
        QTest::addRow("200 with a list")
            << recent << u"/v1/albums"_s << QByteArray("GET") << 200 << QByteArray("[1,2]")
            << QByteArray("application/json") << 200 << u"load_failed"_s << false;
        // The 0 and the empty message only fill their columns: the test returns before it compares
        // them for an unauthorised row.
        QTest::addRow("401 leaves as the unauthorised exception")
            << albums << u"/v1/albums"_s << QByteArray("GET") << 401 << QByteArray("expired")
            << QByteArray("text/plain") << 0 << QString() << true;
    }

    void failuresBecomeOneErrorValue()
    {
        QFETCH(MusicRead, read);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, errorStatus);
        QFETCH(QString, message);
        QFETCH(bool, unauthorised);
        StreamerRig rig;
        QVERIFY(rig.started);
        const MusicRepository repository(rig.services.orviaMusic);
        // The route has to be in place before the read below, which runs to its end within that
        // one call.
        rig.fake.route(streamer_port::MusicDatabase, method, path,
            TestHttpServer::reply(status, body, contentType));

        const auto outcome = read(repository, rig.fake.musicBase());
        QCOMPARE(outcome.unauthorised, unauthorised);
        // A read that threw has no ErrorValue, so the checks that follow apply only to failures
        // returned as results.
        if (unauthorised)
            return;
        QVERIFY(!outcome.hadData);
        QVERIFY(outcome.error);
        // The HTTP status is kept even when it is a success code: the "200 with a list" row
        // expects an error with status 200.
        QCOMPARE(outcome.error->statusCode, errorStatus);
        QVERIFY(!outcome.error->message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(outcome.error->message, message);
    }

    // With no HTTP answer the read still returns a result instead of throwing: no data, status 0
    // and a message that is not empty.
    void anUnreachableDatabaseFailsWithoutStatus()
    {
        StreamerRig rig;
        const MusicRepository repository(rig.services.orviaMusic);
        const auto refused = run(repository.fetchTracks(refusedBase(8000), Json::object()));
        QVERIFY(!refused.failed());
        QVERIFY(!refused.value->data);
        QCOMPARE(refused.value->error->statusCode, 0);
        QVERIFY(!refused.value->error->message.isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::MusicRepositoryTest;
// The using line above lets the macro take the bare class name. The .moc include after it is
// needed because a Q_OBJECT class is defined in a .cpp file.
ORVIA_TEST(MusicRepositoryTest)
#include "music_repository_test.moc"
