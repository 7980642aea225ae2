/*
 * Runs the Apple Music source against a test server and checks both what a call gives back and
 * which requests it sent. A test makes a rig, signs in where the call needs a member, sets answers
 * or fills the catalogue, runs the call and then reads the requests the server recorded. The rig
 * is made anew in each test, so no answer or request carries over. Answers have to be set before
 * the call that reads them, and requests made while preparing are cleared where the number of
 * requests counts.
 */
#include "apple_music_rig.h"
#include "test_registry.h"

#include "core/lenient_json.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace apple_music_rig;

namespace {
namespace ORVIA_UNIT {

const QString SearchPath = u"/v1/catalog/kr/search"_s;

// Lists the `limit` of the requests whose path ends in "/search", in recorded order, so a test
// sees how a page was split into batches. Requests to other paths are passed over, and a search
// without a numeric limit would read as 0.
QList<int> searchLimits(const AppleRig &r)
{
    QList<int> limits;
    for (const TestHttpRequest &request : r.apple.requests()) {
        if (request.path.endsWith(u"/search"_s))
            limits.append(request.query.queryItemValue(u"limit"_s).toInt());
    }
    return limits;
}

QStringList titlesOf(const QList<ContentItem> &items)
{
    QStringList titles;
    for (const ContentItem &item : items)
        titles.append(item.title);
    return titles;
}

// The id doubles as the title, and `type` goes into the raw record, which is how a library song is
// told from a catalogue one here. The raw `source` does not reach the tracks sent for a new
// playlist: the bodies compared there hold only favCnt, id and type.
ContentItem song(const QString &id, const char *type = "songs")
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = id,
        .title = id,
        .raw = Json{{"type", type}, {"source", "APPLE_MUSIC"}}};
}

} // namespace ORVIA_UNIT
} // namespace

class AppleMusicActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A `total` of -1 stands for no total at all. While more results follow, the total is one past
    // what was read, offset + count + 1; once they end, it is the true number.
    void searchGathersItsPageInBatches_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("limits");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        const int track = int(ContentItemKind::track);
        // One request asks for 25 at most, so 60 becomes 25 + 25 + 10, and with 100 found the
        // total is 0 + 60 + 1 = 61.
        QTest::addRow("full batches while more follow")
            << 100 << track << 60 << 0 << QList<int>{25, 25, 10} << 60 << 61;
        QTest::addRow("from an offset")
            << 100 << track << 30 << 20 << QList<int>{25, 5} << 30 << 51;
        // The second batch brings 5 of the 25 asked for, so the 10 still missing from the page are
        // not requested.
        QTest::addRow("a short batch ends the page")
            << 30 << track << 60 << 0 << QList<int>{25, 25} << 30 << 30;
        // A page that ends exactly with the last result announces no more: the total is 25, not
        // 26.
        QTest::addRow("exactly what is there")
            << 25 << track << 25 << 0 << QList<int>{25} << 25 << 25;
        QTest::addRow("nothing found") << 0 << track << 20 << 0 << QList<int>{20} << 0 << 0;
        QTest::addRow("videos are not searched")
            << 100 << int(ContentItemKind::video) << 20 << 0 << QList<int>() << 0 << -1;
        QTest::addRow("categories are not searched")
            << 100 << int(ContentItemKind::category) << 20 << 0 << QList<int>() << 0 << -1;
    }

    void searchGathersItsPageInBatches()
    {
        QFETCH(int, found);
        QFETCH(int, kind);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QList<int>, limits);
        QFETCH(int, count);
        QFETCH(int, total);
        AppleRig r;
        // QVERIFY and QCOMPARE return from the test when they fail, so the lines below can rely on
        // a running server.
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addSearchResults(u"songs"_s, found);
        const auto page = run(r.source.search(u"ann"_s, ContentItemKind(kind), limit, offset));
        QVERIFY(page.value);
        QCOMPARE(ORVIA_UNIT::searchLimits(r), limits);
        QCOMPARE(page.value->items.size(), count);
        QCOMPARE(page.value->total, total < 0 ? std::nullopt : std::optional(total));
        // The server numbers its results from 1, so offset 20 must open with "songs-21". This
        // catches a page of the right size taken from the wrong place.
        if (count > 0)
            QCOMPARE(page.value->items.front().id, u"songs-"_s + QString::number(offset + 1));
    }

    // A missing login is not an error for a search: the page is there, but empty and without a
    // total.
    void searchWithoutALoginSendsNothing()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.apple.addSearchResults(u"songs"_s, 10);
        const auto page = run(r.source.search(u"ann"_s, ContentItemKind::track));
        QVERIFY(page.value->items.isEmpty());
        QCOMPARE(page.value->total, std::nullopt);
        QVERIFY(r.apple.requests().isEmpty());
    }

    // Nobody is signed in, yet the request goes out under the "kr" storefront. The first argument
    // is the search text; the second then filters the answer by title, trimmed and without regard
    // to case, so "Spri" keeps "Spring Days" and "OFFSPRING" and drops "Autumn".
    void albumsByTitleFallBackToTheKoreanStorefront()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.apple.answerJson("GET", ORVIA_UNIT::SearchPath, 200,
            js("{'results':{'albums':{'data':["
               "{'id':'1','type':'albums','attributes':{'name':'Spring Days'}},"
               "{'id':'2','type':'albums','attributes':{'name':'Autumn'}},"
               "{'id':'3','type':'albums','attributes':{'name':'OFFSPRING'}}]}}}"));
        const auto albums = run(r.source.searchAlbumsByTitle(u"ann spring"_s, u" Spri "_s));
        QVERIFY(albums.value);
        QCOMPARE(
            ORVIA_UNIT::titlesOf(*albums.value), (QStringList{u"Spring Days"_s, u"OFFSPRING"_s}));
        const auto asked = r.apple.lastRequest();
        QCOMPARE(asked->path, ORVIA_UNIT::SearchPath);
        QCOMPARE(asked->query.queryItemValue(u"types"_s), u"albums"_s);
        QCOMPARE(asked->query.queryItemValue(u"limit"_s), u"25"_s);
    }

    // The songs name albums 20, 10, 20 and none. The repeat and the song without an album fall
    // away, and 20 stays before 10 because its song came first, not because of its number.
    void albumsByIsrcAreDistinctInSongOrder()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addAlbum(u"20"_s, 1);
        r.apple.addAlbum(u"10"_s, 1);
        r.apple.answerJson("GET", u"/v1/catalog/kr/songs"_s, 200,
            js("{'data':[{'id':'s1','relationships':{'albums':{'data':[{'id':'20'}]}}},"
               "{'id':'s2','relationships':{'albums':{'data':[{'id':'10'}]}}},"
               "{'id':'s3','relationships':{'albums':{'data':[{'id':'20'}]}}},"
               "{'id':'s4'}]}"));
        const auto albums = run(r.source.albumsByIsrc(u"KRA000000001"_s));
        QVERIFY(albums.value);
        QStringList ids;
        for (const ContentItem &album : *albums.value)
            ids.append(album.id);
        QCOMPARE(ids, (QStringList{u"20"_s, u"10"_s}));
    }

    // Of the 256 tracks, 5 have an empty id and are dropped before the chunks are cut: the 251
    // left go out as 100 + 100 + 51. Cutting first would give smaller chunks with gaps in them.
    void newLibraryPlaylistTakesItsTracksInChunks()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        QList<ContentItem> tracks;
        for (int n = 1; n <= 250; ++n) {
            tracks.append(ORVIA_UNIT::song(QString::number(1000 + n)));
            if (n % 50 == 0)
                tracks.append(ORVIA_UNIT::song(QString()));
        }
        tracks.append(ORVIA_UNIT::song(u"i.own"_s, "library-songs"));
        const auto id = run(r.source.createLibraryPlaylist(u"Mine"_s, u"  "_s, tracks));
        QVERIFY(id.value);
        QCOMPARE(*id.value, u"p.new1"_s);
        QList<int> chunks;
        for (const TestHttpRequest &request : r.apple.requests()) {
            if (request.path.endsWith(u"/tracks"_s))
                chunks.append(int(request.json().value_or(Json())["data"].size()));
        }
        QCOMPARE(chunks, (QList<int>{100, 100, 51}));
        // Order must survive the chunks: index 249 is the 250th numbered song, 1250, and the
        // library song added last follows it with its own type.
        const Json added = r.apple.libraryPlaylistTracks(u"p.new1"_s);
        QCOMPARE(int(added.size()), 251);
        QVERIFY(added[0] == (Json{{"favCnt", 0}, {"id", "1001"}, {"type", "songs"}}));
        QCOMPARE(memberText(added[249], "id"), u"1250"_s);
        QVERIFY(added[250] == (Json{{"favCnt", 0}, {"id", "i.own"}, {"type", "library-songs"}}));
    }

    // The service accepts the playlist but names no id, so there is nothing to add tracks to. That
    // counts as a failure, and the creation is not sent a second time.
    void newLibraryPlaylistWithoutAnIdFails()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.answerJson("POST", u"/v1/me/library/playlists"_s, 201, js("{'data':[]}"));
        const auto id
            = run(r.source.createLibraryPlaylist(u"Mine"_s, QString(), {ORVIA_UNIT::song(u"1"_s)}));
        QCOMPARE(appErrorKey(id.error), u"CREATE_APPLE_MUSIC_PLAYLIST_FAILED"_s);
        QCOMPARE(r.appleRequestsTo(u"/v1/me/library/playlists"_s), 1);
    }

    // The album supports favourites, but only setting them. The refusal comes before a request is
    // made, and the same album can still be favourited afterwards.
    void unfavouritingIsRefusedAndSendsNothing()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        const ContentItem album = itemOf("{'id':'123','type':'albums'}");
        QVERIFY(r.source.favoriteSupportedFor(album));
        const auto removed = run(r.source.setFavorite(album, false));
        QCOMPARE(appErrorKey(removed.error), u"apple_music_unfavorite_unsupported"_s);
        QVERIFY(r.apple.requests().isEmpty());
        QVERIFY(!run(r.source.setFavorite(album, true)).failed());
        QVERIFY(r.apple.library().contains(u"albums:123"_s));
    }

    // The song has a library id and no catalogue id in its raw record. The call reports success
    // and leaves the server's library empty.
    void favouritingALibrarySongWithoutCatalogueIdSendsNothing()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        QVERIFY(
            !run(r.source.setFavorite(ORVIA_UNIT::song(u"i.x"_s, "library-songs"), true)).failed());
        QVERIFY(r.apple.library().isEmpty());
    }

    void artistNamesAreAskedTwentyFiveIdsARequest()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        // The token is fetched beforehand and its requests forgotten, so the counts below hold
        // only what the name look-ups send.
        r.apple.clearRequests();
        const auto none = run(r.source.artistNamesByIds({u" "_s, QString()}));
        QVERIFY(none.value->isEmpty());
        QVERIFY(r.apple.requests().isEmpty());

        // Both batches get this same answer. The name is trimmed, and an entry with a blank name
        // or without an id is left out, so one pair remains.
        r.apple.answerJson("GET", u"/v1/catalog/kr/artists"_s, 200,
            js("{'data':[{'id':'1','attributes':{'name':' Ann '}},"
               "{'id':'2','attributes':{'name':' '}},{'attributes':{'name':'Nobody'}}]}"));
        QStringList ids;
        for (int n = 1; n <= 30; ++n)
            ids.append(u" "_s + QString::number(n));
        const auto names = run(r.source.artistNamesByIds(ids));
        QCOMPARE(*names.value, (QHash<QString, QString>{{u"1"_s, u"Ann"_s}}));
        QList<int> sizes;
        for (const TestHttpRequest &request : r.apple.requests()) {
            // The ids travel as one comma-separated value. It is fully decoded first, since commas
            // sent percent-encoded would otherwise leave a single piece to count.
            sizes.append(
                int(request.query.queryItemValue(u"ids"_s, QUrl::FullyDecoded).split(u',').size()));
        }
        QCOMPARE(sizes, (QList<int>{25, 5}));
    }

    // The template's {w} and {h} both become 400. Artist 78 has no answer set but carries an image
    // of its own, and that image is what comes back.
    void artistImageFillsTheArtworkTemplate()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.answerJson("GET", u"/v1/catalog/kr/artists/77"_s, 200,
            js("{'data':[{'id':'77','type':'artists','attributes':{'name':'Ann',"
               "'artwork':{'url':'https://img.example/a/{w}x{h}bb.jpg'}}}]}"));
        ContentItem artist = itemOf("{'id':'77','type':'artists'}");
        const auto url = run(r.source.artistImage(artist));
        QCOMPARE(*url.value, std::optional(u"https://img.example/a/400x400bb.jpg"_s));
        artist.id = u"78"_s;
        artist.imageUrl = u"https://own.example/p.jpg"_s;
        QCOMPARE(*run(r.source.artistImage(artist)).value, artist.imageUrl);
    }
};

// The generated file included below is needed because a class with Q_OBJECT is defined in this
// source file and not in a header.
ORVIA_TEST(AppleMusicActionsTest)

} // namespace orvia::test

#include "apple_music_actions_test.moc"
