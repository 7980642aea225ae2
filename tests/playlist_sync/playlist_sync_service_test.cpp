/*
 * Checks PlaylistSyncService directly, without dialogs or a page, against a fake cloud and fake
 * Tidal, Qobuz and Bugs servers. A test puts a playlist on a service and a linked one in the
 * cloud, calls check(), and passes the snapshot from a mismatch on to syncDirection(); a playlist
 * that is not found goes to recreateThirdPartyOrDeleteOrvia() instead. The calls are coroutines,
 * run to their end with QCoro::waitFor(). Afterwards the tests compare the tracks and times stored
 * on both sides, the requests the fakes received and the pauses taken on the fake clock.
 */
#include "sync_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace sync_rig;

namespace {
namespace ORVIA_UNIT {

// The state of the service's side that arrange() sets up. Refused400, RetCode2, NoStreamerKey,
// EmptyBody and TextBody exist for Bugs alone; with another type arrange() takes no notice of them
// and the playlists come out in sync.
enum class Side {
    InSync,
    ServiceNewer,
    Gone,
    Refused400,
    RetCode2,
    Failing,
    SignedOut,
    NoStreamerKey,
    EmptyBody,
    TextBody
};

struct Linked
{
    QString type;
    QString key;
};

// The playlist of `type` on its service as `side` puts it, and the cloud playlist linked to it
// (holding two tracks).
ContentItem arrange(SyncRig &r, const QString &type, Side side)
{
    // Two times a month apart. In every state but ServiceNewer the cloud gets the same time as the
    // service, so that nothing but the state under test can change the result.
    const QString stamp = u"2026-05-01T10:00:00.000+0000"_s;
    const QString older = u"2026-04-01T10:00:00.000+0000"_s;
    QString key;
    QString serviceStamp = stamp;
    if (type == u"TIDAL"_s) {
        key = u"tl-1"_s;
        // For Gone the playlist is just not added, while the cloud one below is still linked to
        // its key.
        if (side != Side::Gone)
            r.addTidalPlaylist(key, 3, stamp);
        // The playlist exists, but reading it answers 500; the check has to tell this from a
        // playlist that is gone.
        if (side == Side::Failing)
            r.tidal.host().answerJson("GET", u"/v1/playlists/tl-1"_s, 500, Json{{"status", 500}});
        if (side == Side::SignedOut)
            r.tidalUser.reset();
    } else if (type == u"QOBUZ"_s) {
        key = u"q-1"_s;
        // A Qobuz playlist never edited has no "updated_at".
        serviceStamp.clear();
        if (side != Side::Gone)
            r.qobuz.addPlaylist(key, 3);
        if (side == Side::Failing)
            r.qobuz.answerJson(
                "GET", u"/api.json/0.2/playlist/get"_s, 503, Json{{"message", "down"}});
        if (side == Side::SignedOut)
            r.qobuzToken.reset();
    } else {
        // The fake album has the number 77 and the cloud keeps it as the text "77", which is also
        // the last part of the paths below.
        key = u"77"_s;
        if (side != Side::Gone)
            r.addBugsPlaylist(77, {1, 2, 3}, stamp);
        // Bugs has more than one way to say that an album is gone: next to a 404 there is a 400,
        // and a 200 whose "ret_code" is 2. A 500 with another code is a failure.
        if (side == Side::Refused400)
            r.bugs.answerJson("GET", u"/open/5/myalbum/77"_s, 400, Json{{"ret_code", 400}});
        if (side == Side::RetCode2)
            r.bugs.answerJson("GET", u"/open/5/myalbum/77"_s, 200, Json{{"ret_code", 2}});
        if (side == Side::Failing)
            r.bugs.answerJson("GET", u"/open/5/myalbum/77"_s, 500, Json{{"ret_code", 9}});
        if (side == Side::EmptyBody)
            r.bugs.answer("GET", u"/open/5/myalbum/77"_s, 200, QByteArray());
        if (side == Side::TextBody)
            r.bugs.answer("GET", u"/open/5/myalbum/77"_s, 200, "<html>busy</html>");
        if (side == Side::SignedOut)
            r.bugsToken.reset();
        if (side == Side::NoStreamerKey)
            r.bugsDeviceId.clear();
    }
    // For Qobuz the service's time is empty, so in sync means empty on both sides, and
    // ServiceNewer sets the older time against none. That row still expects a mismatch: the check
    // asks whether the times differ, not which one is later.
    const QString cloudStamp = side == Side::ServiceNewer ? older : serviceStamp;
    return r.addCloudPlaylist(type, key, cloudStamp, cloudTracks(type, 1, 2));
}

// Counts every request the fake of `type` has received since the rig started; a type other than
// TIDAL or QOBUZ is taken as Bugs.
int requestsTo(SyncRig &r, const QString &type)
{
    if (type == u"TIDAL"_s)
        return int(r.tidal.requests().size());
    if (type == u"QOBUZ"_s)
        return int(r.qobuz.requests().size());
    return int(r.bugs.requests().size());
}

// The track keys in stored order, so that one comparison covers content, order and count.
QStringList clientKeysOf(const Json &tracks)
{
    QStringList keys;
    for (const Json &track : tracks)
        keys.append(memberText(track, "clientKey"));
    return keys;
}

// numbered(1, 3) gives "1", "2", "3"; a count of 0 gives an empty list, which the cleared Qobuz
// playlist is compared with.
QStringList numbered(int first, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(first + i));
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The playlist sync against the fake cloud and the fake Tidal, Qobuz and Bugs.
class PlaylistSyncServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds one row per service for the states they share, then the answers peculiar to Bugs. A
    // reason of -1 marks rows whose reason is not compared, since it has a meaning only when the
    // result is `unavailable`.
    void checkTellsTheSidesApart_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("reason");
        const int none = int(PlaylistSyncCheckResult::none);
        const int mismatch = int(PlaylistSyncCheckResult::mismatch);
        const int notFound = int(PlaylistSyncCheckResult::notFound);
        const int unavailable = int(PlaylistSyncCheckResult::unavailable);
        const int signedOut = int(PlaylistSyncUnavailable::signedOut);
        const int readFailed = int(PlaylistSyncUnavailable::readFailed);
        for (const QString &type : {u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s}) {
            const QByteArray name = type.toLatin1();
            QTest::addRow("%s in sync", name.data()) << type << int(Side::InSync) << none << -1;
            QTest::addRow("%s newer", name.data())
                << type << int(Side::ServiceNewer) << mismatch << -1;
            QTest::addRow("%s gone (404)", name.data())
                << type << int(Side::Gone) << notFound << -1;
            QTest::addRow("%s failing", name.data())
                << type << int(Side::Failing) << unavailable << readFailed;
            QTest::addRow("%s signed out", name.data())
                << type << int(Side::SignedOut) << unavailable << signedOut;
        }
        // A 400 counts as gone for Bugs, whereas the 500 in the failing rows is a read that
        // failed.
        QTest::addRow("BUGS answers 400") << u"BUGS"_s << int(Side::Refused400) << notFound << -1;
        QTest::addRow("BUGS answers ret_code 2")
            << u"BUGS"_s << int(Side::RetCode2) << notFound << -1;
        // An accepted answer without a record is a read that failed, not a playlist gone.
        QTest::addRow("BUGS answers 200 with nothing")
            << u"BUGS"_s << int(Side::EmptyBody) << unavailable << readFailed;
        QTest::addRow("BUGS answers 200 with a text")
            << u"BUGS"_s << int(Side::TextBody) << unavailable << readFailed;
        // A missing streamer key is reported like a missing sign-in and not like a failed read.
        QTest::addRow("BUGS without a streamer key")
            << u"BUGS"_s << int(Side::NoStreamerKey) << unavailable << signedOut;
    }
    // The result, the reason, the count and the snapshot are checked together, so that a wrong
    // mixture of them is found too.
    void checkTellsTheSidesApart()
    {
        QFETCH(QString, type);
        QFETCH(int, side);
        QFETCH(int, result);
        QFETCH(int, reason);
        SyncRig r;
        QVERIFY(r.started);
        const ContentItem header = arrange(r, type, Side(side));
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QCOMPARE(int(check.result), result);
        // The cloud's own count, whatever the service says (3 there, 2 here).
        QCOMPARE(check.orviaTrackCount, 2);
        if (reason >= 0)
            QCOMPARE(int(check.unavailable), reason);
        // A snapshot comes with a mismatch and with no other result. The copies further down
        // dereference it, so they must have a mismatch first.
        QCOMPARE(check.snapshot.has_value(), result == int(PlaylistSyncCheckResult::mismatch));
        if (check.snapshot) {
            QCOMPARE(check.snapshot->trackCount, type == u"BUGS"_s ? 3 : 3);
            QCOMPARE(check.snapshot->displayName,
                type == u"TIDAL"_s       ? u"TIDAL"_s
                    : type == u"QOBUZ"_s ? u"Qobuz"_s
                                         : u"Bugs"_s);
        }
        // Without an account or key the check ends before anything is sent, so the service sees no
        // request.
        if (Side(side) == Side::SignedOut || Side(side) == Side::NoStreamerKey)
            QCOMPARE(requestsTo(r, type), 0);
    }

