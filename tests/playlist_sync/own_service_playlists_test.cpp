/*
 * Drives the save of a member's own service playlists and the loading of playlist tracks against
 * the test services of a MirrorRig. A test seeds a service, runs a coroutine of r.mirror to its
 * end with QCoro::waitFor, then compares both what the service now stores and which requests it
 * was sent. The request log matters as much as the end state, because several rules are about
 * edits that must not be sent. The rig is local to a test, so no playlists or requests carry over
 * to the next one.
 */
#include "mirror_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace mirror_rig;

namespace {
namespace ORVIA_UNIT {

// The raw record, not the kind or id, tells which service the playlist belongs to, so the tests
// choose their case through `raw`. The fixed image address is there to be found again on the saved
// item.
ContentItem playlistOf(const QString &id, const QByteArray &raw)
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = id,
        .title = u"Mine"_s,
        .subtitle = {},
        .imageUrl = u"https://img.invalid/p.jpg"_s,
        .raw = Json::parse(raw.toStdString())};
}

// Both the source and the _tidalMyPlaylist mark are needed: without the mark the save turns the
// playlist away, as otherPlaylistsAreNotSavedHere shows. The uuid is pasted into the JSON
// unescaped, so it must not hold quotes or backslashes.
ContentItem ownTidal(const QString &uuid)
{
    return playlistOf(uuid,
        "{\"uuid\":\"" + uuid.toUtf8() + "\",\"source\":\"TIDAL\",\"_tidalMyPlaylist\":true}");
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The member's own Tidal and Qobuz playlists, saved on the service, and the loading of a
// playlist's tracks for the edit screen.
class OwnServicePlaylistsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anOwnTidalPlaylistIsSavedByIndexEdits()
    {
        MirrorRig r;
        QVERIFY(r.started);
        r.tidal.addPlaylist(u"own-1"_s, u"Mine"_s, 3); // items 1000, 1001, 1002
        const std::optional<ContentItem> saved
            = QCoro::waitFor(r.mirror->saveOwnServicePlaylist(ownTidal(u"own-1"_s), u"Renamed"_s,
                u"intro"_s, {tidalTrack(1000), tidalTrack(1002), tidalTrack(1001)}));
        // Stored is 1000, 1001, 1002 and wanted is 1000, 1002, 1001. Deleting index 1 leaves 1000,
        // 1002, and inserting 1001 at index 2 gives the wanted order, so one deletion and one
        // addition are enough.
        QCOMPARE(r.tidalItems(u"own-1"_s), (QStringList{u"1000"_s, u"1002"_s, u"1001"_s}));
        const QList<TestHttpRequest> deletions
            = requestsOf(r.tidal.requests(), "DELETE", u"/v1/playlists/own-1/items/1"_s);
        QCOMPARE(deletions.size(), 1);
        const QList<TestHttpRequest> additions
            = requestsOf(r.tidal.requests(), "POST", u"/v1/playlists/own-1/items"_s);
        QCOMPARE(additions.size(), 1);
        // toIndex counts in the list as it stands after the deletion. An index taken from the old
        // list would put the track in the wrong place.
        QCOMPARE(formOf(additions.first()).queryItemValue(u"toIndex"_s), u"2"_s);
        QCOMPARE(formOf(additions.first()).queryItemValue(u"itemIds"_s), u"1001"_s);

        QVERIFY(saved);
        QCOMPARE(saved->title, u"Renamed"_s);
        QCOMPARE(saved->subtitle, u"intro"_s);
        // The save is given no image, so the returned item has to carry over the one from the
        // playlist passed in.
        QCOMPARE(saved->imageUrl, std::optional(u"https://img.invalid/p.jpg"_s));
        // The raw record must follow the new texts too, and must keep its mark, or the returned
        // item would no longer count as an own Tidal playlist on the next save.
        QVERIFY(saved->raw["description"] == Json("intro"));
        QVERIFY(saved->raw["_tidalMyPlaylist"] == Json(true));
        QVERIFY(r.tidal.playlists()[u"own-1"_s]["title"] == Json("Renamed"));
    }

    void anUnchangedTidalListSendsNoItemEdits()
    {
        MirrorRig r;
        QVERIFY(r.started);
        r.tidal.addPlaylist(u"own-2"_s, u"Mine"_s, 2);
        QVERIFY(QCoro::waitFor(r.mirror->saveOwnServicePlaylist(
            ownTidal(u"own-2"_s), u"Same"_s, {}, {tidalTrack(1000), tidalTrack(1001)})));
        QCOMPARE(requestsOf(r.tidal.requests(), "POST", u"/v1/playlists/own-2/items"_s).size(), 0);
        // With equal items the save still ends in a POST to the playlist's own path, so leaving
        // out item edits must not skip the edit of the playlist itself.
        QCOMPARE(r.tidal.requests().last().method, QByteArray("POST"));
        QCOMPARE(r.tidal.requests().last().path, u"/v1/playlists/own-2"_s);
    }

    void tidalItemsTheReadDidNotReturnAreClearedFirst()
    {
        MirrorRig r;
        QVERIFY(r.started);
        r.tidal.addPlaylist(u"own-3"_s, u"Mine"_s, 5);
        // Tidal counts five items, but its item pages come back empty.
        r.tidal.host().answerJson("GET", u"/v1/playlists/own-3/items"_s, 200,
            Json{{"items", Json::array()}, {"totalNumberOfItems", 0}});
        QVERIFY(QCoro::waitFor(r.mirror->saveOwnServicePlaylist(
            ownTidal(u"own-3"_s), u"T"_s, {}, {tidalTrack(7), tidalTrack(8)})));
        // The item answer reports a total of 0, so the five indexes have to come from Tidal's
        // other count, not from the read. They run from the highest down, and without this
        // deletion the five unseen items would stay beside tracks 7 and 8.
        const QList<TestHttpRequest> deletions
            = requestsOf(r.tidal.requests(), "DELETE", u"/v1/playlists/own-3/items/4,3,2,1,0"_s);
        QCOMPARE(deletions.size(), 1);
        QCOMPARE(r.tidalItems(u"own-3"_s), (QStringList{u"7"_s, u"8"_s}));
    }

    void aTidalPlaylistLongerThanTheReadIsNotCut()
    {
        MirrorRig r;
        QVERIFY(r.started);
        // One more than the 1500 tracks that a load returns, the smallest list that gets cut.
        r.tidal.addPlaylist(u"big"_s, u"Big"_s, 1501);
        const QList<ContentItem> loaded
            = QCoro::waitFor(r.mirror->fetchPlaylistTracks(ownTidal(u"big"_s)));
        QCOMPARE(loaded.size(), 1500);
        // This flag is how a caller learns that the list it holds is cut, as the load itself
        // returns 1500 tracks without failing.
        QVERIFY(!r.mirror->lastTrackLoadComplete());

        // Drops the requests of the load above, so the loop below sees those of the save alone.
        r.tidal.clearRequests();
        QCOMPARE(failureOf(r.mirror->saveOwnServicePlaylist(
                     ownTidal(u"big"_s), u"Cut"_s, {}, tidalTracks(1000, 10))),
            u"tidal_playlist_too_long"_s);
        // Nothing but reads may come before the refusal. Had an edit gone out first, the playlist
        // would be left half changed, and tracks beyond the read could be lost.
        for (const TestHttpRequest &request : r.tidal.requests())
            QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(r.tidalItems(u"big"_s).size(), 1501);

        // A list the read holds whole is complete again.
        r.tidal.addPlaylist(u"small"_s, u"Small"_s, 3);
        // The flag speaks of the latest load, so this complete one has to turn it back to true
        // after the cut one.
        QCOMPARE(QCoro::waitFor(r.mirror->fetchPlaylistTracks(ownTidal(u"small"_s))).size(), 3);
        QVERIFY(r.mirror->lastTrackLoadComplete());
    }

    void anOwnQobuzPlaylistIsReplaced()
    {
        MirrorRig r;
        QVERIFY(r.started);
        r.qobuz.addPlaylist(u"55"_s, 3); // p55-1 … p55-3
        // A Qobuz record needs no mark to count as the member's own; the source is enough here.
        // The new list leaves out p55-2 and turns the other two round, so both removal and order
        // are covered.
        const std::optional<ContentItem> saved = QCoro::waitFor(
            r.mirror->saveOwnServicePlaylist(playlistOf(u"55"_s, R"({"source":"QOBUZ"})"_ba),
                u"Q new"_s, u"about"_s, qobuzTracks({u"p55-3"_s, u"p55-1"_s})));
        QCOMPARE(r.qobuzItems(u"55"_s), (QStringList{u"p55-3"_s, u"p55-1"_s}));
        QCOMPARE(r.qobuz.playlistName(u"55"_s), u"Q new"_s);
        QVERIFY(saved);
        QVERIFY(saved->raw["name"] == Json("Q new"));
        // The input record had no such mark; the save adds it to the record it returns.
        QVERIFY(saved->raw["_qobuzMyPlaylist"] == Json(true));

        // An id of one space counts as no id. This is a failure with a text, unlike the empty
        // result for playlists that are not saved here.
        QCOMPARE(failureOf(r.mirror->saveOwnServicePlaylist(
                     playlistOf(u" "_s, R"({"source":"QOBUZ"})"_ba), u"Q"_s, {}, {})),
            u"EDIT_QOBUZ_PLAYLIST_FAILED: no id"_s);
    }

    void otherPlaylistsAreNotSavedHere()
    {
        MirrorRig r;
        QVERIFY(r.started);
        // isOrvia makes this a cloud playlist although its source is QOBUZ. The second call has a
        // Tidal source but no mark. Both give an empty optional instead of a failure, and neither
        // may reach a service.
        QCOMPARE(
            QCoro::waitFor(r.mirror->saveOwnServicePlaylist(
                playlistOf(u"9"_s, R"({"source":"QOBUZ","isOrvia":true})"_ba), u"T"_s, {}, {})),
            std::optional<ContentItem>());
        QCOMPARE(QCoro::waitFor(r.mirror->saveOwnServicePlaylist(
                     playlistOf(u"u"_s, R"({"source":"TIDAL"})"_ba), u"T"_s, {}, {})),
            std::optional<ContentItem>());
        QVERIFY(r.tidal.requests().isEmpty());
        QVERIFY(r.qobuz.requests().isEmpty());
    }

    void anOwnQobuzPlaylistIsReadInPages_data()
    {
        QTest::addColumn<int>("tracks");
        // The count Qobuz is made to report, which may differ from the tracks it holds.
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addRow("450 tracks") << 450 << 450 << QList<int>{0, 200, 400};
        // The pages bring 200, 200 and 50 tracks. As 450 is below the reported 600, one more page
        // is asked for at offset 450, and its being empty ends the read. Without that stop the
        // read would wait for 150 tracks that do not exist.
        QTest::addRow("a total above what the pages hold")
            << 450 << 600 << QList<int>{0, 200, 400, 450};
        QTest::addRow("one page") << 3 << 3 << QList<int>{0};
    }
    void anOwnQobuzPlaylistIsReadInPages()
    {
        QFETCH(int, tracks);
        QFETCH(int, total);
        QFETCH(QList<int>, offsets);
        MirrorRig r;
        QVERIFY(r.started);
        r.qobuz.addPlaylist(u"56"_s, tracks);
        r.qobuz.setPlaylistTotal(u"56"_s, total);
        const QList<ContentItem> loaded = QCoro::waitFor(
            r.mirror->fetchPlaylistTracks(playlistOf(u"56"_s, R"({"source":"QOBUZ"})"_ba)));
        QCOMPARE(loaded.size(), tracks);
        QCOMPARE(loaded.first().id, u"p56-1"_s);
        QList<int> asked;
        for (const TestHttpRequest &request : r.qobuzRequests(u"/playlist/get"_s)) {
            asked.append(request.query.queryItemValue(u"offset"_s).toInt());
            QCOMPARE(request.query.queryItemValue(u"extra"_s), u"tracks"_s);
        }
        QCOMPARE(asked, offsets);
        // Holds for the row with the total of 600 as well: a read that ran into an empty page
        // counts as complete.
        QVERIFY(r.mirror->lastTrackLoadComplete());
    }

    void aCloudPlaylistIsReadInPagesOf2000()
    {
        MirrorRig r;
        QVERIFY(r.started);
        Json tracks = Json::array();
        // 4500 tracks fill pages 0 and 1 with 2000 each and leave 500 for page 2, so three
        // requests are expected.
        for (int i = 1; i <= 4500; ++i)
            tracks.push_back(Json{{"id", i}, {"clientKey", std::to_string(i)}, {"type", "TIDAL"},
                {"title", "Song " + std::to_string(i)}});
        r.cloud.playlists().push_back(Json{{"id", 77}, {"title", "Cloud"}, {"tracks", tracks}});
        const ContentItem playlist = playlistOf(u"77"_s, R"({"id":77,"isOrvia":true})"_ba);

        const QList<ContentItem> loaded = QCoro::waitFor(r.mirror->fetchPlaylistTracks(playlist));
        QCOMPARE(loaded.size(), 4500);
        QVERIFY(r.mirror->lastTrackLoadComplete());
        QList<int> pages;
        for (const TestHttpRequest &request :
            requestsOf(r.cloud.requests(), "GET", u"/v1/member/playlist/77"_s)) {
            pages.append(request.query.queryItemValue(u"page"_s).toInt());
            QCOMPARE(request.query.queryItemValue(u"size"_s), u"2000"_s);
            QCOMPARE(request.query.queryItemValue(u"isOrvia"_s), u"true"_s);
        }
        QCOMPARE(pages, (QList<int>{0, 1, 2}));
        QCOMPARE(loaded.last().title, u"Song 4500"_s);
    }

    void aCloudReadWithoutAMemberAsksNothing()
    {
        MirrorRig r;
        QVERIFY(r.started);
        // Without a member token the load gives an empty list, not a failure, and the cloud is not
        // asked at all.
        r.memberToken.reset();
        QVERIFY(
            QCoro::waitFor(r.mirror->fetchPlaylistTracks(playlistOf(u"77"_s, R"({"id":77})"_ba)))
                .isEmpty());
        QVERIFY(r.cloud.requests().isEmpty());
    }
};

ORVIA_TEST(OwnServicePlaylistsTest)

} // namespace orvia::test

#include "own_service_playlists_test.moc"
