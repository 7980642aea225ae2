/*
 * Tests the Tidal content and queue services by running their calls against local fakes and
 * comparing both the result and the request that went out. Slots whose names end in _data fill
 * tables that Qt Test feeds, row by row, to the slot of the same name without the suffix. Apart
 * from the parsing cases, which work on plain JSON, each run builds its own rig, so favorites,
 * playlists and recorded requests don't carry over. Within one test the order matters, because the
 * last recorded request changes with each call and later steps rely on playlists and tokens
 * altered earlier.
 */
#include "test_registry.h"
#include "tidal_test_support.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

namespace {
namespace ORVIA_UNIT {

// Keeps one entry per item: an item without a key becomes "-" instead of being dropped, so a
// wrongly extracted item still shows up in the comparison.
QStringList idsOf(const QList<Json> &items)
{
    QStringList ids;
    for (const Json &item : items)
        ids.append(TidalContentDioService::itemKey(item).value_or(u"-"_s));
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The catalogue, feeds, open API and library edits against the fake Tidal, and Tidal queues
// played on the fake streamer.
class TidalContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheItemsOutOfAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<qint64>("total"); // -1 for none

        QTest::addRow("search: tracks map")
            << sq("{'tracks':{'items':[{'id':1}]}}") << QStringList{u"1"_s} << qint64(-1);
        // "items" is a number here, so the search moves on to the list inside "albums". The bare 5
        // in that list is no object and is dropped, and the total is read although it comes as a
        // string.
        QTest::addRow("items a number, albums list")
            << sq("{'items':3,'albums':{'items':[{'id':2},5]},'totalNumberOfItems':'12'}")
            << QStringList{u"2"_s} << qint64(12);
        // "tracks" holds a list directly instead of a map with "items", so nothing is extracted.
        // The total "x1" is no number and counts as absent, not as zero.
        QTest::addRow("nested lists count only under maps")
            << sq("{'tracks':[{'id':1}],'totalNumberOfItems':'x1'}") << QStringList{} << qint64(-1);
        // The key may sit on the item itself or inside "item" or "data", as a numeric id or a
        // uuid. The empty object stays in the list but has no key, hence the "-".
        QTest::addRow("a list body, uuid and wrapped ids")
            << sq("[{'uuid':'u'},{'item':{'id':9}},{'data':{'uuid':'d'}},{}]")
            << QStringList{u"u"_s, u"9"_s, u"d"_s, u"-"_s} << qint64(-1);
    }
    void readsTheItemsOutOfAnswers()
    {
        // QFETCH looks columns up by name and type, so these declarations must match the addColumn
        // calls of the data slot.
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(qint64, total);
        const Json json = parseJson(body).value();
        QCOMPARE(idsOf(TidalContentDioService::extractItems(json)), ids);
        QCOMPARE(TidalContentDioService::totalCount(json).value_or(-1), total);
    }

