/*
 * Drives a Tidal content source against a fake Tidal, a fake cloud and a fake streamer, and checks
 * both what its calls return and what they send. Each test builds its own SourceRig, stores
 * answers in the fake Tidal by request path or as playlists, runs a call to its end, and then
 * reads the result, the recorded requests or the last body the streamer got. Slots ending in _data
 * feed the slot of the same name, one run per row, so column names and types must match the QFETCH
 * lines. Login and device are fields of the rig: tests reset them midway, so steps that need a
 * login have to come before that. Several tests also clear the recorded requests first, so that a
 * later check for none covers just the call in between.
 */
#include "app_error_key.h"
#include "test_registry.h"
#include "tidal_source_rig.h"

#include "core/app_error.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "demo_data.h"
#include "models/tidal_subscription.h"
#include "sources/cloud/orvia_linked_sections.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

namespace {
namespace ORVIA_UNIT {

// A record with enough in it to be queued without a lookup: playAllAndCloudPlaylists sends one and
// then finds no request at Tidal. Removing the audio modes makes it unplayable, which
// nothingPlayableIsRefused relies on.
Json fullTrack(int id)
{
    return Json{{"id", id}, {"title", "Track " + std::to_string(id)},
        {"album", {{"id", 900}, {"cover", "ab-cd"}}}, {"artists", Json::array({{{"name", "A"}}})},
        {"audioModes", Json::array({"STEREO"})}};
}

// Reads the ids as numbers to keep expected lists short. An id that is not a number becomes 0, so
// this suits items with numeric ids only.
QList<int> idsOf(const QList<ContentItem> &items)
{
    QList<int> ids;
    for (const ContentItem &item : items)
        ids.append(item.id.toInt());
    return ids;
}

// The names of the artists that `value` lists anywhere (in "artists" arrays), by their ids.
void collectArtists(const Json &value, QHash<QString, QString> &names)
{
    // Arrays and objects are walked to any depth; strings, numbers and null end the recursion.
    if (value.is_array()) {
        for (const Json &entry : value)
            collectArtists(entry, names);
        return;
    }
    if (!value.is_object())
        return;
    for (const auto &[key, member] : value.items()) {
        // An artist met twice keeps the name met last, since insert replaces the earlier value.
        // Entries that are not objects are passed over.
        if (key == "artists" && member.is_array()) {
            for (const Json &artist : member) {
                if (artist.is_object())
                    names.insert(
                        lenientTextForm(artist.value("id", Json())), memberText(artist, "name"));
            }
        }
        // The descent covers the "artists" arrays too, so artists nested inside an artist's own
        // record are found as well.
        collectArtists(member, names);
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Tidal as a content source: playing, detail pages, sharing and favourites.
class TidalContentSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The setup text picks the branch that prepares item and fake, video picks which queue must
    // receive the records, and ids are the records expected there, in order. The envelope column
    // says whether the body must describe the playlist itself.
    void playsEachKindWithItsRecords_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("envelope");

        QTest::addRow("a whole track") << u"track"_s << false << QStringList{u"1"_s} << false;
        QTest::addRow("a thin track completed from Tidal")
            << u"thin track"_s << false << QStringList{u"2"_s} << false;
        QTest::addRow("a thin track Tidal does not know is sent thin")
            << u"unknown thin track"_s << false << QStringList{u"3"_s} << false;
        QTest::addRow("a video") << u"video"_s << true << QStringList{u"5"_s} << false;
        QTest::addRow("an album") << u"album"_s << false << QStringList{u"11"_s, u"12"_s} << false;
        QTest::addRow("an album of videos")
            << u"video album"_s << true << QStringList{u"1000"_s, u"1001"_s, u"1002"_s} << false;
        QTest::addRow("a playlist, with its envelope")
            << u"playlist"_s << false << QStringList{u"1000"_s, u"1001"_s} << true;
        QTest::addRow("a mix of videos")
            << u"video mix"_s << true << QStringList{u"61"_s, u"62"_s} << false;
        // One track is enough to move the whole mix to the track queue: video 61 and track 71 are
        // then sent there together, in the mix's order.
        QTest::addRow("a mix with one track among videos")
            << u"mixed mix"_s << false << QStringList{u"61"_s, u"71"_s} << false;
        QTest::addRow("an artist's top tracks")
            << u"artist"_s << false << QStringList{u"21"_s, u"22"_s} << false;
    }
    // Prepares one item per row, plays it as "next", and compares the single queue request that
    // reaches the streamer. The general checks run for each row; the ones at the end look at how
    // fields were filled in or renamed.
    void playsEachKindWithItsRecords()
    {
        QFETCH(QString, setup);
        QFETCH(bool, video);
        QFETCH(QStringList, ids);
        QFETCH(bool, envelope);
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        ContentItem item;
        if (setup == u"track"_s) {
            item = itemOf(ContentItemKind::track, u"1"_s, fullTrack(1));
        } else if (setup == u"thin track"_s) {
            // The item's own record has an id and nothing else, so the rest has to come from
            // Tidal. Its title differs on purpose from the "Track 2" that Tidal answers, to show
            // below which of the two is sent.
            item = itemOf(ContentItemKind::track, u"2"_s, Json{{"id", 2}});
            item.title = u"Shown"_s;
            tidal.setRecord(u"/v1/tracks/2"_s, fullTrack(2));
        } else if (setup == u"unknown thin track"_s) {
            // No record is stored for track 3 and the item's own is empty, so the id "3" expected
            // in the queue can only come from the item itself.
            item = itemOf(ContentItemKind::track, u"3"_s, Json::object());
        } else if (setup == u"video"_s) {
            item = itemOf(ContentItemKind::video, u"5"_s, Json{{"id", 5}});
            tidal.setRecord(u"/v1/videos/5"_s,
                Json{{"id", 5}, {"title", "V"}, {"duration", 100}, {"picture", "a-b"},
                    {"audioQuality", "HIGH"}});
        } else if (setup == u"album"_s) {
            item = itemOf(ContentItemKind::album, u"9"_s);
            tidal.setRecord(u"/v1/albums/9/tracks"_s,
                Json{{"items", Json::array({fullTrack(11), fullTrack(12)})}});
        } else if (setup == u"video album"_s) {
            // Three videos and no tracks in the counts mark this as a video album. Its entries are
            // served from the album's items, which the fake numbers from 1000.
            item = itemOf(ContentItemKind::album, u"va"_s,
                Json{{"numberOfVideos", 3}, {"numberOfTracks", 0}});
            tidal.addPlaylist(u"va"_s, u"Videos"_s, 3, u"albums"_s);
        } else if (setup == u"playlist"_s) {
            item = itemOf(ContentItemKind::playlist, u"pl-1"_s, Json{{"uuid", "pl-1"}});
            item.title = u"Mine"_s;
            tidal.addPlaylist(u"pl-1"_s, u"Mine"_s, 2);
        } else if (setup.endsWith(u"mix"_s)) {
            // Matches both "video mix" and "mixed mix". The mix is added with no entries, and its
            // items are then replaced by the two built here.
            item = itemOf(ContentItemKind::mix, u"mx"_s);
            tidal.addPlaylist(u"mx"_s, u"Mix"_s, 0, u"mixes"_s);
            Json items = Json::array({Json{{"type", "video"}, {"item", {{"id", 61}}}}});
            // The second entry alone decides the row: video 62 keeps the mix all video, while
            // track 71 makes it a mixed one.
            items.push_back(setup == u"video mix"_s
                    ? Json{{"type", "video"}, {"item", {{"id", 62}}}}
                    : Json{{"type", "track"}, {"item", fullTrack(71)}});
            tidal.playlists()[u"mx"_s]["items"] = items;
        } else if (setup == u"artist"_s) {
            item = itemOf(ContentItemKind::artist, u"7"_s);
            tidal.setRecord(u"/v1/artists/7/toptracks"_s,
                Json{{"items", Json::array({fullTrack(21), fullTrack(22)})}});
        }

        // The mode given here is what shows up as playType 16 below. Elsewhere in these tests
        // lastAdd gives 13, replace gives 12 and playAll gives 15.
        QVERIFY(!run(s.source.play(item, QueuePlayMode::nextAdd)).failed());
        // One session check and one queue request per play, however many lookups were needed to
        // collect the records.
        QCOMPARE(s.sessionChecks, 1);
        QCOMPARE(s.queueSends(), 1);
        const Json body = s.lastBody(video ? VideoQueue : TrackQueue);
        QCOMPARE(body.value("playType", 0), 16);
        // The default is -1 rather than 0, so a body without the field fails instead of passing as
        // "not shuffled".
        QCOMPARE(body.value("shuffle", -1), 0);
        QCOMPARE(body.value("orviaToken", std::string()), std::string("tok-1"));
        QCOMPARE(body.contains("playlist"), envelope);
        // The body has either the playlist envelope or a current position, never both and never
        // neither.
        QCOMPARE(body.contains("currentPosition"), !envelope);
        // The two queues keep their records under different keys. This is a reference into body,
        // so body has to stay alive while the records are read.
        const Json &records = body[video ? "tidalVedioItem" : "tidalModeItem"];
        QStringList sent;
        for (const Json &record : records) {
            // Reads the id as text whether it was sent as a number or a string, so one list of
            // expected ids serves both queues.
            sent.append(lenientTextForm(record["id"]));
            QVERIFY(!record.contains("source"));
            if (video) {
                // Video records need their id as a string even where Tidal's record has a number,
                // as with the 5 of the single video.
                QVERIFY(record["id"].is_string());
                QCOMPARE(record.value("type", std::string()), std::string("video"));
            }
        }
        QCOMPARE(sent, ids);

        if (setup == u"thin track"_s) {
            // The title shown to the user wins over Tidal's, while the album, which the thin item
            // did not have, proves that the lookup was merged in.
            QCOMPARE(records[0].value("title", std::string()), std::string("Shown"));
            QVERIFY(records[0].contains("album"));
        }
        if (setup == u"video"_s) {
            // Video fields change on the way to the streamer: the number 100 becomes the text
            // "100", "picture" becomes "imageId" and "audioQuality" becomes "quality". Reading
            // with a string default throws if the field is still a number.
            QCOMPARE(records[0].value("duration", std::string()), std::string("100"));
            QCOMPARE(records[0].value("imageId", std::string()), std::string("a-b"));
            QCOMPARE(records[0].value("quality", std::string()), std::string("HIGH"));
        }
    }

    void nothingPlayableIsRefused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        QTest::addRow("a track without playable modes, here and at Tidal")
            << u"no modes"_s << u"no_playable_tracks"_s;
        QTest::addRow("play from a start past the end")
            << u"past the end"_s << u"no_playable_tracks"_s;
        QTest::addRow("play from a negative start")
            << u"negative start"_s << u"no_playable_tracks"_s;
        QTest::addRow("a category plays nothing and does not fail") << u"category"_s << u""_s;
        // This row and the next lack both login and streamer, so the error they expect shows which
        // of the two is checked first: the login when playing, the streamer when queueing.
        QTest::addRow("no login, no streamer: a track needs the login first")
            << u"no login play"_s << u"tidal_login_required"_s;
        QTest::addRow("no login, no streamer: queueing needs the streamer first")
            << u"no login enqueue"_s << u"no_connected_device"_s;
        QTest::addRow("a list needs the login for its lookups")
            << u"no login list"_s << u"tidal_login_required"_s;
        QTest::addRow("an empty album") << u"empty album"_s << u"no_playable_tracks"_s;
    }
    // Each branch leaves its result in the one outcome, which is compared by error key. Whatever
    // the reason, the streamer must have received nothing.
    void nothingPlayableIsRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QString, error);
        SourceRig s;
        QVERIFY(s.r.started);
        const QList<ContentItem> list{itemOf(ContentItemKind::track, u"1"_s, fullTrack(1))};
        Outcome<Done> outcome;
        if (setup == u"no modes"_s) {
            // The modes are empty in the item and in Tidal's record alike, so asking Tidal for the
            // full track cannot make it playable.
            Json record = fullTrack(4);
            record["audioModes"] = Json::array();
            s.r.tidal.setRecord(u"/v1/tracks/4"_s, record);
            outcome = run(s.source.play(
                itemOf(ContentItemKind::track, u"4"_s, record), QueuePlayMode::replace));
        } else if (setup == u"past the end"_s) {
            // The list has one track, so 0 is the only valid start and 1 is the first position
            // past the end.
            outcome = run(s.source.playFrom(list, 1, QueueFromMode::play, std::nullopt));
        } else if (setup == u"negative start"_s) {
            outcome = run(s.source.playFrom(list, -1, QueueFromMode::play, std::nullopt));
        } else if (setup == u"category"_s) {
            outcome = run(s.source.play(
                itemOf(ContentItemKind::category, u"genres/jazz"_s), QueuePlayMode::replace));
        } else if (setup.startsWith(u"no login"_s)) {
            s.user.reset();
            // The list row keeps its connection, so the missing login is the only thing that can
            // stop it. The other two rows lose the device as well.
            if (setup != u"no login list"_s)
                s.connection = DeviceConnection{};
            // The other branch serves both the queueing row and the list row; they differ only in
            // whether a device is still connected. The track has its full record, so queueing asks
            // for the login even when the item looks complete.
            if (setup == u"no login play"_s)
                outcome = run(s.source.play(list.first(), QueuePlayMode::replace));
            else
                outcome = run(s.source.enqueueItems(list, QueuePlayMode::lastAdd, std::nullopt));
        } else if (setup == u"empty album"_s) {
            s.r.tidal.setRecord(u"/v1/albums/9/tracks"_s, Json{{"items", Json::array()}});
            outcome = run(
                s.source.play(itemOf(ContentItemKind::album, u"9"_s), QueuePlayMode::replace));
        }
        // An outcome without an error must give the key that the category row expects, so this one
        // line covers refusal and quiet success.
        QCOMPARE(appErrorKey(outcome.error), error);
        QCOMPARE(s.queueSends(), 0);
    }

    void aSourceGoneWhileItsLookupIsOutEndsWithoutIt_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addRow("playing a thin track") << false;
        QTest::addRow("queueing thin tracks") << true;
    }

    // The source goes (a sign-out, the app's end) while Tidal has not answered yet: the call
    // ends as called off when the answer comes, and nothing reaches the streamer.
    void aSourceGoneWhileItsLookupIsOutEndsWithoutIt()
    {
        // The flag chooses between the two calls that look up thin tracks, so that both are shown
        // to cope with losing their source.
        QFETCH(bool, list);
        SourceRig s;
        QVERIFY(s.r.started);
        QList<ContentItem> items;
        for (int id = 100; id < 103; ++id) {
            items.append(itemOf(ContentItemKind::track, QString::number(id), Json{{"id", id}}));
            s.r.tidal.setRecord(u"/v1/tracks/"_s + QString::number(id), fullTrack(id));
        }
        // Must come before the call starts; otherwise the answers could arrive while the source
        // still exists and there would be nothing to interrupt.
        s.r.tidal.hold(u"/v1/tracks/"_s);
        // A source of its own, held by pointer, because the rig's source cannot be destroyed
        // without the rig whose fakes are still needed afterwards.
        auto own = std::make_unique<TidalSource>(s.inputs());
        auto pending = list
            ? catching(own->enqueueItems(items, QueuePlayMode::lastAdd, std::nullopt))
            : catching(own->play(items.first(), QueuePlayMode::replace));
        // Waits until a lookup has really reached the fake. Destroying the source earlier would
        // test a call that never got as far as Tidal.
        QVERIFY(waitForFake([&s] { return s.r.tidal.heldCount() > 0; }));
        // The order matters: the source goes first and the answers are let through after it, so
        // the waiting call resumes with its owner already gone.
        own.reset();
        s.r.tidal.hold(QString());
        s.r.tidal.release();
        const auto done = QCoro::waitFor(std::move(pending));
        QVERIFY(done.errorAs<OwnerGone>());
        // Gives a request sent by mistake the time to arrive; without the wait, the count of 0
        // could be read too early.
        settle();
        QCOMPARE(s.queueSends(), 0);
    }

    // Twenty thin tracks make batches of 8, 8 and 4. Answers are held back and let go in steps,
    // while the test records how far the source runs ahead of them.
    void listsAreLookedUpEightAtATime()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        QList<ContentItem> items;
        for (int id = 100; id < 120; ++id) {
            items.append(itemOf(ContentItemKind::track, QString::number(id), Json{{"id", id}}));
            s.r.tidal.setRecord(u"/v1/tracks/"_s + QString::number(id), fullTrack(id));
        }
        // What the app has asked for so far; the network layer may open fewer connections.
        const auto lookupsStarted = [&s] {
            return int(std::count_if(
                s.r.sent->sent.cbegin(), s.r.sent->sent.cend(), [](const RequestOptions &options) {
                    return options.pathUri().path().startsWith(u"/v1/tracks/"_s);
                }));
        };
        s.r.tidal.hold(u"/v1/tracks/"_s);
        auto queued = catching(s.source.enqueueItems(items, QueuePlayMode::lastAdd, std::nullopt));
        int answered = 0;
        int mostAhead = 0;
        int mostHeld = 0;
        // Ends when all 20 are answered, or when no further lookup shows up. In the second case
        // answered stays below 20 and the comparison after the loop fails.
        while (answered < 20 && waitForFake([&s] { return s.r.tidal.heldCount() > 0; })) {
            // Give the source every chance to start more lookups than it may.
            settle();
            // Rounds the answers down to whole batches and counts the lookups started beyond them.
            // With 5 answered and 8 started this is 8 - 0 = 8; with 8 answered and 16 started it
            // is 16 - 8 = 8. A ninth lookup started after only 5 answers would give 9 and fail.
            mostAhead = qMax(mostAhead, lookupsStarted() - (answered / 8) * 8);
            mostHeld = qMax(mostHeld, s.r.tidal.heldCount());
            // Counted before the release, because afterwards these lookups are no longer held.
            answered += s.r.tidal.heldCount();
            s.r.tidal.release();
        }
        s.r.tidal.hold(QString());
        const auto done = QCoro::waitFor(std::move(queued));
        QVERIFY(!done.failed());
        QCOMPARE(answered, 20);
        // Never more than one batch of 8 beyond the batches answered, and side by side.
        QCOMPARE(mostAhead, 8);
        // More than one at once is all that can be asked here, since the number of open
        // connections is up to the network layer. The limit of 8 is checked on the requests
        // started instead.
        QVERIFY(mostHeld > 1);
        const Json body = s.lastBody(TrackQueue);
        QCOMPARE(body.value("playType", 0), 13);
        QList<int> ids;
        for (const Json &record : body["tidalModeItem"])
            ids.append(record.value("id", 0));
        // The queue must keep the order of the list, even though the lookups inside a batch run
        // side by side and may finish in any order.
        QList<int> expected;
        for (int id = 100; id < 120; ++id)
            expected.append(id);
        QCOMPARE(ids, expected);
    }

    // A playlist of 250 is collected in pages of 100, with a report after each: 100, 200, then 250
    // for the half-filled last page. That last page takes the one request at offset 200, as
    // nothing is left to ask for after it.
    void playingAPlaylistReportsItsProgress()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.addPlaylist(u"long"_s, u"Long"_s, 250);
        QList<std::pair<int, std::optional<int>>> reports;
        // The callback writes to the local list by reference, so the list has to outlive the call;
        // run returns only when the call has ended.
        const PlayProgress progress = [&reports](int collected, std::optional<int> total) {
            reports.append({collected, total});
        };
        // The last argument asks for shuffling and must arrive as shuffle 1 in the body.
        QVERIFY(!run(s.source.playWithProgress(
                         itemOf(ContentItemKind::playlist, u"long"_s, Json{{"uuid", "long"}}),
                         QueuePlayMode::replace, progress, true))
                     .failed());
        QCOMPARE(reports,
            (QList<std::pair<int, std::optional<int>>>{{100, 250}, {200, 250}, {250, 250}}));
        // Tidal answers 50 at a time: each page of 100 takes two requests.
        QCOMPARE(s.offsetsAsked(u"/v1/playlists/long/items"_s), (QList<int>{0, 50, 100, 150, 200}));
        const Json body = s.lastBody(TrackQueue);
        QCOMPARE(body["tidalModeItem"].size(), size_t(250));
        QCOMPARE(body.value("shuffle", 0), 1);
        QCOMPARE(body.value("playType", 0), 12);
    }

    void longListsStopAtTheHardPageCap_data()
    {
        QTest::addColumn<bool>("artist");
        QTest::addRow("an artist's top tracks") << true;
        QTest::addRow("a playlist") << false;
    }
    // Offers slightly more than the cap allows and expects the surplus to be cut without an error.
    // The two kinds differ in page size, hence the two expected counts.
    void longListsStopAtTheHardPageCap()
    {
        QFETCH(bool, artist);
        SourceRig s;
        QVERIFY(s.r.started);
        // Taken from the service, so the amounts below follow if the cap is changed.
        const int cap = TidalContentDioService::MaxPages;
        ContentItem item;
        int expected = 0;
        if (artist) {
            Json tracks = Json::array();
            // An artist's pages hold 50 tracks. The 20 extra ones lie on a page past the cap and
            // must not be queued.
            for (int i = 0; i < cap * 50 + 20; ++i)
                tracks.push_back(fullTrack(10'000 + i));
            s.r.tidal.setRecord(u"/v1/artists/7/toptracks"_s, Json{{"items", tracks}});
            item = itemOf(ContentItemKind::artist, u"7"_s);
            expected = cap * 50;
        } else {
            // A playlist's pages hold 100, so the cap is reached at cap * 100 tracks and the
            // remaining 30 are dropped.
            s.r.tidal.addPlaylist(u"huge"_s, u"Huge"_s, cap * 100 + 30);
            item = itemOf(ContentItemKind::playlist, u"huge"_s, Json{{"uuid", "huge"}});
            expected = cap * 100;
        }
        QVERIFY(!run(s.source.play(item, QueuePlayMode::replace)).failed());
        QCOMPARE(s.lastBody(TrackQueue)["tidalModeItem"].size(), size_t(expected));
        // One request per page for an artist, and none past the cap. A playlist page takes two
        // requests, so this count would not fit there.
        if (artist)
            QCOMPARE(s.r.tidal.requestsTo(u"/v1/artists/7/toptracks"_s).size(), cap);
    }

    void playAllAndCloudPlaylists()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // A track, an album and a video: only the track and the video are sent, which gives the 2
        // records below, both in the track queue.
        const QList<ContentItem> items{itemOf(ContentItemKind::track, u"1"_s, fullTrack(1)),
            itemOf(ContentItemKind::album, u"2"_s),
            itemOf(ContentItemKind::video, u"3"_s, Json{{"id", 3}, {"title", "V"}})};
        ContentItem cloud = itemOf(ContentItemKind::playlist, u"77"_s,
            Json{{"playlist", {{"isOrvia", true}}}, {"clientKey", "77"}});
        cloud.title = u"Cloud"_s;
        // No login needed, nothing fetched, other kinds left out.
        s.user.reset();
        QVERIFY(!run(s.source.playAll(items, true, cloud)).failed());
        const Json body = s.lastBody(TrackQueue);
        QCOMPARE(body.value("playType", 0), 15);
        QCOMPARE(body.value("shuffle", 0), 1);
        QCOMPARE(body["tidalModeItem"].size(), size_t(2));
        QVERIFY(body.contains("playlist"));
        // The video's record has just an id and a title, and even so it is sent as it is rather
        // than completed from Tidal.
        QVERIFY(s.r.tidal.requests().isEmpty());

        // Without a cloud playlist the list needs the login.
        QCOMPARE(appErrorKey(run(s.source.playAll(items, false)).error), u"tidal_login_required"_s);
    }

    // These items go to the streamer by a path of their own, so neither the Tidal login nor the
    // Tidal session check applies to them.
    void videoServiceItemsPlayWithoutALogin()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.user.reset();
        // The kind is the same as for a Tidal video; what sets this item apart is the source named
        // in its raw record.
        const ContentItem item{.kind = ContentItemKind::video,
            .id = u"yt1"_s,
            .title = u"Clip"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"source", "ZIRUZIRUZ"}, {"id", "yt1"}, {"title", "Clip"}}};
        QVERIFY(!run(s.source.play(item, QueuePlayMode::replace, true)).failed());
        const Json body = s.lastBody(u"/youtubePlay"_s);
        QCOMPARE(body.value("shuffle", 0), 1);
        QCOMPARE(body["youtube"].size(), size_t(1));
        // The rig does not count this request as a queue send, so 0 here means that nothing went
        // to the Tidal queues besides.
        QCOMPARE(s.queueSends(), 0);
        QCOMPARE(s.sessionChecks, 0);
    }

    // With 620 tracks, the full list stops at 500, that is ten requests of 50, while the paged
    // call can still reach the tracks behind that limit.
    void playlistDetailPagesBeyondOneAnswer()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.addPlaylist(u"big"_s, u"Big"_s, 620);
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"big"_s, Json{{"uuid", "big"}, {"type", "USER"}});

        const auto all = run(s.source.detailItems(playlist));
        QVERIFY(all.value);
        QCOMPARE(all.value->size(), 500);
        // The fake numbers a playlist's tracks from 1000, so the 500 items run from 1000 to 1499
        // without a gap at either end.
        QCOMPARE(all.value->first().id, u"1000"_s);
        QCOMPARE(all.value->last().id, u"1499"_s);
        QCOMPARE(s.offsetsAsked(u"/v1/playlists/big/items"_s),
            (QList<int>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450}));
        // Offsets give a complete list only if each request uses the same page size and sort
        // order, so both are checked on every one.
        for (const TestHttpRequest &request : s.r.tidal.requestsTo(u"/v1/playlists/big/items"_s)) {
            QCOMPARE(request.query.queryItemValue(u"limit"_s), u"50"_s);
            QCOMPARE(request.query.queryItemValue(u"orderDirection"_s), u"ASC"_s);
        }

        // The arguments are the limit, then the offset: starting at 600 of 620 leaves 20 items.
        // The total stays that of the whole playlist, not of the page.
        const auto second = run(s.source.detailItemsPage(playlist, 100, 600));
        QVERIFY(second.value);
        QCOMPARE(second.value->items.size(), 20);
        QCOMPARE(second.value->total, std::optional<int>(620));
    }

    // Goes through the kinds one after another on a single rig. The login is dropped at the very
    // end, because everything before it needs one.
    void detailPagesByKind()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        FakeTidal &tidal = s.r.tidal;
        tidal.setRecord(
            u"/v1/albums/9/tracks"_s, Json{{"items", Json::array({fullTrack(1), fullTrack(2)})}});
        const ContentItem album = itemOf(ContentItemKind::album, u"9"_s);
        const auto first = run(s.source.detailItemsPage(album));
        QVERIFY(first.value);
        QCOMPARE(idsOf(first.value->items), (QList<int>{1, 2}));
        QCOMPARE(first.value->total, std::optional<int>(2));
        // A plain album has one page.
        tidal.clearRequests();
        // Any offset past the first page is answered with an empty default page, without asking
        // Tidal, as the check after it confirms.
        QCOMPARE(
            run(s.source.detailItemsPage(album, 100, 100)).value, std::optional(ContentPage{}));
        QVERIFY(tidal.requests().isEmpty());

        // An album whose track list is empty falls back to its items, and their total.
        tidal.setRecord(u"/v1/albums/va/tracks"_s, Json{{"items", Json::array()}});
        // Tidal now gives an empty track list for this album but three entries as its items, so
        // the three shown below can come only from the second source.
        tidal.addPlaylist(u"va"_s, u"Items"_s, 3, u"albums"_s);
        const auto listed = run(s.source.detailItemsPage(itemOf(ContentItemKind::album, u"va"_s)));
        QVERIFY(listed.value);
        QCOMPARE(listed.value->items.size(), 3);
        QCOMPARE(listed.value->total, std::optional<int>(3));
        // A video album pages on.
        const auto videoPage
            = run(s.source.detailItemsPage(itemOf(ContentItemKind::album, u"va"_s,
                                               Json{{"numberOfVideos", 3}, {"numberOfTracks", 0}}),
                2, 2));
        QVERIFY(videoPage.value);
        // A limit of 2 from offset 2 over the ids 1000, 1001 and 1002 leaves just the last one.
        QCOMPARE(idsOf(videoPage.value->items), (QList<int>{1002}));

        // Radios: an artist's 100, a track's 50.
        tidal.setRecord(u"/v1/artists/7/radio"_s, Json{{"items", Json::array({fullTrack(31)})}});
        tidal.setRecord(u"/v1/tracks/5/radio"_s, Json{{"items", Json::array({fullTrack(32)})}});
        // The "_radio" mark in the raw record sends an ordinary artist or track item to its radio.
        // The first is read through the paged call and the second through the full one, so both
        // honour the mark.
        const auto artistRadio = run(s.source.detailItemsPage(
            itemOf(ContentItemKind::artist, u"7"_s, Json{{"_radio", "artist"}})));
        QVERIFY(artistRadio.value);
        QCOMPARE(idsOf(artistRadio.value->items), QList<int>{31});
        QCOMPARE(tidal.requestsTo(u"/v1/artists/7/radio"_s).last().query.queryItemValue(u"limit"_s),
            u"100"_s);
        const auto trackRadio = run(s.source.detailItems(
            itemOf(ContentItemKind::track, u"5"_s, Json{{"_radio", "track"}})));
        QVERIFY(trackRadio.value);
        QCOMPARE(idsOf(*trackRadio.value), QList<int>{32});
        QCOMPARE(tidal.requestsTo(u"/v1/tracks/5/radio"_s).last().query.queryItemValue(u"limit"_s),
            u"50"_s);

        // A feed entry naming a video: the track request fails, the video is shown; a second
        // page of any feed entry is empty with total 1.
        tidal.setRecord(u"/v1/videos/44"_s,
            Json{{"id", 44}, {"title", "Clip"}, {"imageId", "a"}, {"duration", 3}});
        // The id "x" leads nowhere; the lookup uses the clientKey 44. Only a video is stored under
        // that number, and so the item comes back with another kind than the entry had.
        const ContentItem entry = itemOf(ContentItemKind::track, u"x"_s,
            Json{{"dataType", "EXTERNAL_TRACK"}, {"clientKey", "44"}});
        const auto external = run(s.source.detailItemsPage(entry));
        QVERIFY(external.value);
        QCOMPARE(external.value->items.size(), 1);
        QCOMPARE(external.value->items.first().kind, ContentItemKind::video);
        QCOMPARE(
            run(s.source.detailItemsPage(entry, 100, 100)).value->total, std::optional<int>(1));

        // Without a login the pages fail, the album record falls back to the item.
        s.user.reset();
        // The same album was listed with a login above, so an answer given earlier does not stand
        // in for the login now.
        QCOMPARE(
            appErrorKey(run(s.source.detailItemsPage(album)).error), u"tidal_login_required"_s);
        // Unlike the pages, the album record is optional: without a login the caller gets the item
        // back unchanged and no error.
        const auto fallback = run(s.source.albumDetail(album));
        QCOMPARE(fallback.value, std::optional(album));
    }

    // Tidal is asked only if the cloud has no tracks, reports a total of 0 and the playlist is not
    // the cloud's own. Each of the other rows changes one of these conditions and must stay with
    // the cloud's answer.
    void cloudKeptPlaylistsReadTheCloudFirst_data()
    {
        QTest::addColumn<int>("cloudItems");
        QTest::addColumn<int>("cloudTotal");
        QTest::addColumn<bool>("isOrvia");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("askedTidal");
        QTest::addRow("no cloud tracks: Tidal's") << 0 << 0 << false << 2 << true;
        QTest::addRow("a cloud total: the cloud page even when empty")
            << 0 << 5 << false << 0 << false;
        QTest::addRow("the cloud's own copy never asks Tidal") << 0 << 0 << true << 0 << false;
        QTest::addRow("cloud tracks") << 1 << 1 << false << 1 << false;
    }
    void cloudKeptPlaylistsReadTheCloudFirst()
    {
        QFETCH(int, cloudItems);
        QFETCH(int, cloudTotal);
        QFETCH(bool, isOrvia);
        QFETCH(int, shown);
        QFETCH(bool, askedTidal);
        SourceRig s;
        QVERIFY(s.r.started);
        // Tidal's version has two tracks, which is why the row that falls through to Tidal shows
        // 2. It is stored under "tp", the clientKey, and not under the item's id 123.
        s.r.tidal.addPlaylist(u"tp"_s, u"Tidal copy"_s, 2);
        // The inputs are written out here instead of taken from the rig, so that the cloud's track
        // reader can be replaced before the source is built.
        TidalSource::Inputs inputs{.busy = s.busy,
            .device = [&s] { return s.connection; },
            .login = s.login,
            .memberToken = {},
            .services = {.content = s.r.content(),
                .play = s.r.play(),
                .share = s.r.services.orviaShare,
                .ziruzIruzPlay = s.r.services.ziruzIruzPlay},
            .sections = {.recent = s.r.services.orviaRecent,
                .playlist = s.r.services.orviaPlaylist,
                .member = s.r.services.orviaMember,
                .classic = s.r.services.orviaClassic,
                .music = s.music,
                .clock = Clock::instance()},
            .cloud = {}};
        QString askedSource;
        inputs.cloud.tracksPage
            = [&](TidalSource::CloudPlaylists::PageRequest asked) -> QCoro::Task<ContentPage> {
            askedSource = asked.source;
            QList<ContentItem> items;
            for (int i = 0; i < cloudItems; ++i)
                items.append(itemOf(ContentItemKind::track, u"c"_s + QString::number(i)));
            // The page is handed to a coroutine without captures, as a parameter by value. It is
            // thereby copied into the coroutine's frame and survives the end of this callback; a
            // captured reference to the local items would dangle by the time the task runs.
            return [](ContentPage page) -> QCoro::Task<ContentPage> { co_return page; }(
                                            ContentPage{.items = items, .total = cloudTotal});
        };
        // Takes the inputs over by move, so the reader has to be in place by now. The source also
        // holds references to this test's locals through it and must not outlive them.
        TidalSource source(std::move(inputs));
        Json raw{{"clientKey", "tp"}, {"type", "UNITED"}};
        if (isOrvia)
            raw["isOrvia"] = true;
        const auto page
            = run(source.detailItemsPage(itemOf(ContentItemKind::playlist, u"123"_s, raw)));
        QVERIFY(page.value);
        QCOMPARE(page.value->items.size(), shown);
        QCOMPARE(!s.r.tidal.requestsTo(u"/v1/playlists/tp/items"_s).isEmpty(), askedTidal);
        // Set by the reader alone, so this proves in every row that the cloud was asked, including
        // the row that ends up with Tidal's tracks.
        QCOMPARE(askedSource, u"TIDAL"_s);
    }

    // Turns a kind and an id, as a shared reference gives them, into an item. The result has two
    // levels: the outer one says that the call succeeded, the inner one whether the reference led
    // to anything.
    void sharedReferencesResolve()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        s.r.tidal.setRecord(
            u"/v1/videos/55"_s, Json{{"id", 55}, {"title", "Clip"}, {"imageId", "a"}});
        // Shared as a track, but 55 is stored only as a video, so the item has to come back as a
        // video with the same id.
        const auto video = run(s.source.shareItem(ContentItemKind::track, u"55"_s));
        QVERIFY(video.value && *video.value);
        QCOMPARE((*video.value)->kind, ContentItemKind::video);
        QCOMPARE((*video.value)->id, u"55"_s);

        const QString uuid = u"0a1b2c3d-0000-4000-8000-00000000abcd"_s;
        s.r.tidal.addPlaylist(uuid, u"Shared"_s, 1);
        const auto playlist = run(s.source.shareItem(ContentItemKind::playlist, uuid));
        QVERIFY(playlist.value && *playlist.value);
        QCOMPARE((*playlist.value)->title, u"Shared"_s);

        // Artist 7 is known to the fake without being set here. Artist 8 is not, and an unknown
        // artist is a success with an empty result, not an error.
        const auto artist = run(s.source.shareItem(ContentItemKind::artist, u"7"_s));
        QVERIFY(artist.value && *artist.value);
        QCOMPARE((*artist.value)->title, u"Seven"_s);
        const auto unknown = run(s.source.shareItem(ContentItemKind::artist, u"8"_s));
        QVERIFY(unknown.value && !*unknown.value);

        // A mix page without a mix module and without a title: the first-generation mix.
        s.r.tidal.setRecord(u"/v1/pages/mix"_s, Json{{"rows", Json::array()}});
        s.r.tidal.setRecord(u"/v1/mixes/m1"_s, Json{{"title", "Daily"}, {"mixType", "DAILY"}});
        // The mix page set above has no rows and no title, so "Daily" can only come from the older
        // record at /v1/mixes.
        const auto mix = run(s.source.shareItem(ContentItemKind::mix, u"m1"_s));
        QVERIFY(mix.value && *mix.value);
        QCOMPARE((*mix.value)->kind, ContentItemKind::mix);
        QCOMPARE((*mix.value)->title, u"Daily"_s);

        // The playlist record keeps the list's marks and texts Tidal leaves empty.
        ContentItem mine = itemOf(ContentItemKind::playlist, uuid,
            Json{{"uuid", toStd(uuid)}, {"_tidalMyPlaylist", true}});
        mine.subtitle = u"by me"_s;
        // Empties the title at Tidal, so that the item's own title has to survive the merge.
        s.r.tidal.playlists()[uuid]["title"] = "";
        mine.title = u"Kept"_s;
        const auto hydrated = run(s.source.hydratedPlaylist(mine));
        QVERIFY(hydrated.value);
        QCOMPARE(hydrated.value->title, u"Kept"_s);
        QCOMPARE(hydrated.value->subtitle, u"by me"_s);
        QVERIFY(hydrated.value->raw.value("_tidalMyPlaylist", false));
        // The item had no track count, so finding one shows that Tidal's record was merged in and
        // the item was not just returned as it came.
        QVERIFY(hydrated.value->raw.contains("numberOfTracks"));

        s.user.reset();
        QCOMPARE(appErrorKey(run(s.source.shareItem(ContentItemKind::album, u"1"_s)).error),
            u"tidal_login_required"_s);
    }

    // A share link is asked of the cloud with the item's service, kind and Tidal id; an item
    // with no id asks nothing.
    void shareLinksNameTheServiceKindAndId_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("param"); // empty: nothing is asked
        // An item that names no source counts as Tidal's, as the expected TIDAL/TRACK/123 shows.
        QTest::addRow("a track") << u"track"_s << u"123"_s << QString() << u"TIDAL/TRACK/123"_s;
        QTest::addRow("an album") << u"album"_s << u"55"_s << u"TIDAL"_s << u"TIDAL/ALBUM/55"_s;
        QTest::addRow("a video of the video source")
            << u"track"_s << u"9"_s << u"TIDAL_VIDEO"_s << u"TIDAL/VIDEO/9"_s;
        // The id is a single blank, not an empty text: an id made of white space counts as none.
        QTest::addRow("no id") << u"track"_s << u" "_s << QString() << QString();
    }
    void shareLinksNameTheServiceKindAndId()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, source);
        QFETCH(QString, param);
        SourceRig s;
        QVERIFY(s.r.started);
        // Only "album" and "track" occur as kinds. The video row is a track item too, and it is
        // the source TIDAL_VIDEO that turns its reference into TIDAL/VIDEO/9.
        ContentItem item
            = itemOf(kind == u"album"_s ? ContentItemKind::album : ContentItemKind::track, id);
        // Removes any source the helper may have put there, so that the rows with an empty source
        // really test an item without one.
        if (source.isEmpty())
            item.raw.erase("source");
        else
            item.raw["source"] = toStd(source);
        item.title = u"Shared title"_s;
        const auto link = run(s.source.shareLink(item));
        QVERIFY(!link.error);
        const QList<TestHttpRequest> asked = s.cloud.requests();
        // Nothing to share is not an error: the call succeeds, gives no link and leaves the cloud
        // alone.
        if (param.isEmpty()) {
            QVERIFY(link.value && !*link.value);
            QVERIFY(asked.isEmpty());
            return;
        }
        QVERIFY(link.value && *link.value);
        QVERIFY((*link.value)->startsWith(u"https://link.invalid/"_s));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().path, u"/v1/member/link/connect"_s);
        const Json body = asked.first().json().value_or(Json());
        // The reference sits inside "params", while the title stands beside it at the top level of
        // the body.
        QCOMPARE(QString::fromStdString(body["params"].value("param", "")), param);
        QCOMPARE(QString::fromStdString(body.value("title", "")), u"Shared title"_s);
    }

    // The demo's Tidal member has a plan: the settings' account line and the sign-in's quality
    // read it.
    void theDemoMemberHasASubscription()
    {
        // The demo data is a map from request path to answer, so loading it is a matter of storing
        // each pair in the fake.
        const std::optional<Json> services = demoData("demo_services.json"_L1);
        QVERIFY(services && services->contains("tidal"));
        SourceRig s;
        QVERIFY(s.r.started);
        const Json records = services->at("tidal").value("records", Json::object());
        for (const auto &[path, answer] : records.items())
            s.r.tidal.setRecord(QString::fromStdString(path), answer);
        // Asks the content service directly instead of the source. The answer is then parsed by
        // the app's own model, so a demo record in a shape the model cannot read fails here.
        const auto answer = run(s.r.content().subscription(4711, u"SE"_s, s.r.token()));
        QVERIFY2(answer.value, qPrintable(appErrorKey(answer.error)));
        const TidalSubscription plan = TidalSubscription::fromJson(*answer.value);
        QCOMPARE(plan.type, u"HIFI_PLUS"_s);
        QCOMPARE(plan.validUntil, u"2027-06-30"_s);
        QCOMPARE(plan.highestSoundQuality, u"HI_RES_LOSSLESS"_s);
    }

    // The demo's Tidal fills the explore tab: its genre and mood chips and the top albums.
    void theDemoExploreTabHasItsChipsAndAlbums()
    {
        const std::optional<Json> services = demoData("demo_services.json"_L1);
        QVERIFY(services && services->contains("tidal"));
        SourceRig s;
        QVERIFY(s.r.started);
        const Json records = services->at("tidal").value("records", Json::object());
        for (const auto &[path, answer] : records.items())
            s.r.tidal.setRecord(QString::fromStdString(path), answer);
        const auto explore = run(s.source.feed(TidalFeedKind::explore));
        QVERIFY2(explore.value, qPrintable(appErrorKey(explore.error)));
        QStringList titles;
        for (const ContentModule &row : std::as_const(*explore.value))
            titles.append(row.title);
        // The titles are text keys, not translated words. The first two rows have a fixed order;
        // the top albums may stand anywhere after them.
        QCOMPARE(titles.mid(0, 2), (QStringList{u"tidal_sec_genres"_s, u"tidal_sec_moods"_s}));
        QVERIFY2(titles.contains(u"tidal_sec_top_albums"_s), qPrintable(titles.join(u", "_s)));
        // Depends on the genres being the front row, which the comparison of the titles has just
        // established.
        QCOMPARE(explore.value->front().items.first().id, u"genres/Jazz"_s);
    }

    // The demo's Tidal and cloud: every classical release opens with tracks of that release,
    // not of another album the demo's Tidal holds.
    void theDemoDataOpensItsClassicalReleases()
    {
        const std::optional<Json> services = demoData("demo_services.json"_L1);
        const std::optional<Json> cloud = demoData("demo_cloud.json"_L1);
        QVERIFY(services && services->contains("tidal") && cloud && cloud->contains("classic"));
        SourceRig s;
        QVERIFY(s.r.started);
        const Json records = services->at("tidal").value("records", Json::object());
        for (const auto &[path, answer] : records.items())
            s.r.tidal.setRecord(QString::fromStdString(path), answer);
        QStringList opened;
        // Builds the rows from the demo's cloud data with the app's own parser, then opens each
        // release in the demo's Tidal. The album title inside every track is compared with the
        // release's title, which catches an id that leads to another album.
        for (const ContentModule &row :
            TidalDto::classicModules(cloud->at("classic").value("categories", Json::object()))) {
            for (const ContentItem &item : row.items) {
                QCOMPARE(item.kind, ContentItemKind::album);
                const auto tracks = run(s.source.detailItemsPage(item));
                QVERIFY2(tracks.value, qPrintable(appErrorKey(tracks.error)));
                // Needed for the loop that follows: with no tracks it would compare nothing and
                // pass.
                QVERIFY2(!tracks.value->items.isEmpty(), qPrintable(item.id));
                for (const ContentItem &track : std::as_const(tracks.value->items)) {
                    const Json album = track.raw.value("album", Json::object());
                    QCOMPARE(memberText(album, "title"), item.title);
                }
                opened.append(item.title);
            }
        }
        // Sorted so that the order of the rows does not matter. A release opened twice would still
        // fail, since the list would be longer.
        opened.sort();
        QCOMPARE(opened, (QStringList{u"Amber Hours"_s, u"Coastlines Live"_s}));

        // Nor is a classical artist's Tidal id that of another artist the demo's Tidal names.
        QHash<QString, QString> artists;
        collectArtists(records, artists);
        const QList<ContentItem> classical
            = TidalDto::classicArtistItems(cloud->at("classic").value("entity", Json::array()));
        // Guards the loop below, which would pass without comparing anything if no artist were
        // read.
        QCOMPARE(classical.size(), 3);
        // The artist's own title is the default, so an id the demo's Tidal never names passes.
        // Only an id that it gives to a different name fails.
        for (const ContentItem &artist : classical)
            QCOMPARE(artists.value(artist.id, artist.title), artist.title);
    }

    void theCloudRowsAreMadeOnceForTidal()
    {
        SourceRig s;
        // Kept as a reference because identity is the point: the later call must return the same
        // object and not an equal one, hence the comparison of addresses below.
        OrviaLinkedSections &linked = s.source.orviaSections();
        QCOMPARE(linked.mediaTypes(), u"TIDAL"_s);
        QCOMPARE(linked.sourceTag(), u"TIDAL"_s);
        QCOMPARE(&s.source.orviaSections(), &linked);
        QCOMPARE(&s.source.classicSections(), &s.source.classicSections());
    }

    // Checks which list and which id a favourite ends up with at Tidal, and which items must cause
    // no request at all.
    void favouritesGoToTheRightIds()
    {
        SourceRig s;
        QVERIFY(s.r.started);
        // Three ids compete here: "w" on the item, "wrapper" on the record and 81 on the track
        // inside it. Tidal knows the track by 81, so adding and removing both have to use that
        // one.
        const ContentItem wrapped = itemOf(
            ContentItemKind::track, u"w"_s, Json{{"id", "wrapper"}, {"item", fullTrack(81)}});
        QVERIFY(!run(s.source.setFavorite(wrapped, true)).failed());
        QCOMPARE(s.r.tidal.favorites().value(u"tracks"_s), QStringList{u"81"_s});
        QVERIFY(!run(s.source.setFavorite(wrapped, false)).failed());
        QVERIFY(s.r.tidal.favorites().value(u"tracks"_s).isEmpty());

        // The item says playlist, but its realType marks it as a mix, so it belongs in the list of
        // mixes.
        const ContentItem mix = itemOf(
            ContentItemKind::playlist, u"mx1"_s, Json{{"realType", "Video_Mix"}, {"uuid", "mx1"}});
        QVERIFY(!run(s.source.setFavorite(mix, true)).failed());
        QCOMPARE(s.r.tidal.favorites().value(u"mixes"_s), QStringList{u"mx1"_s});

        // The user's own playlist is neither added nor removed.
        const ContentItem own = itemOf(ContentItemKind::playlist, u"own"_s,
            Json{{"uuid", "own"}, {"creator", {{"id", 4711}}}});
        QVERIFY(s.source.isOwnedPlaylist(own));
        // Clears what the calls above have sent. The two checks for no requests that follow, for
        // the own playlist and for the composer, both count from here.
        s.r.tidal.clearRequests();
        QVERIFY(!run(s.source.setFavorite(own, true)).failed());
        QVERIFY(s.r.tidal.requests().isEmpty());

        const ContentItem composer = itemOf(ContentItemKind::composer, u"c"_s);
        QVERIFY(!s.source.favoriteSupportedFor(composer));
        // An unsupported kind is skipped quietly: the call succeeds and sends nothing, so callers
        // need not ask favoriteSupportedFor first to avoid an error.
        QVERIFY(!run(s.source.setFavorite(composer, true)).failed());
        QVERIFY(s.r.tidal.requests().isEmpty());

        // Deleting a playlist that is already gone completes.
        QVERIFY(
            !run(s.source.deletePlaylist(itemOf(ContentItemKind::playlist, u"gone"_s))).failed());

        // Comes last, as all the steps above need the login. The playlist used next names no
        // creator, so it is not skipped as the user's own and does reach the login check.
        s.user.reset();
        QCOMPARE(appErrorKey(
                     run(s.source.setFavorite(
                             itemOf(ContentItemKind::playlist, u"p"_s, Json{{"uuid", "p"}}), true))
                         .error),
            u"tidal_login_required"_s);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc include at the end has to stay; without
// it the meta-object code would not be linked in.
ORVIA_TEST(TidalContentSourceTest)

} // namespace orvia::test

#include "tidal_content_source_test.moc"
