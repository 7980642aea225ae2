/*
 * Mirrors cloud playlists to the test services of a MirrorRig through createMirror, editMirror and
 * deleteMirrors, and checks what the services hold afterwards. Creating gives a
 * ServicePlaylistLink whose clientKey names the service playlist and whose lastUpdate is the
 * service's time of change; editing needs that key and answers the new time, and deleting finds
 * the key in the cloud playlist's raw record. Many tests therefore create a mirror first and then
 * edit or delete it. Failures and request counts are checked too, since one service must not hold
 * up another and large lists have to go out in parts.
 */
#include "mirror_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace mirror_rig;

namespace {
namespace ORVIA_UNIT {

// The id is the same for all of these playlists and is no service id, so the link to the service
// can come only from the raw record.
ContentItem cloudPlaylist(const QByteArray &raw)
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = u"cloud"_s,
        .title = u"Cloud"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json::parse(raw.toStdString())};
}

// Numbers run from 1 to count: ids(u"q"_s, 3) gives q1, q2, q3, all distinct, so none is lost when
// Qobuz tracks are made distinct.
QStringList ids(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

// The ways a service is made to fail in aFailingServiceFailsItsOwnMirrorOnly. The data table
// carries them as int, and the test casts them back for its switch.
enum class Trouble {
    QobuzCreateFails,
    QobuzSignedOut,
    BugsCreateSaysMissing,
    BugsWithoutDeviceId,
    TidalItemsFail,
    TidalSignedOut,
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Cloud playlists mirrored to the member's Tidal, Qobuz, Bugs and Apple Music playlists.
class PlaylistServiceMirrorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTidalMirrorGetsItsTracksInChunks()
    {
        MirrorRig r;
        QVERIFY(r.started);
        // The type is given in lower case here and in upper case in other tests; both have to
        // reach Tidal.
        const std::optional<ServicePlaylistLink> link = QCoro::waitFor(
            r.mirror->createMirror(u"tidal"_s, u"Road"_s, u"For the car"_s, tidalTracks(1, 1200)));
        QVERIFY(link);
        // The client key is the id of the playlist that was created. This check goes before the
        // lookup below, so that the lookup finds a real playlist.
        QVERIFY(r.tidal.playlists().contains(link->clientKey));
        const Json &created = r.tidal.playlists()[link->clientKey];
        QVERIFY(created["title"] == Json("Road"));
        QVERIFY(created["description"] == Json("For the car"));
        QCOMPARE(r.tidalItems(link->clientKey).size(), 1200);
        QCOMPARE(r.tidalItems(link->clientKey).first(), u"1"_s);
        // The stored time must be the one Tidal holds once the tracks are in. A time taken before
        // the tracks were added could already be out of date.
        QCOMPARE(link->lastUpdate, std::optional(memberText(created, "lastUpdated")));

        QList<int> toIndexes;
        for (const TestHttpRequest &request : requestsOf(
                 r.tidal.requests(), "POST", u"/v1/playlists/"_s + link->clientKey + u"/items"_s))
            toIndexes.append(formOf(request).queryItemValue(u"toIndex"_s).toInt());
        // 1200 tracks go out as 500, 500 and 200. toIndex is the number of tracks already added,
        // so the chunks land one behind the other and keep their order.
        QCOMPARE(toIndexes, (QList<int>{0, 500, 1000}));
    }

    void aQobuzMirrorHoldsItsDistinctTracks()
    {
        MirrorRig r;
        QVERIFY(r.started);
        // Of these four tracks the second "a" is a repeat and the last belongs to Tidal, so the
        // Qobuz playlist ends up with a and b.
        QList<ContentItem> tracks = qobuzTracks({u"a"_s, u"b"_s, u"a"_s});
        tracks.append(tidalTrack(5));
        const std::optional<ServicePlaylistLink> link
            = QCoro::waitFor(r.mirror->createMirror(u"QOBUZ"_s, u"Q list"_s, u"intro"_s, tracks));
        QVERIFY(link);
        QCOMPARE(r.qobuzItems(link->clientKey), (QStringList{u"a"_s, u"b"_s}));
        QCOMPARE(r.qobuz.playlistName(link->clientKey), u"Q list"_s);
        QVERIFY(link->lastUpdate && !link->lastUpdate->isEmpty());
    }

    void aQobuzListLongerThanQobuzKeepsIsRefused()
    {
        MirrorRig r;
        QVERIFY(r.started);
        // The list is refused whole, not cut. It is refused before the creation, so no empty or
        // partial playlist is left on Qobuz.
        QCOMPARE(failureOf(r.mirror->createMirror(
                     u"QOBUZ"_s, u"Long"_s, {}, qobuzTracks(ids(u"q"_s, 2300)))),
            u"qobuz_playlist_too_long"_s);
        QCOMPARE(r.qobuzRequests(u"/playlist/create"_s).size(), 0);
    }

    void aBugsMirrorHoldsItsTracksButNoVideos()
    {
        MirrorRig r;
        QVERIFY(r.started);
        QList<ContentItem> tracks{bugsTrack(3), bugsTrack(1)};
        // A video that is tagged BUGS like an ordinary track; what gives it away is an mv_id
        // without a track_id.
        tracks.append(trackOf(R"({"mv_id":9,"source":"BUGS"})"_ba));
        const std::optional<ServicePlaylistLink> link = QCoro::waitFor(
            r.mirror->createMirror(u"BUGS"_s, u"B list"_s, u"not written"_s, tracks));
        QVERIFY(link);
        // The client key of a Bugs mirror is the album's number as text. The pointer is checked
        // before it is used, because no album may be found.
        const Json *album = r.bugsAlbum(link->clientKey.toLongLong());
        QVERIFY(album);
        QVERIFY((*album)["title"] == Json("B list"));
        // Order is kept as given, 3 before 1, not sorted by id.
        QVERIFY((*album)["track_ids"] == Json::array({3, 1}));
        QCOMPARE(link->lastUpdate, std::optional(memberText(*album, "upd_dt")));
        const TestHttpRequest sent = r.bugsRequests("POST", u"/myalbum"_s).first();
        // Bugs wants the streamer's device id with the creation; without one the mirror fails, as
        // the row with bugs_device_id_missing shows.
        QCOMPARE(sent.query.queryItemValue(u"device_id"_s), u"device-key"_s);
    }

    void appleMusicIsCreatedOnlyOtherTypesNever()
    {
        MirrorRig r;
        QVERIFY(r.started);
        const std::optional<ServicePlaylistLink> apple = QCoro::waitFor(
            r.mirror->createMirror(u"APPLE_MUSIC"_s, u"A"_s, {}, tidalTracks(1, 2)));
        // The link has a client key but no lastUpdate, as Apple Music gives no time here. Code
        // that reads the link must cope with the empty value.
        QCOMPARE(apple, std::optional(ServicePlaylistLink{.clientKey = u"p.apple-1"_s}));
        // The entry shows the name and the number of tracks handed over.
        QCOMPARE(r.appleCreated, (QStringList{u"A/2"_s}));
        // Types without a mirror give an empty optional, not a failure, so a caller can tell
        // "nothing to do" from "went wrong".
        for (const QString &type : {u"MUSIC"_s, u"UNITED"_s}) {
            QCOMPARE(QCoro::waitFor(r.mirror->createMirror(type, u"X"_s, {}, tidalTracks(1, 2))),
                std::optional<ServicePlaylistLink>());
        }
        // An edit gives no time back either, even though a stored time was passed in.
        QCOMPARE(QCoro::waitFor(r.mirror->editMirror(
                     u"APPLE_MUSIC"_s, u"p.apple-1"_s, u"A"_s, {}, u"t"_s, {}, tidalTracks(1, 2))),
            std::optional<QString>());
        QVERIFY(r.tidal.requests().isEmpty());
        QVERIFY(r.qobuz.requests().isEmpty());
    }

    void aFailingServiceFailsItsOwnMirrorOnly_data()
    {
        QTest::addColumn<int>("trouble");
        QTest::addColumn<QString>("type");
        // The start of the failure text. Those that end in a colon and a space are followed by a
        // detail that the test leaves open.
        QTest::addColumn<QString>("failure");
        QTest::addRow("Qobuz refuses the creation")
            << int(Trouble::QobuzCreateFails) << u"QOBUZ"_s << u"CREATE_QOBUZ_PLAYLIST_FAILED: "_s;
        QTest::addRow("Qobuz signed out")
            << int(Trouble::QobuzSignedOut) << u"QOBUZ"_s << u"qobuz_login_required"_s;
        // On creation ret_code 2 is a failure although the HTTP status is 200. On an edit the same
        // code means that the album is gone, which is no failure as long as a time is stored.
        QTest::addRow("Bugs answers that nothing was found") << int(
            Trouble::BugsCreateSaysMissing) << u"BUGS"_s << u"CREATE_BUGS_PLAYLIST_FAILED: "_s;
        QTest::addRow("Bugs without the streamer's key")
            << int(Trouble::BugsWithoutDeviceId) << u"BUGS"_s << u"bugs_device_id_missing"_s;
        // Here the playlist itself can still be created; it is the adding of tracks that is
        // refused and has to fail the mirror.
        QTest::addRow("Tidal refuses the tracks")
            << int(Trouble::TidalItemsFail) << u"TIDAL"_s << u"ADD_TIDAL_PLAYLIST_TRACK_FAILED: "_s;
        QTest::addRow("Tidal signed out")
            << int(Trouble::TidalSignedOut) << u"TIDAL"_s << u"tidal_login_required"_s;
    }
    void aFailingServiceFailsItsOwnMirrorOnly()
    {
        QFETCH(int, trouble);
        QFETCH(QString, type);
        QFETCH(QString, failure);
        MirrorRig r;
        QVERIFY(r.started);
        switch (Trouble(trouble)) {
        case Trouble::QobuzCreateFails:
            r.qobuz.answerJson("POST", u"/api.json/0.2/playlist/create"_s, 500,
                Json{{"status", "error"}, {"message", "down"}});
            break;
        case Trouble::QobuzSignedOut:
            // A token made of blanks must count as signed out, the same as having none.
            r.qobuzToken = u"  "_s;
            break;
        case Trouble::BugsCreateSaysMissing:
            r.bugs.answerJson("POST", u"/open/5/myalbum"_s, 200, Json{{"ret_code", 2}});
            break;
        case Trouble::BugsWithoutDeviceId:
            r.bugsDeviceId.clear();
            break;
        case Trouble::TidalItemsFail:
            // The new playlist's id is not known before it is created, so the refusal is set for
            // "*" instead of one id.
            r.tidal.refuseEdits(u"*"_s, 500, Json{{"userMessage", "down"}});
            break;
        case Trouble::TidalSignedOut:
            r.tidalUser.reset();
            break;
        }
        // One track for each of the three services, so that whichever type is mirrored has a track
        // of its own to hold.
        const QList<ContentItem> tracks{tidalTrack(1), qobuzTrack(u"q1"_s), bugsTrack(1)};
        QVERIFY(failureOf(r.mirror->createMirror(type, u"T"_s, {}, tracks)).startsWith(failure));

        // The other services still mirror.
        for (const QString &other : {u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s}) {
            // The trouble stays in place while the others run, so a service that leaned on the
            // failing one would show up here.
            if (other != type)
                QVERIFY(QCoro::waitFor(r.mirror->createMirror(other, u"T"_s, {}, tracks)));
        }
    }

    void aTidalEditReplacesTheItems()
    {
        MirrorRig r;
        QVERIFY(r.started);
        const ServicePlaylistLink link
            = *QCoro::waitFor(r.mirror->createMirror(u"TIDAL"_s, u"Old"_s, {}, tidalTracks(1, 3)));
        // The edit gets the added tracks and the complete new list. The mirror held 1, 2, 3; the
        // result has to be 2, 3, 4, so track 1 goes although no argument names it as removed.
        const std::optional<QString> updated
            = QCoro::waitFor(r.mirror->editMirror(u"TIDAL"_s, link.clientKey, u"New"_s, u"intro"_s,
                link.lastUpdate, {tidalTrack(4)}, {tidalTrack(2), tidalTrack(3), tidalTrack(4)}));
        QCOMPARE(r.tidalItems(link.clientKey), (QStringList{u"2"_s, u"3"_s, u"4"_s}));
        QVERIFY(r.tidal.playlists()[link.clientKey]["title"] == Json("New"));
        QVERIFY(updated && *updated != link.lastUpdate);
        // The answer has to be the time Tidal holds after the last change, because it becomes the
        // stored time that later edits pass in.
        QCOMPARE(
            updated, std::optional(memberText(r.tidal.playlists()[link.clientKey], "lastUpdated")));
    }

    void aServicePlaylistGoneOrNotOwnedKeepsTheStoredTime_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The time kept from the last sync. A null text stands for none, and the result column
        // holds either the time given back or the start of a failure text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("result");
        // The stored time comes back trimmed: " S1 " gives S1.
        QTest::addRow("Tidal playlist gone")
            << u"TIDAL"_s << 404 << R"({"userMessage":"Playlist not found"})"_ba << u" S1 "_s
            << u"S1"_s;
        // Status 403 with the message about the owner is treated like a playlist that is gone:
        // there is nothing the member could change, so the edit does not fail.
        QTest::addRow("Tidal playlist of someone else")
            << u"TIDAL"_s << 403
            << R"({"userMessage":"Cant modify playlist, user is not owner."})"_ba << u"S2"_s
            << u"S2"_s;
        // The same 404 fails when there is no stored time to give back.
        QTest::addRow("gone, and no time stored")
            << u"TIDAL"_s << 404 << R"({})"_ba << QString()
            << u"EDIT_PLAYLIST_FAILED: LAST_UPDATE_DATETIME_IS_NULL"_s;
        // A plain server error must not pass for a missing playlist, so the stored S3 is not
        // returned.
        QTest::addRow("Tidal failing otherwise")
            << u"TIDAL"_s << 500 << R"({"userMessage":"boom"})"_ba << u"S3"_s
            << u"EDIT_TIDAL_PLAYLIST_FAILED: "_s;
        QTest::addRow("Qobuz playlist of someone else")
            << u"QOBUZ"_s << 403
            << R"({"message":"Current authenticated user is not authorized to perform this request"})"_ba
            << u"S4"_s << u"S4"_s;
        // Qobuz reports a missing playlist with status 400 and a message, so a test for 404 alone
        // would not do.
        QTest::addRow("Qobuz playlist gone")
            << u"QOBUZ"_s << 400 << R"({"message":"No result matching given argument"})"_ba
            << u"S5"_s << u"S5"_s;
        // Bugs reports it with HTTP status 200, so the ret_code in the body has to be read. The
        // next row has another code and status 500, which is a real failure.
        QTest::addRow("Bugs answers that nothing was found")
            << u"BUGS"_s << 200 << R"({"ret_code":2})"_ba << u"S6"_s << u"S6"_s;
        QTest::addRow("Bugs failing otherwise") << u"BUGS"_s << 500 << R"({"ret_code":9})"_ba
                                                << u"S7"_s << u"EDIT_BUGS_PLAYLIST_FAILED: "_s;
    }
    void aServicePlaylistGoneOrNotOwnedKeepsTheStoredTime()
    {
        QFETCH(QString, type);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, stored);
        QFETCH(QString, result);
        MirrorRig r;
        QVERIFY(r.started);
        const QList<ContentItem> tracks{tidalTrack(1), qobuzTrack(u"q1"_s), bugsTrack(1)};
        // The mirror is created while the service still works. The trouble is set up afterwards
        // because the Tidal and Bugs answers are tied to the client key that creation gives.
        const ServicePlaylistLink link
            = *QCoro::waitFor(r.mirror->createMirror(type, u"T"_s, {}, tracks));
        const Json answer = Json::parse(body.toStdString());
        if (type == u"TIDAL"_s)
            r.tidal.refuseEdits(link.clientKey, status, answer);
        else if (type == u"QOBUZ"_s)
            r.qobuz.answerJson("POST", u"/api.json/0.2/playlist/update"_s, status, answer);
        else
            r.bugs.answerJson("PUT", u"/open/5/myalbum/"_s + link.clientKey, status, answer);
        // Tested with isNull, not isEmpty, so only the row with QString() passes no time at all.
        const std::optional<QString> kept = stored.isNull() ? std::nullopt : std::optional(stored);
        QCoro::Task<std::optional<QString>> editing
            = r.mirror->editMirror(type, link.clientKey, u"T2"_s, {}, kept, {}, tracks);
        // outcomeOf turns a time and a failure alike into text, which lets one startsWith check
        // serve both kinds of row.
        const QString got = QCoro::waitFor(outcomeOf(std::move(editing)));
        QVERIFY2(got.startsWith(result), qPrintable(got));
    }

    void aMissingClientKeyFailsTheEdit()
    {
        MirrorRig r;
        // A client key of blanks counts as missing. The type is passed in lower case, yet the
        // failure text names the service in upper case.
        QCOMPARE(failureOf(r.mirror->editMirror(u"qobuz"_s, u"  "_s, u"T"_s, {}, u"S"_s, {}, {})),
            u"EDIT_QOBUZ_PLAYLIST_FAILED: missing clientKey"_s);
    }

    void aQobuzEditThatAddsAppendsOnlyTheNewTracks()
    {
        MirrorRig r;
        QVERIFY(r.started);
        const ServicePlaylistLink link = *QCoro::waitFor(
            r.mirror->createMirror(u"QOBUZ"_s, u"Q"_s, {}, qobuzTracks({u"a"_s, u"b"_s})));
        // Creation sends Qobuz requests of its own, so the log is cleared and the counts below
        // cover the edit alone.
        r.qobuz.clearRequests();
        // The old list a, b followed by the added c is exactly the new list a, b, c, so appending
        // is enough and the playlist need not be rewritten.
        const std::optional<QString> updated
            = QCoro::waitFor(r.mirror->editMirror(u"QOBUZ"_s, link.clientKey, u"Q2"_s, u"i"_s,
                link.lastUpdate, qobuzTracks({u"c"_s}), qobuzTracks({u"a"_s, u"b"_s, u"c"_s})));
        QCOMPARE(r.qobuzItems(link.clientKey), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        const QList<TestHttpRequest> updates = r.qobuzRequests(u"/playlist/update"_s);
        QCOMPARE(updates.size(), 1);
        // The update carries the new texts but no track_ids, since that parameter replaces the
        // whole list, as the reorder test shows.
        QVERIFY(!updates.first().query.hasQueryItem(u"track_ids"_s));
        // Fully decoded because the commas between ids may be percent-encoded in the query. Only c
        // may be sent; a and b are already there.
        QCOMPARE(r.qobuzRequests(u"/playlist/addTracks"_s)
                     .first()
                     .query.queryItemValue(u"track_ids"_s, QUrl::FullyDecoded),
            u"c"_s);
        QVERIFY(updated && *updated != link.lastUpdate);
    }

    void aQobuzReorderReplacesTheList()
    {
        MirrorRig r;
        QVERIFY(r.started);
        const QStringList many = ids(u"q"_s, 1200);
        const ServicePlaylistLink link
            = *QCoro::waitFor(r.mirror->createMirror(u"QOBUZ"_s, u"Q"_s, {}, qobuzTracks(many)));
        // The same tracks in another order: nothing is added, so appending could not give this
        // result and the list has to be replaced.
        QStringList reversed = many;
        std::reverse(reversed.begin(), reversed.end());
        r.qobuz.clearRequests();
        QVERIFY(QCoro::waitFor(r.mirror->editMirror(
            u"QOBUZ"_s, link.clientKey, u"Q"_s, {}, link.lastUpdate, {}, qobuzTracks(reversed))));
        QCOMPARE(r.qobuzItems(link.clientKey), reversed);
        const QList<TestHttpRequest> updates = r.qobuzRequests(u"/playlist/update"_s);
        QCOMPARE(updates.size(), 1);
        // The one update replaces the list with the first 500 ids, and the other 700 follow in two
        // addTracks calls. A second update would wipe what the first one wrote.
        QCOMPARE(updates.first()
                     .query.queryItemValue(u"track_ids"_s, QUrl::FullyDecoded)
                     .split(u',')
                     .size(),
            500);
        QCOMPARE(r.qobuzRequests(u"/playlist/addTracks"_s).size(), 2);

        // Emptied: the list is cleared by one update.
        r.qobuz.clearRequests();
        // With no tracks left there are no ids to send, yet the update still has to go out, or the
        // old list would stay on Qobuz.
        QVERIFY(QCoro::waitFor(
            r.mirror->editMirror(u"QOBUZ"_s, link.clientKey, u"Q"_s, {}, link.lastUpdate, {}, {})));
        QCOMPARE(r.qobuzItems(link.clientKey), QStringList());
        QCOMPARE(r.qobuzRequests(u"/playlist/update"_s)
                     .first()
                     .query.queryItemValue(u"track_ids"_s, QUrl::FullyDecoded),
            QString());
    }

    void aBugsEditReplacesTheTracks()
    {
        MirrorRig r;
        QVERIFY(r.started);
        const ServicePlaylistLink link = *QCoro::waitFor(r.mirror->createMirror(
            u"BUGS"_s, u"B"_s, {}, {bugsTrack(1), bugsTrack(2), bugsTrack(3)}));
        // The list changes from 1, 2, 3 to 3, 4.
        const std::optional<QString> updated
            = QCoro::waitFor(r.mirror->editMirror(u"BUGS"_s, link.clientKey, u"B2"_s, {},
                link.lastUpdate, {bugsTrack(4)}, {bugsTrack(3), bugsTrack(4)}));
        const Json *album = r.bugsAlbum(link.clientKey.toLongLong());
        QVERIFY((*album)["track_ids"] == Json::array({3, 4}));
        QVERIFY((*album)["title"] == Json("B2"));
        QCOMPARE(updated, std::optional(memberText(*album, "upd_dt")));
        const QList<TestHttpRequest> removals
            = r.bugsRequests("DELETE", u"/myalbum/"_s + link.clientKey + u"/track"_s);
        QCOMPARE(removals.size(), 1);
        // All three old entries are removed in one request, track 3 included, and the new list is
        // then written in its order. A body that is not JSON becomes a null value of size 0, so
        // the check fails cleanly instead of reading an empty optional.
        QCOMPARE(removals.first().json().value_or(Json())["playlist_track_ids"].size(), size_t(3));
    }

    void bulkDeletesReachEveryLinkedService()
    {
        MirrorRig r;
        QVERIFY(r.started);
        const QList<ContentItem> tracks{tidalTrack(1), qobuzTrack(u"q1"_s), bugsTrack(1)};
        const ServicePlaylistLink tidal
            = *QCoro::waitFor(r.mirror->createMirror(u"TIDAL"_s, u"T"_s, {}, tracks));
        const ServicePlaylistLink qobuz
            = *QCoro::waitFor(r.mirror->createMirror(u"QOBUZ"_s, u"Q"_s, {}, tracks));
        const ServicePlaylistLink bugs
            = *QCoro::waitFor(r.mirror->createMirror(u"BUGS"_s, u"B"_s, {}, tracks));
        // A second Qobuz playlist that no cloud record points to. It must survive the bulk delete.
        const ServicePlaylistLink spare
            = *QCoro::waitFor(r.mirror->createMirror(u"QOBUZ"_s, u"Q"_s, {}, tracks));
        // The first three records are linked: Tidal through the nested uuid, because its client
        // key is all digits, then Qobuz with its type in lower case, then Bugs. The last three
        // give nothing to delete: no client key, a Bugs key that is not a number, and a type
        // without a service playlist.
        const QList<ContentItem> playlists{
            cloudPlaylist(
                "{\"type\":\"TIDAL\",\"clientKey\":1700000000000,\"playlist\":{\"uuid\":\""
                + tidal.clientKey.toUtf8() + "\"}}"),
            cloudPlaylist(
                "{\"type\":\"qobuz\",\"clientKey\":\"" + qobuz.clientKey.toUtf8() + "\"}"),
            cloudPlaylist("{\"type\":\"BUGS\",\"clientKey\":\"" + bugs.clientKey.toUtf8() + "\"}"),
            cloudPlaylist(R"({"type":"QOBUZ"})"_ba),
            cloudPlaylist(R"({"type":"BUGS","clientKey":"abc"})"_ba),
            cloudPlaylist(R"({"type":"MUSIC","clientKey":"1"})"_ba),
        };

        // Off: nothing is deleted.
        r.syncOn = false;
        r.tidal.clearRequests();
        QCoro::waitFor(r.mirror->deleteMirrors(playlists));
        r.syncOn = true;
        // When the setting cannot be read it counts as off. Deleting on a guess could not be
        // undone, and the call must still end without throwing.
        r.syncFails = true;
        QCoro::waitFor(r.mirror->deleteMirrors(playlists));
        QVERIFY(r.tidal.requests().isEmpty());
        QVERIFY(r.tidal.playlists().contains(tidal.clientKey));

        // On, with Qobuz failing: the others are deleted all the same.
        r.syncFails = false;
        // Set after the mirrors exist, and for the delete path alone. QCoro::waitFor would pass an
        // exception on, so the call below also shows that a failing service does not make the bulk
        // delete fail.
        r.qobuz.answerJson("POST", u"/api.json/0.2/playlist/delete"_s, 500, Json::object());
        r.bugs.clearRequests();
        QCoro::waitFor(r.mirror->deleteMirrors(playlists));
        QVERIFY(!r.tidal.playlists().contains(tidal.clientKey));
        QVERIFY(!r.bugsAlbum(bugs.clientKey.toLongLong()));
        // One request, although two records have the type BUGS: the key "abc" is dropped before
        // anything is sent.
        QCOMPARE(r.bugsRequests("DELETE", u"/myalbum"_s).size(), 1);
        // Likewise the Qobuz record without a client key sends nothing, and the failed delete is
        // not tried a second time.
        QCOMPARE(r.qobuzRequests(u"/playlist/delete"_s).size(), 1);
        QCOMPARE(
            r.qobuzRequests(u"/playlist/delete"_s).first().query.queryItemValue(u"playlist_id"_s),
            qobuz.clientKey);
        QVERIFY(!r.qobuzItems(spare.clientKey).isEmpty());
    }
};

ORVIA_TEST(PlaylistServiceMirrorTest)

} // namespace orvia::test

#include "playlist_service_mirror_test.moc"