    void pagesPlaylistsToTheEndAndTellsOfTheCap_data()
    {
        // "count" is the size of the playlist on the fake, "totals" whether its answers state that
        // size, and "read" how many items should come back.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("truncated");

        QTest::addRow("short: one page") << 7 << true << 1 << 7 << false;
        // With a known total the reading stops after 50 + 50 items, without a further request.
        QTest::addRow("total reached") << 100 << true << 2 << 100 << false;
        // Two full pages don't prove the end when no total is given, so a third request at offset
        // 100 is needed to find nothing more.
        QTest::addRow("no total: an empty page ends it") << 100 << false << 3 << 100 << false;
        // 1600 items would take 32 pages of 50. Reading ends after 30 pages, at 1500 items, and
        // the result says that it is cut short.
        QTest::addRow("longer than the cap") << 1600 << true << 30 << 1500 << true;
        // Reaching the cap isn't enough to count as truncated: the total of 1500 shows that
        // nothing was left behind.
        QTest::addRow("exactly the cap, with its total") << 1500 << true << 30 << 1500 << false;
    }
    void pagesPlaylistsToTheEndAndTellsOfTheCap()
    {
        QFETCH(int, count);
        QFETCH(bool, totals);
        QFETCH(int, requests);
        QFETCH(int, read);
        QFETCH(bool, truncated);
        TidalRig r;
        QVERIFY(r.started);
        r.tidal.addPlaylist(u"pl-1"_s, u"Long"_s, count);
        r.tidal.setItemTotalsShown(totals);
        const auto list = run(
            r.content().playlistItems(u"pl-1"_s, u"playlists"_s, u"US"_s, r.token(), u"DESC"_s));
        QVERIFY(list.value);
        QCOMPARE(list.value->items.size(), read);
        QCOMPARE(list.value->truncated, truncated);
        const QList<TestHttpRequest> pages = r.tidal.requestsTo(u"/v1/playlists/pl-1/items"_s);
        QCOMPARE(pages.size(), requests);
        // QStringList compares in order, so this pins the sequence of the query keys as well as
        // their presence.
        QCOMPARE(queryKeys(pages.last().query),
            (QStringList{
                u"countryCode"_s, u"order"_s, u"offset"_s, u"limit"_s, u"orderDirection"_s}));
        // Offsets count items, not pages: the thirtieth request, for example, starts at 29 * 50 =
        // 1450.
        QCOMPARE(
            pages.last().query.queryItemValue(u"offset"_s), QString::number((requests - 1) * 50));
    }

    void pagingStopsAtARepeatedPageAndFailsWithAFailingPage()
    {
        TidalRig r;
        QVERIFY(r.started);
        // Tidal ignoring the offset: the second page repeats the first.
        Json page = Json::object();
        page["items"] = Json::array();
        // A full page of 50 entries with the ids 0 to 24, each twice. Duplicates are dropped,
        // leaving 25 items, and the second request ends the paging because it brings no new id.
        for (int i = 0; i < 50; ++i)
            page["items"].push_back(Json{{"item", {{"id", i % 25}}}});
        r.tidal.host().answerJson("GET", u"/v1/mixes/m1/items"_s, 200, page);
        const auto mixed = run(r.content().playlistItems(u"m1"_s, u"mixes"_s, u"US"_s, r.token()));
        QVERIFY(mixed.value);
        QCOMPARE(mixed.value->items.size(), 25);
        QCOMPARE(r.tidal.requestsTo(u"/v1/mixes/m1/items"_s).size(), 2);
        QCOMPARE(r.last().query.queryItemValue(u"sort"_s), u"sort"_s);

        // A failing page must surface as an error; an empty or partial list would look like a
        // complete one.
        r.tidal.host().answerJson("GET", u"/v1/albums/a1/items"_s, 500, Json::object());
        QVERIFY(run(r.content().playlistItems(u"a1"_s, u"albums"_s, u"US"_s, r.token()))
                    .errorAs<HttpFailure>());

        r.tidal.addPlaylist(u"p2"_s, u"P"_s, 3);
        // Asks for 100 items with no order given: the limit goes out as 50, and the sorting keys
        // are left out of the query.
        QVERIFY(
            run(r.content().playlistItemsPage(u"p2"_s, u"playlists"_s, u"US"_s, 100, 0, r.token()))
                .value);
        QCOMPARE(r.last().query.queryItemValue(u"limit"_s), u"50"_s);
        QVERIFY(!r.last().query.hasQueryItem(u"sort"_s));
        QVERIFY(!r.last().query.hasQueryItem(u"orderDirection"_s));
    }

