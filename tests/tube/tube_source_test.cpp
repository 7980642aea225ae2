/*
 * Checks the reading side of the tube source: lists, search, details, subscriptions, pictures and
 * share links. Static helpers are tested on plain JSON; the other tests set answers on the fake
 * cloud, video proxy or streamer, run one or more calls and compare both the result and the
 * request that was sent. A recurring subject is the total of a list whose length is not known: it
 * is the rows up to here plus one while more may follow. Another is which failures are thrown and
 * which are answered as empty. Video search keeps state between calls, so the order of steps in
 * its test matters.
 */
#include "test_registry.h"

#include "tube/tube_test_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tube_test_support;

namespace {
namespace ORVIA_UNIT {

const QString SearchPath = u"/newpipe/v1/search"_s;
const QString MorePath = u"/newpipe/v1/more"_s;

// A proxy search page of `ids` that names `next` as its next page (none when empty).
Json searchReply(const QStringList &ids, const QString &next, bool last = false)
{
    Json info = Json::array();
    for (const QString &id : ids)
        info.push_back(videoRecord(id));
    Json reply{{"info", std::move(info)}, {"last", last}};
    // The next page is named by an id and a link together; the source has to remember both and
    // send them back.
    if (!next.isEmpty()) {
        reply["nextPageId"] = next.toStdString();
        reply["nextPageUrl"] = "https://www.youtube.com/next";
    }
    return reply;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class TubeSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The page size is 12 and pages count from 0. With no count given, the total is page * 12 +
    // rows, plus one if more may follow: a full page 2 gives 24 + 12 + 1 = 37, a page of 11 gives
    // 24 + 11 = 35.
    void memberListTotals_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::newRow("full page, nothing said: one more") << sq("{}") << 12 << 2 << 37;
        QTest::newRow("short page ends the list") << sq("{}") << 11 << 2 << 35;
        QTest::newRow("the cloud's count") << sq("{'totalCount': 40}") << 12 << 0 << 40;
        // A fraction is cut off, not rounded: 15.7 gives 15.
        QTest::newRow("the total's whole part") << sq("{'total': 15.7}") << 12 << 0 << 15;
        // A zero beside 12 rows would end the list at once, so it is passed over and the estimate
        // 0 + 12 + 1 = 13 is used. A count given as text is passed over in the same way.
        QTest::newRow("a zero count is not a total") << sq("{'totalCount': 0}") << 12 << 0 << 13;
        QTest::newRow("a text count is not a total") << sq("{'totalCount': '40'}") << 12 << 0 << 13;
        // `last` settles what the rows cannot: a full page 1 ends at 12 + 12 = 24 when it is set,
        // as true or as 1, and gives 25 when it is false.
        QTest::newRow("last true") << sq("{'last': true}") << 12 << 1 << 24;
        QTest::newRow("last 1") << sq("{'last': 1}") << 12 << 1 << 24;
        QTest::newRow("last false") << sq("{'last': false}") << 12 << 1 << 25;
    }
    void memberListTotals()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(int, total);
        QCOMPARE(
            TubeSource::collectionTotal(Json::parse(reply.toStdString()), count, 12, page), total);
    }

