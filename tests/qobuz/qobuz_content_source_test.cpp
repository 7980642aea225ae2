/*
 * Runs the Qobuz content source against a rig that answers for Qobuz, the cloud and the streamer,
 * and checks both what the source returns and what it sends. Each test builds a fresh rig, checks
 * that it started, registers the answers it needs, makes the call through run or page, and only
 * then reads the recorded requests. One half covers play requests, whose result is the JSON body
 * posted to the streamer; the other covers playlist track pages and the order in which cloud and
 * Qobuz are asked. Session checks are counted too, which shows how far a refused call got.
 */
#include "app_error_key.h"
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// Collects the track ids of a queue body in the order they were sent. A body without a tracks
// array gives an empty list, so a comparison fails cleanly instead of reading a null pointer.
QStringList sentIds(const Json &body)
{
    QStringList ids;
    const Json *tracks = member(body, "tracks");
    // The conditional yields a temporary, a copy of the array or an empty one, and the range-based
    // for keeps it alive for the whole loop.
    for (const Json &track : tracks && tracks->is_array() ? *tracks : Json::array())
        ids.append(memberText(track, "id"));
    return ids;
}

// A playlist the maker's cloud keeps (its media type "UNITED"), cloud id 88, Qobuz key "ck".
ContentItem cloudPlaylist(bool isOrvia, const QString &clientKey = u"ck"_s)
{
    // The cloud id 88, the clientKey and the item id "it" all differ on purpose, so a request
    // shows which of the three was tried.
    Json raw{{"id", 88}, {"type", "UNITED"}, {"isOrvia", isOrvia}};
    if (!clientKey.isEmpty())
        raw["clientKey"] = toStd(clientKey);
    return qzItem(ContentItemKind::playlist, u"it"_s, std::move(raw));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qobuz as a content source: the queues it sends the streamer and the track pages of its
// playlists.
class QobuzContentSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The envelope column says whether the body carries a "playlist" object. Of these kinds only
    // the playlist does, even though an album and an artist also expand into several tracks.
    void playsEachKindWithItsTrackMaps_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("envelope");

        QTest::addRow("a Qobuz track") << u"track"_s << QStringList{u"t1"_s} << false;
        QTest::addRow("a cloud record wrapping its Qobuz track")
            << u"cloud track"_s << QStringList{u"inner"_s} << false;
        // Both this record and the cloud record hold a data object with the id inner. Here the
        // outer id must win, so the mere presence of data is not enough to unwrap a record.
        QTest::addRow("a Qobuz track that also holds data")
            << u"track with data"_s << QStringList{u"outer"_s} << false;
        QTest::addRow("an album, in one request of 500")
            << u"album"_s << QStringList{u"al-1"_s, u"al-2"_s, u"al-3"_s} << false;
        QTest::addRow("a playlist, with its envelope")
            << u"playlist"_s << QStringList{u"pl1-1"_s, u"pl1-2"_s} << true;
        QTest::addRow("an artist's playlist of tracks")
            << u"artist"_s << QStringList{u"ar1"_s, u"ar2"_s} << false;
    }
    // The setup name picks the item and the answers registered for it. Everything from the play
    // call down to the track checks is common to all kinds; the last three blocks add checks for
    // one kind each.
    void playsEachKindWithItsTrackMaps()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, ids);
        QFETCH(bool, envelope);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        ContentItem item;
        if (setup == u"track"_s) {
            item = qzTrack(u"t1"_s, qzJson("{'isrc': 'X', 'description': 'long', 'articles': []}"));
        } else if (setup == u"cloud track"_s) {
            // Title and picture are set on the item and not in its raw record, so finding them in
            // the body proves that they were copied from the item.
            item = qzItem(ContentItemKind::track, u"900"_s,
                qzJson("{'id': 900, 'clientKey': 'inner', 'data': {'id': 'inner', 'isrc': 'X'}}"));
            item.title = u"Shown"_s;
            item.imageUrl = u"https://img.invalid/shown.jpg"_s;
        } else if (setup == u"track with data"_s) {
            item = qzTrack(u"outer"_s, qzJson("{'isrc': 'X', 'data': {'id': 'inner'}}"));
        } else if (setup == u"album"_s) {
            item = qzItem(ContentItemKind::album, u"al"_s);
            item.imageUrl = u"https://img.invalid/album.jpg"_s;
            s.r.qobuz.setAlbumTracks(u"al"_s, qzRows(u"al-"_s, 3));
        } else if (setup == u"playlist"_s) {
            item = qzItem(ContentItemKind::playlist, u"pl1"_s);
            s.r.qobuz.setPlaylistTracks(u"pl1"_s, qzRows(u"pl1-"_s, 2));
        } else if (setup == u"artist"_s) {
            item = qzItem(ContentItemKind::artist, u"ar"_s);
            // The third argument gives the rows their own picture, which the thumbnail check at
            // the end relies on.
            s.r.qobuz.setArtistTracks(u"ar"_s, qzRows(u"ar"_s, 2, true));
        }

        QVERIFY(!run(s.source.play(item, QueuePlayMode::nextAdd)).failed());
        QCOMPARE(s.sessionChecks, 1);
        QCOMPARE(s.bodies().size(), 1);
        const Json body = s.lastBody();
        // The fallbacks are values the test does not expect: a missing playType reads as 0 and not
        // 16, a missing shuffle as -1 and not 0, so an absent key fails the comparison.
        QCOMPARE(body.value("playType", 0), 16);
        QCOMPARE(body.value("shuffle", -1), 0);
        QCOMPARE(body.value("orviaToken", std::string()), std::string("tok-1"));
        // A body has either the playlist envelope or currentPosition, not both.
        QCOMPARE(body.contains("playlist"), envelope);
        QCOMPARE(body.contains("currentPosition"), !envelope);
        QCOMPARE(sentIds(body), ids);
        // These fields must not reach the streamer. The plain track's record holds description and
        // articles, so that row has something to remove.
        for (const Json &track : body["tracks"]) {
            for (const char *dropped : {"source", "description", "articles", "tracks"})
                QVERIFY2(!track.contains(dropped), dropped);
        }
        // The id comparison above has already ended the test if tracks is missing or empty, so
        // element 0 exists here.
        const Json &first = body["tracks"][0];
        if (setup == u"cloud track"_s) {
            QCOMPARE(memberText(first, "title"), u"Shown"_s);
            QCOMPARE(memberText(first, "thumbnailUrl"), u"https://img.invalid/shown.jpg"_s);
            QCOMPARE(
                memberText(first["album"]["image"], "small"), u"https://img.invalid/shown.jpg"_s);
        }
        if (setup == u"album"_s) {
            // All album tracks must come from a single request with a limit of 500, not from pages
            // of 100 as for a long playlist.
            const QList<TestHttpRequest> asked = s.r.qobuz.requestsTo(u"/album/get"_s);
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().query.queryItemValue(u"limit"_s), u"500"_s);
            // The album's rows were made without pictures, so each track takes the album's. An
            // artist's track that has its own keeps it, as checked below.
            for (const Json &track : body["tracks"])
                QCOMPARE(memberText(track, "thumbnailUrl"), u"https://img.invalid/album.jpg"_s);
        }
        if (setup == u"artist"_s) {
            QCOMPARE(s.r.qobuz.lastRequest()->query.queryItemValue(u"extra"_s), u"playlists"_s);
            QCOMPARE(memberText(first, "thumbnailUrl"), u"https://img.invalid/own.jpg"_s);
        }
    }

    // The play types of every way of queueing, and the shuffle flag each sends.
    void sendsThePlayTypeOfEachRequest_data()
    {
        // The call text is a small command: the first word picks the method, the second the mode,
        // and a final "shuffled" sets the flag.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("shuffle");
        QTest::addRow("play, replace") << u"play replace"_s << 12 << 0;
        QTest::addRow("play, add last") << u"play lastAdd"_s << 13 << 0;
        QTest::addRow("play, add and play") << u"play directAdd"_s << 15 << 0;
        QTest::addRow("play, add next, shuffled") << u"play nextAdd shuffled"_s << 16 << 1;
        // playAll takes no mode and sends 15, the same play type as play with directAdd.
        QTest::addRow("play all, shuffled") << u"playAll shuffled"_s << 15 << 1;
        QTest::addRow("play all") << u"playAll"_s << 15 << 0;
        QTest::addRow("play from, play") << u"from play"_s << 17 << 0;
        QTest::addRow("play from, clean") << u"from clean"_s << 18 << 0;
        QTest::addRow("play from, end") << u"from end"_s << 19 << 0;
        QTest::addRow("enqueue, add last") << u"enqueue lastAdd"_s << 13 << 0;
        QTest::addRow("enqueue, replace") << u"enqueue replace"_s << 12 << 0;
    }
    void sendsThePlayTypeOfEachRequest()
    {
        QFETCH(QString, call);
        QFETCH(int, playType);
        QFETCH(int, shuffle);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const QList<ContentItem> list{
            qzTrack(u"a"_s, qzJson("{'isrc': 'X'}")), qzTrack(u"b"_s, qzJson("{'isrc': 'Y'}"))};
        const bool shuffled = call.endsWith(u"shuffled"_s);
        // Section 1 is the second word: "play nextAdd shuffled" gives nextAdd. For "playAll
        // shuffled" it gives shuffled, which does no harm because the playAll branch does not look
        // the mode up.
        const QString mode = call.section(u' ', 1, 1);
        // std::map::at throws for an unknown key, so a misspelt mode in a row stops the test
        // instead of running with a default one.
        const std::map<QString, QueuePlayMode> playModes{{u"replace"_s, QueuePlayMode::replace},
            {u"lastAdd"_s, QueuePlayMode::lastAdd}, {u"directAdd"_s, QueuePlayMode::directAdd},
            {u"nextAdd"_s, QueuePlayMode::nextAdd}};
        const std::map<QString, QueueFromMode> fromModes{{u"play"_s, QueueFromMode::play},
            {u"clean"_s, QueueFromMode::clean}, {u"end"_s, QueueFromMode::end}};
        Outcome<Done> outcome;
        // The space after play matters: without it the playAll calls would match this branch too,
        // and the lookup of their mode would throw.
        if (call.startsWith(u"play "_s))
            outcome = run(s.source.play(list.first(), playModes.at(mode), shuffled));
        else if (call.startsWith(u"playAll"_s))
            outcome = run(s.source.playAll(list, shuffled));
        else if (call.startsWith(u"from"_s))
            outcome = run(s.source.playFrom(list, 0, fromModes.at(mode), std::nullopt));
        else
            outcome = run(s.source.enqueueItems(list, playModes.at(mode), std::nullopt));
        QVERIFY(!outcome.failed());
        const Json body = s.lastBody();
        QCOMPARE(body.value("playType", 0), playType);
        // The streamer is sent 0 or 1 as a number. The type is checked separately because a JSON
        // true or false could be converted to an int by the next line.
        QVERIFY(body["shuffle"].is_number_integer());
        QCOMPARE(body.value("shuffle", -1), shuffle);
        QCOMPARE(body.value("currentPosition", -1), 0);
        QCOMPARE(s.sessionChecks, 1);
    }

    // Starting at index 1 of a, b, c sends only b and c: the tracks before the start are cut off
    // instead of being sent with a position. Giving a playlist adds the envelope, which takes the
    // place of currentPosition.
    void playFromQueuesFromItsStartWithThePlaylistEnvelope()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const QList<ContentItem> list{qzTrack(u"a"_s, qzJson("{'isrc': 'X'}")),
            qzTrack(u"b"_s, qzJson("{'isrc': 'X'}")), qzTrack(u"c"_s, qzJson("{'isrc': 'X'}"))};
        const ContentItem playlist = qzItem(ContentItemKind::playlist, u"pl"_s);
        QVERIFY(!run(s.source.playFrom(list, 1, QueueFromMode::end, playlist)).failed());
        const Json body = s.lastBody();
        QCOMPARE(sentIds(body), (QStringList{u"b"_s, u"c"_s}));
        QVERIFY(body.contains("playlist"));
        QVERIFY(!body.contains("currentPosition"));
    }

    // A track is dropped only when its streamable mark is the boolean false and sampleable is not
    // true. A missing mark or the text 'false' keeps it.
    void dropsTracksQobuzWillNotStream_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<QStringList>("sent");
        QTest::addRow("unstreamable but sampleable stays, unstreamable goes, unmarked stays")
            << sq("{'streamable': false, 'sampleable': true}") << sq("{'streamable': false}")
            << sq("{'isrc': 'X'}") << QStringList{u"1"_s, u"3"_s};
        // The second track has streamable false only inside data, beside an outer hires field, and
        // must still be dropped. The first is marked true there and stays.
        QTest::addRow("the mark inside a cloud record's data counts")
            << sq("{'data': {'id': '1', 'streamable': true}, 'hires': true}")
            << sq("{'hires': true, 'data': {'streamable': false}}") << sq("{'isrc': 'X'}")
            << QStringList{u"1"_s, u"3"_s};
        QTest::addRow("no marks anywhere: all are sent")
            << sq("{'isrc': 'X'}") << sq("{'isrc': 'Y'}") << sq("{'isrc': 'Z'}")
            << QStringList{u"1"_s, u"2"_s, u"3"_s};
        QTest::addRow("a text false is no mark against it")
            << sq("{'streamable': 'false'}") << sq("{'streamable': true}") << sq("{'isrc': 'Z'}")
            << QStringList{u"1"_s, u"2"_s, u"3"_s};
    }
    void dropsTracksQobuzWillNotStream()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, third);
        QFETCH(QStringList, sent);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        QList<ContentItem> list;
        int id = 0;
        // Ids follow the position, 1 to 3, so the sent column names the rows that survive. Text
        // that does not parse would become an empty record, which is a track without marks.
        for (const QByteArray &raw : {first, second, third})
            list.append(qzTrack(QString::number(++id), parseJson(raw).value_or(Json::object())));
        QVERIFY(!run(s.source.playAll(list, false)).failed());
        QCOMPARE(sentIds(s.lastBody()), sent);
    }

    // An empty error means the call succeeds and does nothing. The sessionChecks column shows
    // where it stopped: 0 is before the session was checked, 1 is after. No row may send a queue
    // to the streamer.
    void refusesWhatCannotBePlayed_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("sessionChecks");
        QTest::addRow("an album without tracks")
            << u"empty album"_s << u"no_playable_tracks"_s << 1;
        QTest::addRow("a mix gives no tracks") << u"mix"_s << u"no_playable_tracks"_s << 1;
        QTest::addRow("a track Qobuz will not stream")
            << u"unstreamable"_s << u"no_playable_tracks"_s << 1;
        QTest::addRow("play all of albums and playlists")
            << u"playAll containers"_s << u"no_playable_tracks"_s << 1;
        // The connection is cleared for this row as well, yet no no_connected_device error is
        // expected: an empty list must be noticed before the streamer is looked for.
        QTest::addRow("play all of nothing touches nothing") << u"playAll empty"_s << u""_s << 0;
        // The streamer is looked for before the session, hence 0 checks here but 1 for the missing
        // login.
        QTest::addRow("no streamer") << u"no streamer"_s << u"no_connected_device"_s << 0;
        QTest::addRow("no Qobuz login") << u"no login"_s << u"qobuz_login_required"_s << 1;
        // The list has one track, so index 1 is the first position past its end.
        QTest::addRow("play from past the end does nothing") << u"past the end"_s << u""_s << 0;
        QTest::addRow("play from a negative start does nothing")
            << u"negative start"_s << u""_s << 0;
        // enqueueItems succeeds quietly when no track is left, while play with the same track
        // reports no_playable_tracks.
        QTest::addRow("queueing only unstreamable tracks sends nothing")
            << u"enqueue unstreamable"_s << u""_s << 1;
    }
    void refusesWhatCannotBePlayed()
    {
        QFETCH(QString, setup);
        QFETCH(QString, error);
        QFETCH(int, sessionChecks);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const ContentItem unstreamable = qzTrack(u"u"_s, qzJson("{'streamable': false}"));
        const QList<ContentItem> list{qzTrack(u"a"_s, qzJson("{'isrc': 'X'}"))};
        Outcome<Done> outcome;
        if (setup == u"empty album"_s) {
            s.r.qobuz.setAlbumTracks(u"al"_s, Json::array());
            outcome = run(
                s.source.play(qzItem(ContentItemKind::album, u"al"_s), QueuePlayMode::replace));
        } else if (setup == u"mix"_s) {
            outcome
                = run(s.source.play(qzItem(ContentItemKind::mix, u"mx"_s), QueuePlayMode::replace));
        } else if (setup == u"unstreamable"_s) {
            outcome = run(s.source.play(unstreamable, QueuePlayMode::replace));
        } else if (setup == u"playAll containers"_s) {
            outcome = run(s.source.playAll({qzItem(ContentItemKind::album, u"al"_s),
                                               qzItem(ContentItemKind::playlist, u"pl"_s)},
                false));
        } else if (setup == u"playAll empty"_s) {
            s.connection = DeviceConnection{};
            outcome = run(s.source.playAll({}, false));
        } else if (setup == u"no streamer"_s) {
            s.connection = DeviceConnection{};
            outcome = run(s.source.play(list.first(), QueuePlayMode::replace));
        } else if (setup == u"no login"_s) {
            s.user.reset();
            outcome = run(s.source.play(list.first(), QueuePlayMode::replace));
        } else if (setup == u"past the end"_s) {
            outcome = run(s.source.playFrom(list, 1, QueueFromMode::play, std::nullopt));
        } else if (setup == u"negative start"_s) {
            outcome = run(s.source.playFrom(list, -1, QueueFromMode::play, std::nullopt));
        } else if (setup == u"enqueue unstreamable"_s) {
            outcome
                = run(s.source.enqueueItems({unstreamable}, QueuePlayMode::lastAdd, std::nullopt));
        }
        // An outcome without an error gives an empty key, which is how the empty column stands for
        // success.
        QCOMPARE(appErrorKey(outcome.error), error);
        QCOMPARE(s.sessionChecks, sessionChecks);
        QCOMPARE(s.bodies().size(), 0);
    }

    // Pages hold 100 tracks and each report gives the running sum. For 250 tracks the offsets are
    // 0, 100 and 200 and the reports 100, 200 and 250. At exactly 200 the sum reaches the total
    // after two pages, so no request with offset 200 may follow.
    void aLongPlaylistIsGatheredInPagesWithProgress_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QList<int>>("progress");
        QTest::addRow("250 tracks") << 250 << QList<int>{0, 100, 200} << QList<int>{100, 200, 250};
        QTest::addRow("exactly 200 tracks stops at the total")
            << 200 << QList<int>{0, 100} << QList<int>{100, 200};
        QTest::addRow("40 tracks") << 40 << QList<int>{0} << QList<int>{40};
    }
    void aLongPlaylistIsGatheredInPagesWithProgress()
    {
        QFETCH(int, tracks);
        QFETCH(QList<int>, offsets);
        QFETCH(QList<int>, progress);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addPlaylist(u"long"_s, tracks);
        QList<int> told;
        QList<std::optional<int>> totals;
        // The callback writes to told and totals by reference, so both must outlive the call; run
        // returns the finished outcome before they are read.
        const PlayProgress report = [&](int collected, std::optional<int> total) {
            told.append(collected);
            totals.append(total);
        };
        QVERIFY(!run(s.source.playWithProgress(qzItem(ContentItemKind::playlist, u"long"_s),
                         QueuePlayMode::replace, report))
                     .failed());
        QList<int> asked;
        for (const TestHttpRequest &request : s.r.qobuz.requestsTo(u"/playlist/get"_s)) {
            asked.append(request.query.queryItemValue(u"offset"_s).toInt());
            QCOMPARE(request.query.queryItemValue(u"limit"_s), u"100"_s);
        }
        QCOMPARE(asked, offsets);
        QCOMPARE(told, progress);
        // The total is known from the first page on and is repeated with each report.
        for (const std::optional<int> &total : std::as_const(totals))
            QCOMPARE(total, std::optional(tracks));
        // Paging applies only to the gathering: the streamer gets all the tracks in one body.
        QCOMPARE(sentIds(s.lastBody()).size(), tracks);
    }

    // An empty page ends the gathering even while the sum is below the stated total; relying on
    // the total alone would keep asking for the missing 200.
    void aPlaylistWhoseNextPageIsEmptyStopsThere()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Qobuz says 300 but has 100: the second page is empty.
        s.r.qobuz.addPlaylist(u"short"_s, 100);
        s.r.qobuz.setPlaylistTotal(u"short"_s, 300);
        s.r.qobuz.addPlaylist(u"none"_s, 0);
        int calls = 0;
        const PlayProgress report = [&calls](int, std::optional<int>) { ++calls; };
        QVERIFY(!run(s.source.playWithProgress(qzItem(ContentItemKind::playlist, u"short"_s),
                         QueuePlayMode::replace, report))
                     .failed());
        // Two requests but one report: the empty second page adds nothing and is not reported.
        QCOMPARE(calls, 1);
        QCOMPARE(s.r.qobuz.requestsTo(u"/playlist/get"_s).size(), 2);
        QCOMPARE(sentIds(s.lastBody()).size(), 100);

        // The callback holds calls by reference, so resetting it here restarts the count for the
        // playlist that has no tracks at all.
        calls = 0;
        const Outcome<Done> empty = run(s.source.playWithProgress(
            qzItem(ContentItemKind::playlist, u"none"_s), QueuePlayMode::replace, report));
        QCOMPARE(appErrorKey(empty.error), u"no_playable_tracks"_s);
        QCOMPARE(calls, 0);
    }

    // With the user cleared, a Qobuz track would fail with qobuz_login_required. This item's
    // source sends it to the streamer's /youtubePlay instead, and no queue body is posted.
    void videoServiceItemsPlayWithoutALogin()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.user.reset();
        const ContentItem video = qzItem(ContentItemKind::video, u"v1"_s,
            qzJson("{'source': 'ZIRUZIRUZ', 'id': 'v1', 'title': 'Clip'}"));
        const Outcome<Done> outcome = run(s.source.play(video, QueuePlayMode::replace));
        QCOMPARE(appErrorKey(outcome.error), QString());
        QCOMPARE(s.bodies().size(), 0);
        QCOMPARE(s.r.streamer.requestsTo(u"/youtubePlay"_s).size(), 1);
    }

    // Playlist track pages.

    void playlistPagesFallBackOverTheIdsAPlaylistIsKnownBy_data()
    {
        QTest::addColumn<QString>("known");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("found");
        QTest::addRow("the Qobuz key") << u"ck"_s << QStringList{u"ck"_s} << 3;
        QTest::addRow("the cloud member id") << u"88"_s << QStringList{u"ck"_s, u"88"_s} << 3;
        QTest::addRow("the item id") << u"it"_s << QStringList{u"ck"_s, u"88"_s, u"it"_s} << 3;
        QTest::addRow("none: the empty cloud page")
            << u""_s << QStringList{u"ck"_s, u"88"_s, u"it"_s} << 0;
    }
    void playlistPagesFallBackOverTheIdsAPlaylistIsKnownBy()
    {
        QFETCH(QString, known);
        QFETCH(QStringList, asked);
        QFETCH(int, found);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        if (!known.isEmpty())
            s.r.qobuz.addPlaylist(known, 3);
        // The cloud is asked first; its empty page is what sends the search on to Qobuz.
        s.cloudPage = ContentPage{.items = {}, .total = 0};
        const ContentPage page = s.page(cloudPlaylist(false));
        QCOMPARE(s.cloudRequests.size(), 1);
        QCOMPARE(s.cloudRequests.first().mediaTypes, u"QOBUZ"_s);
        QCOMPARE(s.cloudRequests.first().source, u"QOBUZ"_s);
        QCOMPARE(s.cloudRequests.first().sortType, u"DESC"_s);
        QCOMPARE(s.playlistIdsAsked(), asked);
        QCOMPARE(page.items.size(), found);
        // When no id is known the cloud's own page is returned, so the total is 0 and not missing.
        QCOMPARE(page.total, found ? std::optional(3) : std::optional(0));
        for (const TestHttpRequest &request : s.r.qobuz.requestsTo(u"/playlist/get"_s))
            QCOMPARE(request.query.queryItemValue(u"extra"_s), u"tracks"_s);
    }

    void aPlaylistTheCloudOwnsIsNeverAskedOfQobuz()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Qobuz does know this key, so the empty result shows that isOrvia stopped the search and
        // not that the playlist was missing.
        s.r.qobuz.addPlaylist(u"ck"_s, 3);
        const ContentPage page = s.page(cloudPlaylist(true));
        QCOMPARE(page, ContentPage{});
        QCOMPARE(s.cloudRequests.size(), 1);
        QVERIFY(s.playlistIdsAsked().isEmpty());
    }

    // Tracks from the cloud end the search, so Qobuz is not asked. Limit, offset and the cloud's
    // total pass through unchanged, and a track without a picture gets the playlist's.
    void aCloudPageWithTracksIsTheAnswer()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.cloudPage = ContentPage{.items = {qzTrack(u"c1"_s, Json::object())}, .total = 9};
        ContentItem playlist = cloudPlaylist(false);
        // This flag turns the cloud's sort order from DESC, as in the fallback test, to ASC.
        playlist.raw["_trackSortAscending"] = true;
        playlist.imageUrl = u"https://img.invalid/pl.jpg"_s;
        const ContentPage page = s.page(playlist, 20, 40);
        QCOMPARE(qzIds(page.items), QStringList{u"c1"_s});
        QCOMPARE(page.total, std::optional(9));
        QCOMPARE(page.items.first().imageUrl, std::optional(u"https://img.invalid/pl.jpg"_s));
        QCOMPARE(s.cloudRequests.first().limit, 20);
        QCOMPARE(s.cloudRequests.first().offset, 40);
        QCOMPARE(s.cloudRequests.first().sortType, u"ASC"_s);
        QVERIFY(s.playlistIdsAsked().isEmpty());
    }

    void oneRequestWhenEveryIdIsTheSame()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // A Qobuz playlist: every candidate id is "77".
        const ContentItem playlist
            = qzItem(ContentItemKind::playlist, u"77"_s, qzJson("{'id': 77, 'clientKey': ' 77 '}"));
        // The number 77, the padded text ' 77 ' and the item id become the same text once trimmed,
        // so one request is enough. The playlist is not registered, and the miss ends as an empty
        // page.
        const ContentPage page = s.page(playlist);
        QCOMPARE(page, ContentPage{});
        QCOMPARE(s.playlistIdsAsked(), QStringList{u"77"_s});
        QVERIFY(s.cloudRequests.isEmpty());
    }

    // The playlist's picture only fills a gap: it never replaces a track's own, and without one
    // the track stays without a picture.
    void aQobuzPlaylistPageCarriesTheCoverAndTheTotal_data()
    {
        QTest::addColumn<bool>("playlistImage");
        QTest::addColumn<bool>("trackImage");
        QTest::addColumn<QString>("shown");
        QTest::addRow("a track without picture shows the playlist's")
            << true << false << u"https://img.invalid/pl.jpg"_s;
        QTest::addRow("a track keeps its own") << true << true << u"https://img.invalid/own.jpg"_s;
        QTest::addRow("a playlist without picture leaves the track's") << false << false << u""_s;
    }
    void aQobuzPlaylistPageCarriesTheCoverAndTheTotal()
    {
        QFETCH(bool, playlistImage);
        QFETCH(bool, trackImage);
        QFETCH(QString, shown);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.setPlaylistTracks(u"pl"_s, qzRows(u"t"_s, 2, trackImage));
        ContentItem playlist = qzItem(ContentItemKind::playlist, u"pl"_s);
        if (playlistImage)
            playlist.imageUrl = u"https://img.invalid/pl.jpg"_s;
        const ContentPage page = s.page(playlist);
        QCOMPARE(qzIds(page.items), (QStringList{u"t1"_s, u"t2"_s}));
        QCOMPARE(page.total, std::optional(2));
        QCOMPARE(page.items.first().imageUrl.value_or(QString()), shown);
    }

    void aTotalThatIsNoNumberIsNoTotal()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // The total is the text "2" here. It must not be converted: the page keeps its two items
        // but has no total.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/playlist/get"_s, 200,
            Json{{"tracks", {{"total", "2"}, {"items", qzRows(u"t"_s, 2)}}}});
        // The id is passed with spaces around it and must reach Qobuz trimmed.
        const Outcome<ContentPage> page
            = run(s.source.playlistTracksPage(50, 0, u" pl "_s, MemberToken));
        QVERIFY(page.value);
        QCOMPARE(page.value->items.size(), 2);
        QCOMPARE(page.value->total, std::nullopt);
        QCOMPARE(s.playlistIdsAsked(), QStringList{u"pl"_s});
    }

    // playlistTracksPage lets the failure through, unlike the search over several ids, where an
    // unknown playlist only leads to the next id or an empty page.
    void aQobuzPlaylistPageFailureReachesADirectCaller()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        const Outcome<ContentPage> page
            = run(s.source.playlistTracksPage(50, 0, u"gone"_s, MemberToken));
        QVERIFY(page.failed());
    }

    // Either the tailored mark or a type of its own makes a playlist personalised. Embedded rows
    // are used without a request, and otherwise the tracks are fetched by type.
    void personalisedPlaylists_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("typesAsked");
        QTest::addRow("embedded rows, no request")
            << sq("{'tailored': true, 'type': 'weekly', 'tracks': {'items': [{'id': 'e1'}, "
                  "{'id': 'e2'}]}}")
            << 0 << QStringList{u"e1"_s, u"e2"_s} << QStringList{};
        // Personalised playlists have a single page, so an offset of 100 gives nothing and must
        // not cause a request.
        QTest::addRow("a later page is empty")
            << sq("{'tailored': true, 'type': 'weekly', 'tracks': [{'id': 'e1'}]}") << 100
            << QStringList{} << QStringList{};
        // The type is trimmed but keeps its capital letter: ' Weekly ' is asked for as Weekly.
        QTest::addRow("fetched by its type")
            << sq("{'type': ' Weekly '}") << 0 << QStringList{u"w1"_s} << QStringList{u"Weekly"_s};
        QTest::addRow("no type: the item id is the type")
            << sq("{'tailored': true}") << 0 << QStringList{u"d1"_s} << QStringList{u"discover"_s};
    }
    void personalisedPlaylists()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, offset);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, typesAsked);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.setTailoredTracks(u"Weekly"_s, qzJson("[{'id': 'w1'}]"));
        s.r.qobuz.setTailoredTracks(u"discover"_s, qzJson("[{'id': 'd1'}]"));
        const ContentItem playlist = qzItem(
            ContentItemKind::playlist, u"discover"_s, parseJson(raw).value_or(Json::object()));
        const ContentPage page = s.page(playlist, 50, offset);
        QCOMPARE(qzIds(page.items), ids);
        // The first page states its own size as the total; a later page has none.
        QCOMPARE(page.total, offset ? std::nullopt : std::optional(int(ids.size())));
        QStringList asked;
        for (const TestHttpRequest &request : s.r.qobuz.requestsTo(u"/dynamic-tracks/get"_s))
            asked.append(request.query.queryItemValue(u"type"_s));
        QCOMPARE(asked, typesAsked);
        QVERIFY(s.playlistIdsAsked().isEmpty());
    }

    // A server error is turned into an empty page here, so the log line is the only trace of it.
    // Without a type in the record, the item id weekly is the type it names.
    void aFailingPersonalisedPlaylistIsAnEmptyPage()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/dynamic-tracks/get"_s, 500, Json::object());
        // The capture has to exist before the page is asked for, or the line would be missed.
        CapturedLog log;
        const ContentPage page
            = s.page(qzItem(ContentItemKind::playlist, u"weekly"_s, qzJson("{'tailored': true}")));
        QCOMPARE(page, ContentPage{});
        QCOMPARE(log.count(u"[QobuzTailored] fail type=weekly"_s), 1);
    }
};

} // namespace orvia::test

using orvia::test::QobuzContentSourceTest;
ORVIA_TEST(QobuzContentSourceTest)
#include "qobuz_content_source_test.moc"