    void notFoundIsNothingWhereTheCatalogueAllowsIt()
    {
        TidalRig r;
        QVERIFY(r.started);
        // An unknown artist gives an empty list, or an empty object for the info, with the call
        // itself succeeding. The 500 further down shows that other failures aren't swallowed the
        // same way.
        QCOMPARE(run(r.content().artistSimilar(u"7"_s, u"US"_s, r.token())).value->size(), 1);
        QCOMPARE(run(r.content().artistSimilar(u"nobody"_s, u"US"_s, r.token())).value->size(), 0);
        QVERIFY(
            run(r.content().artistInfo(u"nobody"_s, u"US"_s, r.token())).value == Json::object());
        r.tidal.host().answerJson("GET", u"/v1/artists/boom/similar"_s, 500, Json::object());
        QVERIFY(
            run(r.content().artistSimilar(u"boom"_s, u"US"_s, r.token())).errorAs<HttpFailure>());
        // Not tolerant: the album itself.
        QVERIFY(run(r.content().album(u"nobody"_s, u"US"_s, r.token())).errorAs<HttpFailure>());

        r.tidal.addPlaylist(u"p1"_s, u"Kept"_s, 2);
        // Two levels are checked: the outer value says that the call succeeded, the inner optional
        // whether the playlist exists.
        QVERIFY(run(r.content().playlistDetail(u"p1"_s, u"US"_s, r.token())).value->has_value());
        const auto gone = run(r.content().playlistDetail(u"gone"_s, u"US"_s, r.token()));
        QVERIFY(!gone.failed() && !gone.value->has_value());
        // An expired token is a failure, not "gone".
        r.tidal.expire(r.token());
        // The playlist p1 is still on the fake, so the failure can come only from the token.
        // Reporting it as missing would make an existing playlist look deleted.
        QVERIFY(
            run(r.content().playlistDetail(u"p1"_s, u"US"_s, r.token())).errorAs<HttpFailure>());
    }

    void idsAndPathsStayInTheirSegments()
    {
        TidalRig r;
        QVERIFY(r.started);
        (void)run(r.content().playlistDetail(u"a/b?c=1#d"_s, u"US"_s, r.token()));
        // The raw target is compared up to its query, because the escapes are visible only there:
        // the slash, question mark and hash of the id arrive as %2F, %3F and %23.
        QCOMPARE(r.last().target.left(r.last().target.indexOf('?')),
            "/v1/playlists/a%2Fb%3Fc%3D1%23d"_ba);
        (void)run(r.content().listPath(u"users/4711/favorites/artists?x=1"_s, u"US"_s, r.token()));
        // This path is the decoded form, so the question mark appears in it as a plain character,
        // and x=1 has not become a query item.
        QCOMPARE(r.last().path, u"/v1/users/4711/favorites/artists?x=1"_s);
        QVERIFY(!r.last().query.hasQueryItem(u"x"_s));
        QVERIFY(run(r.content().rawPath(u"../v2/x"_s, u"US"_s, 1, 0, r.token()))
                    .errorAs<std::invalid_argument>());
        (void)run(r.content().category(u"master/recommended/playlists"_s, u"US"_s, r.token()));
        // Unlike a playlist id, a category may span several segments, so its slashes stay
        // separators.
        QCOMPARE(r.last().path, u"/v1/master/recommended/playlists"_s);
        QCOMPARE(queryKeys(r.last().query), QStringList{u"countryCode"_s});
    }