    // The cloud is asked by page and not by offset, with page = offset / limit cut to a whole
    // number: 24 / 12 = 2, and 5 / 10 = 0. An empty `cloudPath` marks the rows that must send
    // nothing.
    void viewAllPathsAskTheirList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("cloudPath");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("items");
        QTest::newRow("favourites")
            << u"my/favorites"_s << 12 << 24 << u"/v1/member/track/favorite"_s << u"2"_s << 2;
        QTest::newRow("playlists")
            << u"my/playlists"_s << 10 << 5 << u"/v1/member/playlist"_s << u"0"_s << 1;
        QTest::newRow("unknown path") << u"my/other"_s << 10 << 0 << QString() << QString() << 0;
        // With a limit of 0 there is no page to work out, so the answer is empty and no request
        // goes out.
        QTest::newRow("limit 0") << u"my/favorites"_s << 0 << 20 << QString() << QString() << 0;
    }
    void viewAllPathsAskTheirList()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QString, cloudPath);
        QFETCH(QString, page);
        QFETCH(int, items);
        TubeRig s;
        QVERIFY(s.started);
        // The bare 7 is not a record and has to be skipped, which is why three entries give two
        // items.
        Json favorites{{"tracks", Json::array({videoRecord(VideoA), videoRecord(VideoB), 7})}};
        s.rig.cloud.answerJson("GET", u"/v1/member/track/favorite"_s, 200, favorites);
        Json playlists{{"playlists", Json::array({Json{{"playlistId", 9}, {"title", "Mine"}}})},
            {"totalCount", 1}};
        s.rig.cloud.answerJson("GET", u"/v1/member/playlist"_s, 200, playlists);
        s.rig.cloud.clearRequests();

        const auto read = run(s.tube->viewAllPage(ContentViewAll{.path = path}, limit, offset));
        QVERIFY(read);
        QCOMPARE(read->items.size(), items);
        if (cloudPath.isEmpty()) {
            QCOMPARE(s.rig.cloud.requests().size(), 0);
            // Having no total at all is different from a total of 0.
            QCOMPARE(read->total, std::optional<int>());
            return;
        }
        const QList<TestHttpRequest> sent = s.cloudRequests(cloudPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query.queryItemValue(u"page"_s), page);
        QCOMPARE(sent.first().query.queryItemValue(u"mediaTypes"_s), u"YOUTUBE"_s);
        // The stored records come without this check's guarantee, so the source name must be on
        // every item read, whichever list it came from.
        for (const ContentItem &item : read->items)
            QCOMPARE(memberText(item.raw, "source"), u"ZIRUZIRUZ"_s);
    }

    // Without a member, reads give empty values, the subscription status is false and subscribing
    // finishes without an error. The one request count at the end covers all of these calls.
    void withoutMemberNothingIsSent()
    {
        TubeRig s;
        QVERIFY(s.started);
        s.signedIn = false;
        s.rig.cloud.clearRequests();
        const auto favorites
            = run(s.tube->viewAllPage(ContentViewAll{.path = u"my/favorites"_s}, 12, 0));
        QVERIFY(favorites);
        QCOMPARE(*favorites, ContentPage{});
        QCOMPARE(run(s.tube->channelSubscribeStatus(u"UC1"_s)), std::optional(false));
        QVERIFY(run(done(s.tube->subscribe(u"UC1"_s))));
        const auto channels = run(s.tube->subscribeChannels(0));
        // The reply is an empty object and not null, so a caller can look up members in it.
        QVERIFY(channels && channels->is_object() && channels->empty());
        const ContentItem playlist = itemOf(ContentItemKind::playlist, u"5"_s, js("{'id': 5}"));
        const auto detail = run(s.tube->detailItemsPage(playlist, 20, 0));
        QVERIFY(detail && detail->items.isEmpty());
        QCOMPARE(s.rig.cloud.requests().size(), 0);
    }

    void devicePicturesBecomeAbsolute_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("result");
        QTest::newRow("rooted path")
            << u"/img/a.jpg"_s << u"10.0.0.5"_s << u"http://10.0.0.5:8080/img/a.jpg"_s;
        // The value also starts with a space: it is trimmed before the slash is put in front, or
        // the address would contain the space.
        QTest::newRow("bare path gets a slash")
            << u" img/a.jpg"_s << u"10.0.0.5"_s << u"http://10.0.0.5:8080/img/a.jpg"_s;
        QTest::newRow("http stays") << u"http://x/a.jpg"_s << u"10.0.0.5"_s << u"http://x/a.jpg"_s;
        QTest::newRow("https stays")
            << u"https://x/a.jpg"_s << u"10.0.0.5"_s << u"https://x/a.jpg"_s;
        QTest::newRow("empty stays") << QString() << u"10.0.0.5"_s << QString();
        // Without an address there is nothing to put in front, so the path comes back as it was.
        QTest::newRow("no address") << u"/img/a.jpg"_s << QString() << u"/img/a.jpg"_s;
    }
    void devicePicturesBecomeAbsolute()
    {
        QFETCH(QString, value);
        QFETCH(QString, address);
        QFETCH(QString, result);
        QCOMPARE(TubeSource::absoluteDeviceImage(value, address), result);
    }

    // The streamer's own list follows the same paging and total rules, and its relative pictures
    // are made absolute with the streamer's address.
    void streamerCacheListPages()
    {
        TubeRig s;
        QVERIFY(s.started);
        Json entries
            = Json::array({Json{{"clientKey", VideoA.toStdString()}, {"title", "A"},
                               {"thumbnailUrl", "thumbs/a.jpg"}, {"imgUrl", "https://i/a"}},
                Json{{"clientKey", VideoB.toStdString()}, {"title", "B"}}});
        Json data = Json::object();
        data["arr"] = entries;
        // Only two rows came for a limit of 10, but the streamer says that more follow, and its
        // word counts.
        data["isLast"] = false;
        Json reply = Json::object();
        reply["data"] = data;
        s.rig.streamer.route(
            "POST", u"/tube_cache_contents_get"_s, TestHttpServer::json(200, reply));
        const auto page = run(s.tube->viewAllPage(ContentViewAll{.path = u"my/cache"_s}, 10, 10));
        QVERIFY(page);
        QCOMPARE(idsOf(page->items), (QStringList{VideoA, VideoB}));
        // Offset 10 plus 2 rows, plus one because the list goes on: 13.
        QCOMPARE(page->total, std::optional(13));
        const Json &first = page->items.first().raw;
        QCOMPARE(memberText(first, "thumbnailUrl"),
            u"http://"_s + s.rig.streamerAddress() + u":8080/thumbs/a.jpg"_s);
        // A picture that is already a full link stays unchanged beside one that was completed.
        QCOMPARE(memberText(first, "imgUrl"), u"https://i/a"_s);
        const QList<TestHttpRequest> sent = s.streamerSends(u"/tube_cache_contents_get"_s);
        QCOMPARE(sent.size(), 1);
        // Offset 10 / limit 10 is page 1, and the streamer gets the number as text.
        QCOMPARE(
            sent.first().json().value_or(Json()).value("page", std::string()), std::string("1"));

        // With no streamer chosen, the page is empty and no error is raised.
        s.connection = DeviceConnection{};
        const auto none = run(s.tube->cacheContentsPage(0));
        QVERIFY(none);
        QCOMPARE(*none, TubeRecordPage{});
    }

    // A first page that fails is a failed search, passed up for the caller to say so.
    void aFailedFirstSearchPageThrows_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addRow("videos") << ContentItemKind::video;
        QTest::addRow("playlists") << ContentItemKind::playlist;
    }

    void aFailedFirstSearchPageThrows()
    {
        QFETCH(ContentItemKind, kind);
        TubeRig s;
        QVERIFY(s.started);
        // Videos and playlists are searched at different proxy paths. Both are made to fail, so
        // that the same body serves either kind.
        s.proxy.answerJson("GET", SearchPath, 500, Json::object());
        s.proxy.answerJson("GET", u"/pc/plstapi/platSearch"_s, 500, Json::object());
        std::exception_ptr error;
        const auto failed = run(s.tube->search(u"song"_s, kind, 20, 0), &error);
        // run gives no value when the call threw, so both signs of a failure are checked.
        QVERIFY(!failed && error);
    }

    void videoSearchFollowsRememberedNextPages()
    {
        TubeRig s;
        QVERIFY(s.started);
        // Never searched: a later page sends nothing.
        const auto unseen = run(s.tube->search(u"song"_s, ContentItemKind::video, 20, 20));
        QVERIFY(unseen);
        QCOMPARE(*unseen, ContentPage{});
        QCOMPARE(s.proxy.requests().size(), 0);

        s.proxy.answerJson("GET", SearchPath, 200, searchReply({VideoA}, u"p2"_s));
        // The query is trimmed before it is sent and remembered: the calls below ask for "song"
        // without spaces and still find the next page stored here.
        const auto first = run(s.tube->search(u" song "_s, ContentItemKind::video, 20, 0));
        QVERIFY(first);
        QCOMPARE(idsOf(first->items), QStringList{VideoA});
        // One row at offset 0 plus one, since the reply names a next page: 2.
        QCOMPARE(first->total, std::optional(2));
        QCOMPARE(s.proxyRequests(SearchPath).first().query.queryItemValue(u"type"_s), u"videos"_s);

        // A failing next page answers empty and keeps the remembered page.
        s.proxy.answerJson("GET", MorePath, 500, Json::object());
        // Unlike a failed first page, this does not throw, so the rows already shown can stay. The
        // remembered page is kept as well, which the next call proves by loading it.
        const auto failed = run(s.tube->search(u"song"_s, ContentItemKind::video, 20, 1));
        QVERIFY(failed);
        QCOMPARE(*failed, ContentPage{});

        s.proxy.answerJson("GET", MorePath, 200, searchReply({VideoB}, {}, true));
        // The offset is 7 although only one row was read: it does not choose the page, the
        // remembered id does. It only enters the total, 7 + 1 = 8, with nothing added because this
        // page is the last.
        const auto second = run(s.tube->search(u"song"_s, ContentItemKind::video, 20, 7));
        QVERIFY(second);
        QCOMPARE(idsOf(second->items), QStringList{VideoB});
        QCOMPARE(second->total, std::optional(8));
        const TestHttpRequest more = s.proxyRequests(MorePath).last();
        QCOMPARE(more.query.queryItemValue(u"nextPageId"_s), u"p2"_s);
        // The link travels percent-encoded inside the query, so it has to be decoded fully before
        // it can be compared.
        QCOMPARE(more.query.queryItemValue(u"nextPageUrl"_s, QUrl::FullyDecoded),
            u"https://www.youtube.com/next"_s);

        // The last page forgot the query.
        const qsizetype asked = s.proxy.requests().size();
        // Reaching the last page drops what was remembered, so a further call is answered empty
        // and the request count stays where it was.
        const auto after = run(s.tube->search(u"song"_s, ContentItemKind::video, 20, 8));
        QVERIFY(after);
        QCOMPARE(*after, ContentPage{});
        QCOMPARE(s.proxy.requests().size(), asked);
    }

    void playlistSearchPagesFromOne()
    {
        TubeRig s;
        QVERIFY(s.started);
        // The limit 0 falls back to 20, and this search counts its pages from 1: 40 / 20 + 1 = 3.
        const auto page = run(s.tube->search(u"jazz"_s, ContentItemKind::playlist, 0, 40));
        QVERIFY(page);
        const TestHttpRequest sent = s.proxyRequests(u"/pc/plstapi/platSearch"_s).last();
        QCOMPARE(sent.query.queryItemValue(u"page"_s), u"3"_s);
        QCOMPARE(sent.query.queryItemValue(u"size"_s), u"20"_s);
        QCOMPARE(page->total, std::optional(FakeVideoProxy::PlaylistCount));

        // Kinds other than videos and playlists that reach this search, such as tracks, get an
        // empty page and no error.
        const auto tracks = run(s.tube->search(u"jazz"_s, ContentItemKind::track, 20, 0));
        QVERIFY(tracks);
        QCOMPARE(*tracks, ContentPage{});
    }

    // Five entries leave two: the second repeats the link of the first, the third has no title and
    // the fourth has no link.
    void playlistSearchItems()
    {
        const QList<Json> entries{js("{'url': 'https://www.youtube.com/playlist?list=1',"
                                     " 'title': 'One', 'thumbnail': 't1'}"),
            js("{'url': 'https://www.youtube.com/playlist?list=1', 'title': 'Again'}"),
            js("{'url': 'https://www.youtube.com/playlist?list=2', 'title': ''}"),
            js("{'url': '', 'title': 'No link'}"),
            js("{'url': 'https://www.youtube.com/playlist?list=3', 'title': 'Three',"
               " 'thumbnail': ''}")};
        const QList<ContentItem> items = TubeSource::searchPlaylistItems(entries);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).title, u"One"_s);
        // Of two entries with the same link, the first one wins, with its title and picture.
        QCOMPARE(items.at(0).imageUrl, std::optional(u"t1"_s));
        QCOMPARE(items.at(0).kind, ContentItemKind::playlist);
        QCOMPARE(memberText(items.at(0).raw, "source"), u"ZIRUZIRUZ"_s);
        // The link serves as the item's id, which is also what makes repeats visible.
        QCOMPARE(items.at(1).id, u"https://www.youtube.com/playlist?list=3"_s);
        // An empty thumbnail becomes no picture at all, not an empty address.
        QCOMPARE(items.at(1).imageUrl, std::optional<QString>());
    }

    // A reply is either a list of tracks or a single track on its own. Entries that are not
    // objects are skipped, so the 5 in the first row is not counted.
    void trackRepliesRead_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("tracks");
        QTest::newRow("tracks list") << sq("{'tracks': [{'id': 1}, 5, {'id': 2}]}") << 2;
        QTest::newRow("one track by title") << sq("{'title': 'x'}") << 1;
        // An empty `tracks` list does not settle it: the play link shows that the reply itself is
        // the track.
        QTest::newRow("one track by play link") << sq("{'playUrl': 'x', 'tracks': []}") << 1;
        QTest::newRow("empty reply") << sq("{}") << 0;
        QTest::newRow("nothing that names a track") << sq("{'other': 1}") << 0;
    }
    void trackRepliesRead()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, tracks);
        QCOMPARE(TubeSource::trackItems(Json::parse(reply.toStdString())).size(), tracks);
    }

    void singleTrackPages_data()
    {
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("total");
        QTest::newRow("cloud track") << u"TRACK"_s << 0 << 1 << 1;
        // A single track fills only the first page. Later pages are empty but still report a total
        // of 1.
        QTest::newRow("cloud track, later page") << u"TRACK"_s << 20 << 0 << 1;
        QTest::newRow("video site track") << u"EXTERNAL_TRACK"_s << 0 << 1 << 1;
    }
    void singleTrackPages()
    {
        QFETCH(QString, dataType);
        QFETCH(int, offset);
        QFETCH(int, items);
        QFETCH(int, total);
        TubeRig s;
        QVERIFY(s.started);
        // The cloud and the proxy each have a track ready, and the item's `dataType` decides which
        // of them is asked.
        s.rig.cloud.answerJson("GET", u"/v1/member/track/77"_s, 200,
            Json{{"tracks", Json::array({videoRecord(VideoA)})}});
        s.proxy.answerJson("GET", u"/newpipe/v1/tracks"_s, 200,
            Json{{"tracks", Json::array({videoRecord(VideoB)})}});
        const ContentItem item = itemOf(ContentItemKind::track, u"77"_s,
            Json{{"dataType", dataType.toStdString()}, {"clientKey", VideoB.toStdString()}});
        const auto page = run(s.tube->detailItemsPage(item, 20, offset));
        QVERIFY(page);
        QCOMPARE(page->items.size(), items);
        QCOMPARE(page->total, std::optional(total));
        // The link is built from the item's `clientKey`, not from its id, 77.
        if (dataType == u"EXTERNAL_TRACK" && offset == 0) {
            QCOMPARE(s.proxyRequests(u"/newpipe/v1/tracks"_s)
                         .first()
                         .query.queryItemValue(u"url"_s, QUrl::FullyDecoded),
                u"https://www.youtube.com/watch?v="_s + VideoB);
        }
    }

    void playlistDetailPages()
    {
        TubeRig s;
        QVERIFY(s.started);
        Json tracks = Json::array();
        for (const QString &id : {VideoA, VideoB})
            tracks.push_back(videoRecord(id));
        s.rig.cloud.playlists().push_back(
            Json{{"id", 555}, {"title", "Videos"}, {"type", "YOUTUBE"}, {"tracks", tracks}});
        // The item holds three different ids. `playlistId` must win over the raw `id` 1 and the
        // item id "x", as the request to playlist 555 shows.
        const ContentItem cloud = itemOf(
            ContentItemKind::playlist, u"x"_s, js("{'playlistId': 555, 'isOrvia': true, 'id': 1}"));
        // The last argument asks for ascending order, which goes out as sortType ASC.
        const auto page = run(s.tube->detailItemsPageSorted(cloud, 20, 0, true));
        QVERIFY(page);
        QCOMPARE(idsOf(page->items), (QStringList{VideoA, VideoB}));
        QCOMPARE(page->total, std::optional(2));
        const TestHttpRequest sent = s.cloudRequests(u"/v1/member/playlist/555"_s).last();
        QCOMPARE(sent.query.queryItemValue(u"sortType"_s), u"ASC"_s);
        QCOMPARE(sent.query.queryItemValue(u"mediaTypes"_s), u"YOUTUBE"_s);
        QCOMPARE(sent.query.queryItemValue(u"isOrvia"_s), u"true"_s);

        // A playlist of the video site answers its whole list on every page.
        const ContentItem site = itemOf(ContentItemKind::playlist, u"p"_s,
            js("{'url': 'https://www.youtube.com/playlist?list=PL1'}"));
        s.proxy.answerJson("GET", u"/newpipe/v1/playlist"_s, 200,
            Json{{"tracks", Json::array({videoRecord(VideoA), videoRecord(VideoB)})}});
        // Limit 1 and offset 40 would normally leave nothing, yet both tracks come back. A caller
        // must not add up such pages, and the total of 2 tells it to stop.
        const auto whole = run(s.tube->detailItemsPage(site, 1, 40));
        QVERIFY(whole);
        QCOMPARE(whole->items.size(), 2);
        QCOMPARE(whole->total, std::optional(2));

        // A kind that this source has no details for gives an empty page instead of an error.
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, js("{'id': 1}"));
        const auto none = run(s.tube->detailItemsPage(album, 20, 0));
        QVERIFY(none);
        QCOMPARE(*none, ContentPage{});
    }

    // Tracks may stand beside the playlist, inside it or under `items`, and the total may be the
    // playlist's `trackCount` or the reply's `totalCount`.
    void playlistTracksReadEitherPlace_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<int>("total"); // -1: none
        QTest::newRow("page beside the playlist")
            << sq("{'playlist': {'trackCount': 9}, 'tracks': [{'id': 1}, {'id': 2}]}") << 2 << 9;
        // Here a count given as text is accepted, while collectionTotal passes one over.
        QTest::newRow("tracks inside the playlist")
            << sq("{'playlist': {'tracks': [{'id': 1}]}, 'totalCount': '4'}") << 1 << 4;
        // A count of 0 beside a track is treated as no total.
        QTest::newRow("paged items")
            << sq("{'tracks': {'items': [{'id': 1}]}, 'totalCount': 0}") << 1 << -1;
        // When `tracks` is no list, the whole reply counts as unreadable, so its total of 3 is not
        // taken either.
        QTest::newRow("not a list") << sq("{'tracks': 'x', 'totalCount': 3}") << 0 << -1;
    }
    void playlistTracksReadEitherPlace()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, tracks);
        QFETCH(int, total);
        TubeRig s;
        QVERIFY(s.started);
        s.rig.cloud.answer("GET", u"/v1/member/playlist/12"_s, 200, reply);
        const auto read = run(s.tube->playlistTracks(u"12"_s, false, 0, 50));
        QVERIFY(read);
        QCOMPARE(read->tracks.size(), tracks);
        QCOMPARE(read->total, total < 0 ? std::nullopt : std::optional(total));
    }

    // The flag may have either of two names and stand at the top or under `data`.
    void subscriptionStatusReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("subscribed");
        QTest::newRow("own flag") << sq("{'subscribe': true}") << 200 << true;
        // A flag at the top decides even when it is false, so the true one under `data` is not
        // looked at.
        QTest::newRow("other own flag")
            << sq("{'subscribed': false, 'data': {'subscribe': true}}") << 200 << false;
        QTest::newRow("under data") << sq("{'data': {'subscribed': true}}") << 200 << true;
        QTest::newRow("a word is not a flag") << sq("{'subscribe': 'Y'}") << 200 << false;
        // A failed request reads as not subscribed; the call does not throw.
        QTest::newRow("failure") << sq("{}") << 500 << false;
    }
    void subscriptionStatusReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, subscribed);
        TubeRig s;
        QVERIFY(s.started);
        s.rig.cloud.answer("GET", u"/v1/member/youtube/channel/UC1"_s, status, reply);
        QCOMPARE(run(s.tube->channelSubscribeStatus(u"UC1"_s)), std::optional(subscribed));
    }

    void genrePreferenceKeepsNumbers()
    {
        TubeRig s;
        QVERIFY(s.started);
        // Of the four entries, two give a number: 3 from `genreId` and 4 from `id`, where 4.0
        // counts as whole. The text '5' and the bare 6 are skipped.
        s.rig.cloud.answer("GET", u"/v1/member/genres/preference"_s, 200,
            sq("{'data': [{'genreId': 3}, {'id': 4.0}, {'genreId': '5'}, 6]}"));
        QCOMPARE(run(s.tube->genrePreference()), std::optional(QList<qint64>{3, 4}));
    }

    // The link's parameter is source, kind and id joined by slashes. A record without a source
    // gets ZIRUZIRUZ, and one that names its own keeps it.
    void shareLinks_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("param");
        QTest::newRow("video without source")
            << sq("{}") << int(ContentItemKind::video) << u"ZIRUZIRUZ/VIDEO/"_s + VideoA;
        QTest::newRow("own source, playlist")
            << sq("{'source': 'YOUTUBE'}") << int(ContentItemKind::playlist)
            << u"YOUTUBE/PLAYLIST/"_s + VideoA;
    }
    void shareLinks()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, kind);
        QFETCH(QString, param);
        TubeRig s;
        QVERIFY(s.started);
        ContentItem item = itemOf(ContentItemKind(kind), VideoA, Json::parse(raw.toStdString()));
        item.title = u"Song"_s;
        item.subtitle = u"Channel"_s;
        const auto link = run(s.tube->shareLink(item));
        // Two layers are checked: the outer value says that the call finished without throwing,
        // the inner one that a link was made.
        QVERIFY(link && *link);
        QVERIFY(link->value().startsWith(u"https://link.invalid/"_s));
        const Json sent = s.rig.lastCloudRequest().json().value_or(Json());
        QCOMPARE(QString::fromStdString(sent["params"].value("param", std::string())), param);
        QCOMPARE(sent.value("title", std::string()), std::string("Song"));
        QCOMPARE(sent.value("description", std::string()), std::string("Channel"));

        // From here on the cloud refuses to make links. The call still finishes, and only the
        // inner value is empty.
        s.rig.cloud.answerJson("POST", u"/v1/member/link/connect"_s, 500, Json::object());
        const auto failed = run(s.tube->shareLink(item));
        QVERIFY(failed);
        QCOMPARE(*failed, std::optional<QString>());
    }

    // These panels stand beside the main content, so a failed read gives them nothing to show
    // instead of an error.
    void relatedPanelsAnswerEmptyOnFailure()
    {
        TubeRig s;
        QVERIFY(s.started);
        s.proxy.answerJson("GET", u"/newpipe/v1/streamInfo"_s, 200,
            Json{{"relatedItems", Json::array({videoRecord(VideoB), 3})}});
        // The 3 among the related items is no record and is skipped, which leaves one video.
        QCOMPARE(
            run(s.tube->playingRelatedVideos(VideoA)).value_or(QList<ContentItem>()).size(), 1);
        s.proxy.answerJson("GET", u"/newpipe/v1/streamInfo"_s, 500, Json::object());
        // An empty list and not a missing value, which shows that the failure was handled inside
        // the call.
        QCOMPARE(run(s.tube->playingRelatedVideos(VideoA)), std::optional(QList<ContentItem>()));
        // An empty channel id gives a result without videos, again with no error.
        const auto channel = run(s.tube->playingRelatedChannel(QString()));
        QVERIFY(channel && channel->videos.isEmpty());
        s.proxy.answerJson("GET", u"/newpipe/v1/suggestion"_s, 500, Json::object());
        QCOMPARE(run(s.tube->searchSuggestions(u"a"_s)), std::optional(QStringList()));
    }
};

} // namespace orvia::test

using orvia::test::TubeSourceTest;
ORVIA_TEST(TubeSourceTest)
#include "tube_source_test.moc"