    void anUnlinkedPlaylistAsksNobody_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addRow("no client key") << u"TIDAL"_s << QString();
        QTest::addRow("a type no service has") << u"MUSIC"_s << u"tl-1"_s;
        QTest::addRow("Apple Music") << u"APPLE_MUSIC"_s << u"p.1"_s;
    }
    // A playlist without a key, or with a type that has no sync, gives the default result, and
    // neither the cloud nor Tidal is asked.
    void anUnlinkedPlaylistAsksNobody()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        SyncRig r;
        QVERIFY(r.started);
        const ContentItem header = r.addCloudPlaylist(type, key, u"T"_s);
        QCOMPARE(QCoro::waitFor(r.service.check(header)), PlaylistSyncCheck{});
        QVERIFY(r.cloud.requests().isEmpty());
        QVERIFY(r.tidal.requests().isEmpty());
    }

    // The type is matched without regard to case.
    void aLowerCaseTypeStillNamesItsService()
    {
        QCOMPARE(PlaylistSyncService::providerOf(ContentItem{.raw = Json{{"type", "tidal"}}}),
            std::optional(PlaylistSyncProvider::tidal));
        // A missing time becomes an empty text and a number its decimal digits, so that times from
        // services with different formats can be compared as text.
        QCOMPARE(PlaylistSyncService::normalizeUpdateTime(nullptr), QString());
        const Json number = 1700000000;
        QCOMPARE(PlaylistSyncService::normalizeUpdateTime(&number), u"1700000000"_s);
    }

    // Tidal has 3 tracks and a later time, the cloud 2 tracks. After the copy the cloud must hold
    // Tidal's tracks, time and title under the same key.
    void aCopyFromTidalReplacesTheCloudPlaylist()
    {
        SyncRig r;
        QVERIFY(r.started);
        const ContentItem header = arrange(r, u"TIDAL"_s, Side::ServiceNewer);
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QVERIFY(check.snapshot);
        // The last argument gives the direction: true copies from the service to the cloud, false
        // from the cloud to the service. The result is the time that both sides then share.
        const std::optional<QString> stamp
            = QCoro::waitFor(r.service.syncDirection(header, *check.snapshot, true));
        QCOMPARE(stamp, std::optional(u"2026-05-01T10:00:00.000+0000"_s));
        const Json &stored = *r.cloudRecord(header);
        QCOMPARE(clientKeysOf(stored["tracks"]), (QStringList{u"1000"_s, u"1001"_s, u"1002"_s}));
        // "sort" counts down along the list: with 3 tracks the first gets 3 and the last 1.
        QVERIFY(stored["tracks"][0]["sort"] == Json(3));
        QVERIFY(stored["tracks"][2]["sort"] == Json(1));
        QVERIFY(stored["tracks"][0]["type"] == Json("TIDAL"));
        QVERIFY(stored["tracks"][0]["favorite"] == Json(false));
        QVERIFY(stored["lastUpdateDateTime"] == Json("2026-05-01T10:00:00.000+0000"));
        QVERIFY(stored["clientKey"] == Json("tl-1"));
        QVERIFY(stored["title"] == Json("Road trip"));
        // Nothing was edited on the service, so there is no new time to wait for. The copies to a
        // service do take a pause.
        QVERIFY(r.clock.pauses.isEmpty());
    }

    // Covers a copy that does not fit into one request: the blocks must arrive in order, the old
    // items must go, and the time Tidal gives after the edits must end up in the cloud.
    void aCopyToTidalSendsMoreThan500TracksInOrder()
    {
        SyncRig r;
        QVERIFY(r.started);
        r.addTidalPlaylist(u"tl-1"_s, 4, u"T1"_s);
        // The cloud holds 1201 tracks after the insertion below, of which Tidal must get the 1200
        // of its own, with no gap where the foreign one stood.
        Json tracks = cloudTracks(u"TIDAL"_s, 1, 1200);
        // Tracks of other services stay out of a Tidal playlist.
        tracks.insert(tracks.begin() + 3, cloudTrack(u"QOBUZ"_s, u"q7"_s));
        const ContentItem header = r.addCloudPlaylist(u"TIDAL"_s, u"tl-1"_s, u"T0"_s, tracks);
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QCOMPARE(check.result, PlaylistSyncCheckResult::mismatch);
        const std::optional<QString> stamp
            = QCoro::waitFor(r.service.syncDirection(header, *check.snapshot, false));

        QCOMPARE(r.tidalItems(u"tl-1"_s), numbered(1, 1200));
        QList<int> toIndexes;
        for (const TestHttpRequest &request :
            requestsOf(r.tidal.requests(), "POST", u"/v1/playlists/tl-1/items"_s))
            toIndexes.append(formOf(request).queryItemValue(u"toIndex"_s).toInt());
        // Blocks of 500 are placed at 0, 500 and 1000, the last one with the remaining 200. A
        // wrong index would mix up the order of the tracks.
        QCOMPARE(toIndexes, (QList<int>{0, 500, 1000}));
        // The 4 old items are removed in one request that names them by position, 0 to 3.
        QCOMPARE(
            requestsOf(r.tidal.requests(), "DELETE", u"/v1/playlists/tl-1/items/0,1,2,3"_s).size(),
            1);
        QVERIFY(r.tidal.playlists()[u"tl-1"_s]["title"] == Json("Cloud list"));
        QVERIFY(r.tidal.playlists()[u"tl-1"_s]["description"] == Json("for the car"));
        // Read after the copy, because the edits change it. If the cloud kept the time from before
        // them, the next check would find a mismatch at once.
        const QString fresh = memberText(r.tidal.playlists()[u"tl-1"_s], "lastUpdated");
        QCOMPARE(stamp, std::optional(fresh));
        QVERIFY((*r.cloudRecord(header))["lastUpdateDateTime"] == Json(toStd(fresh)));
        // One pause for the whole copy, not one per block.
        QCOMPARE(
            r.clock.pauses, (QList<std::chrono::milliseconds>{PlaylistSyncService::SettlePause}));
    }

    void aFailedTidalStepStopsTheCopyAndKeepsTheTime_data()
    {
        QTest::addColumn<bool>("updateFails");
        QTest::addRow("the title update refused") << true;
        QTest::addRow("the removal of the old items failing") << false;
    }
    // The title update and the removal come before the additions. If either fails, the copy must
    // stop there: going on after a failed removal would put the new tracks next to the old ones.
    void aFailedTidalStepStopsTheCopyAndKeepsTheTime()
    {
        QFETCH(bool, updateFails);
        SyncRig r;
        QVERIFY(r.started);
        r.addTidalPlaylist(u"tl-1"_s, 4, u"T1"_s);
        const ContentItem header
            = r.addCloudPlaylist(u"TIDAL"_s, u"tl-1"_s, u"T0"_s, cloudTracks(u"TIDAL"_s, 1, 10));
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QVERIFY(check.snapshot);
        if (updateFails)
            r.tidal.refuseEdits(
                u"tl-1"_s, 403, Json{{"userMessage", "Cant modify playlist, user is not owner."}});
        else
            r.tidal.host().answerJson(
                "DELETE", u"/v1/playlists/tl-1/items/0,1,2,3"_s, 500, Json{{"status", 500}});
        // failureOf() gives the text of the failure; an empty one would mean that the copy went
        // through.
        QVERIFY(!failureOf(r.service.syncDirection(header, *check.snapshot, false)).isEmpty());
        QVERIFY(requestsOf(r.tidal.requests(), "POST", u"/v1/playlists/tl-1/items"_s).isEmpty());
        QCOMPARE(r.tidalItems(u"tl-1"_s).size(), 4);
        // The cloud's time stays at "T0" against Tidal's "T1", so the next check still reports the
        // mismatch and the copy can be tried again.
        QVERIFY((*r.cloudRecord(header))["lastUpdateDateTime"] == Json("T0"));
        QVERIFY(r.clock.pauses.isEmpty());
    }

    void aCutReadOrAShortTargetRefusesAndKeepsTheTime_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cloudCount");
        QTest::addColumn<bool>("fromService");
        QTest::addRow("the cloud's 41 pages do not hold the playlist")
            << u"TIDAL"_s << 41 * 500 + 1 << false;
        QTest::addRow("Tidal's 30 pages do not hold the playlist") << u"TIDAL"_s << 2 << true;
        QTest::addRow("more than Qobuz takes") << u"QOBUZ"_s << 2001 << false;
        QTest::addRow("more than Bugs takes") << u"BUGS"_s << 1001 << false;
    }
    // A list that was not read to its end, or is too long for the target, must not be copied in
    // part: the target would lose tracks and still get a time that says it is in sync. The service
    // refuses with TooLongKey before it writes to either side.
    void aCutReadOrAShortTargetRefusesAndKeepsTheTime()
    {
        QFETCH(QString, type);
        QFETCH(int, cloudCount);
        QFETCH(bool, fromService);
        SyncRig r;
        QVERIFY(r.started);
        QString key;
        if (type == u"TIDAL"_s) {
            key = u"tl-1"_s;
            r.addTidalPlaylist(key, fromService ? 1550 : 3, u"T1"_s);
        } else if (type == u"QOBUZ"_s) {
            key = u"q-1"_s;
            // This playlist has no time of its own, which differs from the cloud's "T0" and so
            // gives the mismatch the copy needs.
            r.qobuz.addPlaylist(key, 3);
        } else {
            key = u"77"_s;
            r.addBugsPlaylist(77, {1, 2}, u"T1"_s);
        }
        const ContentItem header
            = r.addCloudPlaylist(type, key, u"T0"_s, cloudTracks(type, 1, cloudCount));
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        // The check itself does not look at the length; it reports a plain mismatch, and the
        // refusal comes from syncDirection().
        QCOMPARE(check.result, PlaylistSyncCheckResult::mismatch);
        const qsizetype tidalBefore = r.tidal.requests().size();
        QCOMPARE(failureOf(r.service.syncDirection(header, *check.snapshot, fromService)),
            PlaylistSyncService::TooLongKey);
        // Nothing was written anywhere.
        QCOMPARE(r.cloud.requestsTo(u"/v1/member/playlist/replace/bulk"_s).size(), 0);
        QCOMPARE(r.cloud.requestsTo(u"/v1/member/playlist"_s).size(), 0);
        QCOMPARE(r.qobuzRequests(u"/playlist/update"_s).size(), 0);
        QCOMPARE(r.bugsRequests("PUT", u"/myalbum/77"_s).size(), 0);
        // Copying from Tidal has to read its pages, so there the number of requests grows. In the
        // other direction the refusal must come before Tidal hears anything.
        if (!fromService)
            QCOMPARE(r.tidal.requests().size(), tidalBefore);
        QVERIFY((*r.cloudRecord(header))["lastUpdateDateTime"] == Json("T0"));
        QCOMPARE((*r.cloudRecord(header))["tracks"].size(), size_t(cloudCount));
    }

    void aCopyToQobuzReplacesItsTracks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("adds");
        // The update request already carries the first part of the tracks, which leaves two
        // additions for the rest.
        QTest::addRow("1200 tracks: one update, two additions") << 1200 << 2;
        // With no tracks the update alone has to clear the 5 old ones, and no addition may follow.
        QTest::addRow("an empty cloud playlist clears it") << 0 << 0;
    }
    // One update in both rows sets the name and replaces the old tracks; additions then extend the
    // list in order.
    void aCopyToQobuzReplacesItsTracks()
    {
        QFETCH(int, count);
        QFETCH(int, adds);
        SyncRig r;
        QVERIFY(r.started);
        r.qobuz.addPlaylist(u"q-1"_s, 5);
        const ContentItem header = r.addCloudPlaylist(
            u"QOBUZ"_s, u"q-1"_s, u"stale"_s, cloudTracks(u"QOBUZ"_s, 1, count));
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QVERIFY(check.snapshot);
        const std::optional<QString> stamp
            = QCoro::waitFor(r.service.syncDirection(header, *check.snapshot, false));
        QCOMPARE(r.qobuzItems(u"q-1"_s), numbered(1, count));
        QCOMPARE(r.qobuz.playlistName(u"q-1"_s), u"Cloud list"_s);
        QCOMPARE(r.qobuzRequests(u"/playlist/update"_s).size(), 1);
        QCOMPARE(r.qobuzRequests(u"/playlist/addTracks"_s).size(), adds);
        // The fake playlist had no time before its first edit, so a time that is not empty can
        // only have been read after the copy.
        QVERIFY(stamp && !stamp->isEmpty());
        QVERIFY((*r.cloudRecord(header))["lastUpdateDateTime"] == Json(toStd(*stamp)));
    }

    void aCopyToBugsReplacesItsEntries()
    {
        SyncRig r;
        QVERIFY(r.started);
        r.addBugsPlaylist(77, {1, 2, 3}, u"T1"_s);
        // Bugs takes track ids as numbers. "x" is not one and is dropped without failing the copy,
        // so the album ends up with 5 and 6 in their order.
        Json tracks = Json::array({cloudTrack(u"BUGS"_s, u"5"_s), cloudTrack(u"BUGS"_s, u"x"_s),
            cloudTrack(u"BUGS"_s, u"6"_s)});
        const ContentItem header = r.addCloudPlaylist(u"BUGS"_s, u"77"_s, u"T0"_s, tracks);
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QVERIFY(check.snapshot);
        const std::optional<QString> stamp
            = QCoro::waitFor(r.service.syncDirection(header, *check.snapshot, false));
        const Json *album = r.bugsAlbum(77);
        QVERIFY(album);
        QVERIFY((*album)["track_ids"] == Json::array({5, 6}));
        QVERIFY((*album)["title"] == Json("Cloud list"));
        // The returned time is the album's own after the edit.
        QCOMPARE(stamp, std::optional(memberText(*album, "upd_dt")));
        for (const TestHttpRequest &request : r.bugs.requests())
            QCOMPARE(request.query.queryItemValue(u"device_id"_s), u"device-key"_s);
    }

    void recreatingMakesTheServicePlaylistAgain_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addRow("TIDAL") << u"TIDAL"_s;
        QTest::addRow("QOBUZ") << u"QOBUZ"_s;
        QTest::addRow("BUGS") << u"BUGS"_s;
    }
    // Goes through check() first, as the app does, then makes the playlist anew from the cloud's
    // tracks and links the cloud record to the new key and time.
    void recreatingMakesTheServicePlaylistAgain()
    {
        QFETCH(QString, type);
        SyncRig r;
        QVERIFY(r.started);
        // 600 tracks take Tidal past one block of 500, so the order across blocks is covered for a
        // new playlist too. The other two services get a short list.
        const int count = type == u"TIDAL"_s ? 600 : 7;
        // None of the fakes has a playlist "404", so each check finds it gone. The key is made of
        // digits so that it is a possible album number for Bugs as well.
        const ContentItem header
            = r.addCloudPlaylist(type, u"404"_s, u"T0"_s, cloudTracks(type, 1, count));
        const PlaylistSyncCheck check = QCoro::waitFor(r.service.check(header));
        QCOMPARE(check.result, PlaylistSyncCheckResult::notFound);
        const PlaylistSyncProvider provider = *PlaylistSyncService::providerOf(header);
        // The flag chooses between the two actions: true makes the service's playlist again, false
        // deletes the cloud one.
        const std::optional<QString> stamp
            = QCoro::waitFor(r.service.recreateThirdPartyOrDeleteOrvia(provider, true, header));
        const Json &stored = *r.cloudRecord(header);
        const QString key = memberText(stored, "clientKey");
        // A key that is still "404" would leave the cloud linked to the missing playlist, and the
        // next check would ask the same question again.
        QVERIFY(key != u"404"_s);
        QVERIFY(stamp && !stamp->isEmpty());
        QVERIFY(stored["lastUpdateDateTime"] == Json(toStd(*stamp)));
        if (type == u"TIDAL"_s) {
            QCOMPARE(r.tidalItems(key), numbered(1, count));
            QCOMPARE(memberText(r.tidal.playlists()[key], "lastUpdated"), *stamp);
        } else if (type == u"QOBUZ"_s) {
            QCOMPARE(r.qobuzItems(key), numbered(1, count));
        } else {
            Json expected = Json::array();
            for (int i = 1; i <= count; ++i)
                expected.push_back(i);
            QVERIFY((*r.bugsAlbum(key.toLongLong()))["track_ids"] == expected);
        }
        QCOMPARE(
            r.clock.pauses, (QList<std::chrono::milliseconds>{PlaylistSyncService::SettlePause}));
    }

    // Neither the stored id nor the token gives a user to make the playlist for. The call fails
    // before Tidal is asked, names the provider in its failure, and the cloud keeps its old key.
    void recreatingWithoutATidalUserIdFails()
    {
        SyncRig r;
        QVERIFY(r.started);
        r.tidalUser->userId = 0;
        r.tidalUser->authToken = u"not-a-token"_s;
        const ContentItem header = r.addCloudPlaylist(u"TIDAL"_s, u"404"_s, u"T0"_s);
        QCOMPARE(failureOf(r.service.recreateThirdPartyOrDeleteOrvia(
                     PlaylistSyncProvider::tidal, true, header)),
            u"recreate_failed:tidal"_s);
        QVERIFY(r.tidal.requests().isEmpty());
        QVERIFY((*r.cloudRecord(header))["clientKey"] == Json("404"));
    }

    // A deletion has no time to return, so the result is empty, and the second cloud playlist
    // shows that nothing else was removed.
    void deletingRemovesOnlyTheCloudPlaylist()
    {
        SyncRig r;
        QVERIFY(r.started);
        const ContentItem kept = r.addCloudPlaylist(u"BUGS"_s, u"1"_s, u"T"_s);
        const ContentItem header = r.addCloudPlaylist(u"TIDAL"_s, u"404"_s, u"T0"_s);
        QCOMPARE(QCoro::waitFor(r.service.recreateThirdPartyOrDeleteOrvia(
                     PlaylistSyncProvider::tidal, false, header)),
            std::optional<QString>());
        QVERIFY(!r.cloudRecord(header));
        QVERIFY(r.cloudRecord(kept));
        // Without a member token the cloud cannot be asked to delete, and the call must fail and
        // not return the empty result that stands for success. The playlist kept above serves for
        // this, as the first one is already gone.
        r.memberToken.reset();
        QCOMPARE(failureOf(r.service.recreateThirdPartyOrDeleteOrvia(
                     PlaylistSyncProvider::bugs, false, kept)),
            u"delete_failed"_s);
    }
};

ORVIA_TEST(PlaylistSyncServiceTest)

} // namespace orvia::test

#include "playlist_sync_service_test.moc"