    void feedsAndWebPagesPageOn()
    {
        TidalRig r;
        QVERIFY(r.started);
        const auto first = run(r.content().homeFeed(u"US"_s, r.token(), u""_s));
        QVERIFY(first.value);
        // Copied, since the next call replaces what r.last() returns.
        TestHttpRequest sent = r.last();
        QVERIFY(!sent.query.hasQueryItem(u"cursor"_s));
        // FullyDecoded is needed for the plus sign: the default decoding of QUrlQuery would leave
        // an encoded one as %2B.
        QCOMPARE(sent.query.queryItemValue(u"timeOffset"_s, QUrl::FullyDecoded), u"+09:00"_s);
        QCOMPARE(sent.query.queryItemValue(u"platform"_s), u"WEB"_s);
        QCOMPARE(sent.header("x-tidal-client-version"), "2026.05.26"_ba);
        const QString cursor = fromStd((*first.value)["page"]["cursor"].get<std::string>());
        const auto second = run(r.content().homeFeed(u"US"_s, r.token(), cursor));
        QCOMPARE(fromStd((*second.value)["items"][0]["title"].get<std::string>()), u"More"_s);
        // The second answer has no "page" object and thus no further cursor, which marks the end
        // of the feed.
        QVERIFY(!second.value->contains("page"));

        // A leading slash makes no difference: both spellings reach the same path.
        for (const QString &path : {u"pages/album"_s, u"/pages/album"_s}) {
            const auto page = run(r.content().rawPathV2(path, u"US"_s, u"42"_s, 10, 0, r.token()));
            QVERIFY(page.value);
            QCOMPARE(r.last().path, u"/v2/pages/album"_s);
            QCOMPARE(r.last().query.queryItemValue(u"itemId"_s), u"42"_s);
        }
        // A whole address at a Tidal host is asked as it stands.
        QVERIFY(run(r.content().rawPathV2(
                        r.tidal.origin() + u"/v2/pages/mix"_s, u"US"_s, u""_s, 10, 0, r.token()))
                    .value);
        QCOMPARE(r.last().path, u"/v2/pages/mix"_s);
        // An empty item id is left out of the query rather than sent as an empty value.
        QVERIFY(!r.last().query.hasQueryItem(u"itemId"_s));
    }

    void openApiSearchFollowsItsNextLinksToTheEnd()
    {
        TidalRig r;
        QVERIFY(r.started);
        for (const QString &uuid : {u"j1"_s, u"j2"_s, u"j3"_s})
            r.tidal.addPlaylist(uuid, u"Jazz "_s + uuid, 1);
        QStringList found;
        // Empty for the first request; afterwards it carries the link from the previous answer
        // back into the same call.
        std::optional<QString> next;
        int pages = 0;
        do {
            const auto page
                = run(r.content().searchPlaylistIds(u"US"_s, next, u"Jazz"_s, r.token()));
            QVERIFY(page.value);
            QCOMPARE(r.last().header("Accept"), "application/vnd.api+json"_ba);
            for (const Json &entry : (*page.value)["data"])
                found.append(fromStd(entry["id"].get<std::string>()));
            const Json *link = member((*page.value)["links"], "next");
            next = link ? std::optional(fromStd(link->get<std::string>())) : std::nullopt;
            // The bound of five keeps links that run in a circle from looping without end; the
            // count of two below would then fail.
            ++pages;
        } while (next && pages < 5);
        QCOMPARE(found, (QStringList{u"j1"_s, u"j2"_s, u"j3"_s}));
        QCOMPARE(pages, 2);

        // A query with a blank and a slash stays one segment.
        (void)run(r.content().searchPlaylistIds(u"US"_s, std::nullopt, u"a b/c"_s, r.token()));
        QVERIFY(r.last().target.startsWith("/v2/searchResults/a%20b%2Fc/relationships/playlists"));
    }

    void linksAwayFromTidalAreNotFollowed_data()
    {
        QTest::addColumn<QString>("link"); // "@" stands for the other host's origin
        QTest::addRow("another host") << u"@/v2/searchResults/x/relationships/playlists"_s;
        // The fakes' addresses are known only once the rig runs, so these rows hold markers that
        // the test turns into full links.
        QTest::addRow("plain http to Tidal's own host") << u"http:"_s;
        QTest::addRow("Tidal's host as user information") << u"user@"_s;
    }
    void linksAwayFromTidalAreNotFollowed()
    {
        QFETCH(QString, link);
        TidalRig r;
        QVERIFY(r.started);
        const QString tidalHostPort = r.tidal.origin().mid(8);
        // In the last form Tidal's host stands before the "@", where a URL keeps user information,
        // so the host really addressed is the other one.
        if (link.startsWith(u'@'))
            link = r.elsewhere.origin() + link.mid(1);
        else if (link == u"http:"_s)
            link = u"http://"_s + tidalHostPort + u"/v2/pages/x"_s;
        else
            link = u"https://"_s + tidalHostPort + u"@"_s + r.elsewhere.origin().mid(8)
                + u"/v2/pages/x"_s;
        QVERIFY(run(r.content().searchPlaylistIds(u"US"_s, link, u"x"_s, r.token()))
                    .errorAs<TidalLinkRefusedError>());
        QVERIFY(run(r.content().rawPathV2(link, u"US"_s, u""_s, 1, 0, r.token()))
                    .errorAs<TidalLinkRefusedError>());
        // The refusal has to come before anything is sent: neither server may see a request, and
        // so neither sees the token.
        QVERIFY(r.elsewhere.requests().isEmpty());
        QVERIFY(r.tidal.requests().isEmpty());
    }

    void editsTheUsersLibrary()
    {
        TidalRig r;
        QVERIFY(r.started);
        TidalContentDioService &c = r.content();
        const QString t = r.token();
        // The form field depends on the kind: tracks go out as trackIds, playlists as uuids. Mixes
        // take another route, a PUT with a multipart body and a locale.
        QVERIFY(!run(c.addFavorite(4711, u"track"_s, u"101"_s, u"US"_s, t)).failed());
        QCOMPARE(r.last().body, "trackIds=101"_ba);
        QVERIFY(!run(c.addFavorite(4711, u"playlist"_s, u"p-9"_s, u"US"_s, t)).failed());
        QCOMPARE(r.last().body, "uuids=p-9"_ba);
        QVERIFY(!run(c.addFavorite(4711, u"album"_s, u"55"_s, u"US"_s, t)).failed());
        QVERIFY(!run(c.addFavorite(4711, u"mix"_s, u"mx1"_s, u"US"_s, t)).failed());
        QCOMPARE(r.last().method, "PUT"_ba);
        QVERIFY(r.last().header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(r.last().query.queryItemValue(u"locale"_s), u"en_US"_s);
        QCOMPARE(r.tidal.favorites().value(u"tracks"_s), QStringList{u"101"_s});
        QCOMPARE(r.tidal.favorites().value(u"playlists"_s), QStringList{u"p-9"_s});
        QCOMPARE(r.tidal.favorites().value(u"mixes"_s), QStringList{u"mx1"_s});

        QVERIFY(!run(c.removeFavorite(4711, u"album"_s, u"55"_s, u"US"_s, t)).failed());
        QCOMPARE(r.last().method, "DELETE"_ba);
        QCOMPARE(r.last().path, u"/v1/users/4711/favorites/albums/55"_s);
        QVERIFY(!run(c.removeFavorite(4711, u"mix"_s, u"mx1"_s, u"US"_s, t)).failed());
        // Removing a mix uses a fixed v2 path, whereas the album's id is part of its path.
        QCOMPARE(r.last().path, u"/v2/favorites/mixes/remove"_s);
        QVERIFY(r.tidal.favorites().value(u"albums"_s).isEmpty());
        QVERIFY(r.tidal.favorites().value(u"mixes"_s).isEmpty());

        // Created without a country and a description: no query, only the title.
        const auto created = run(c.createUserPlaylist(u""_s, u""_s, u"Road trip"_s, t, 4711));
        QVERIFY(created.value);
        QVERIFY(r.last().query.isEmpty());
        QCOMPARE(r.last().body, "title=Road+trip"_ba);
        const QString uuid = TidalContentDioService::tidalPlaylistId(*created.value);
        QVERIFY(r.tidal.playlists().contains(uuid));

        // The create answer now has no playlist in its body, so the uuid found in the result must
        // have been taken from the Location header.
        r.tidal.setCreateAnswersWithLocationOnly(true);
        const auto located = run(c.createUserPlaylist(u"US"_s, u"d"_s, u"Second"_s, t, 4711));
        const QString second = fromStd(located.value->value("uuid", std::string()));
        QVERIFY(r.tidal.playlists().contains(second));

        // The value of a successful update is the HTTP status itself.
        QCOMPARE(run(c.updatePlaylist(u"New words"_s, uuid, u"Renamed"_s, t)).value, 200);
        QCOMPARE(r.last().header("If-None-Match"), "*"_ba);
        QCOMPARE(fromStd(r.tidal.playlists()[uuid]["title"].get<std::string>()), u"Renamed"_s);

        QVERIFY(run(c.addPlaylistItems(u"1,2,3"_s, uuid, t)).value);
        QCOMPARE(formOf(r.last()).queryItemValue(u"failOnNotFound"_s), u"false"_s);
        QCOMPARE(r.tidal.playlists()[uuid]["items"].size(), size_t(3));
        // The numbers are positions, not item ids: from the items 1, 2, 3 the first and third go,
        // and one remains.
        QVERIFY(!run(c.deletePlaylistItems(u"0,2"_s, uuid, t)).failed());
        QCOMPARE(r.last().path, u"/v1/playlists/"_s + uuid + u"/items/0,2"_s);
        QCOMPARE(r.tidal.playlists()[uuid]["items"].size(), size_t(1));

        QVERIFY(!run(c.deletePlaylist(uuid, u"US"_s, t)).failed());
        QVERIFY(!r.tidal.playlists().contains(uuid));
        // Already gone: done all the same; refused: a failure.
        QVERIFY(!run(c.deletePlaylist(uuid, u"US"_s, t)).failed());
        QCOMPARE(r.last().header("If-None-Match"), "*"_ba);
        r.tidal.expire(t);
        QVERIFY(run(c.deletePlaylist(second, u"US"_s, t)).errorAs<HttpFailure>());
    }

    void playsTidalQueuesOnTheStreamer_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("envelope");
        QTest::addColumn<QString>("token");
        QTest::addRow("tracks, no envelope, no token") << false << false << u""_s;
        QTest::addRow("videos with an envelope and a token") << true << true << u"dev-1"_s;
    }
    void playsTidalQueuesOnTheStreamer()
    {
        QFETCH(bool, video);
        QFETCH(bool, envelope);
        QFETCH(QString, token);
        TidalRig r;
        QVERIFY(r.started);
        const QList<Json> tracks{Json{{"id", 1}, {"title", "One"}}, Json{{"id", 2}}};
        const std::optional<Json> playlist
            = envelope ? std::optional(Json{{"name", "Mine"}}) : std::nullopt;
        QVERIFY(!run(r.play().setQueue(r.streamer.controlBase(), 12, playlist,
                         token.isEmpty() ? std::nullopt : std::optional(token), tracks, video, 1))
                     .failed());
        const QString path = video ? u"/tidalPlay_set_queue.video"_s : u"/tidalPlay_set_queue"_s;
        const Json body = r.streamer.lastRequestTo(path)->json().value_or(Json());
        // The fallbacks 0 and -1 differ from the expected values, so a missing key fails the test
        // too.
        QCOMPARE(body.value("playType", 0), 12);
        QCOMPARE(body.value("shuffle", -1), 1);
        // The list key differs for videos, and its spelling is part of the request format.
        QVERIFY(body[video ? "tidalVedioItem" : "tidalModeItem"] == Json(tracks));
        // The position is sent only without an envelope, the playlist only with one, and the token
        // key is absent, not empty, when no token is given.
        QCOMPARE(body.contains("currentPosition"), !envelope);
        QCOMPARE(body.contains("playlist"), envelope);
        QCOMPARE(body.contains("orviaToken"), !token.isEmpty());
        QCOMPARE(r.streamer.state().queue.size(), 2);
        QCOMPARE(fromStd(r.streamer.state().queue.at(0)["PLAY_TAG"].get<std::string>()),
            video ? u"TIDAL_VIDEO"_s : u"TIDAL"_s);

        // Clears the record of the first queue, so that the check below sees only the second call.
        // An empty track list succeeds without contacting the streamer.
        r.streamer.clearRequests();
        QVERIFY(
            !run(r.play().setQueue(r.streamer.controlBase(), 12, playlist, std::nullopt, {}, video))
                 .failed());
        QVERIFY(r.streamer.requests().isEmpty());
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included at the end, after the
// class is defined.
ORVIA_TEST(TidalContentTest)

} // namespace orvia::test

#include "tidal_content_test.moc"
