/*
 * Drives the video library content source against a fake streamer and checks both sides: what a
 * call returns and which requests the fake recorded for it. Tests that need a streamer build their
 * own VideoRig, so routes, covers and requests set up in one do not reach the next. Calls that can
 * finish alone go through run(). Plays that send a delayed seek are started detached instead, and
 * the test then moves seekClock by hand until they end. Tables in the _data() methods feed the
 * test of the same name, and a few tests check record conversion with no rig at all.
 */
#include "core/app_error.h"
#include "core/lenient_json.h"
#include "music_library_rig.h"
#include "services/records/music_track_dto.h"
#include "services/records/video_album_dto.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/video/video_library.h"
#include "sources/video/video_library_items.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "video_library_rig.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::video_library_detail {

using namespace streamer_test_support;

// The shared video library rig, with what these tests read of the streamer's requests.
struct VideoRig : VideoLibraryRig
{
    using VideoLibraryRig::VideoLibraryRig;

    // Keeps only requests to the music database port whose method matches exactly, in the order
    // the fake lists them. The tests read list pages with "GET" and look-ups of videos by id with
    // "POST", so the size of the result tells how often the library asked.
    [[nodiscard]] QList<FakeStreamerRequest> database(const QByteArray &method) const
    {
        QList<FakeStreamerRequest> found;
        for (const FakeStreamerRequest &request : rig.fake.requests()) {
            if (request.port == streamer_port::MusicDatabase && request.request.method == method)
                found.append(request);
        }
        return found;
    }

    // The path is appended as it stands, without escaping, so it must begin with a slash:
    // "/storage/usb1/Video/folder.jpg" becomes the fake host at port 8080 followed by that same
    // path.
    [[nodiscard]] QString fileServer(const QString &path) const
    {
        return u"http://"_s + rig.fake.host() + u":8080"_s + path;
    }
};

using music_library_rig::queryWords;

// A missing member and a member that is not a boolean, such as 1 or "true", both count as false.
// The type is checked before get<bool>(), which throws on any other type.
bool flagIn(const Json &record, std::string_view key)
{
    const Json *value = presentMember(record, key);
    return value && value->is_boolean() && value->get<bool>();
}

// The order of the items is kept, so comparing the result with a list of titles checks the sorting
// as well as the content.
QStringList itemTitles(const QList<ContentItem> &items)
{
    QStringList out;
    for (const ContentItem &item : items)
        out.append(item.title);
    return out;
}

// The id is the same for every album made here, so what sets one album apart in a test is its
// title, its picture and above all `raw`, where the tests put "trackIds" and "#pat".
ContentItem videoAlbum(const QString &title, const Json &raw, std::optional<QString> image = {})
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"album-1"_s,
        .title = title,
        .imageUrl = std::move(image),
        .raw = raw};
}

// The length is 90 seconds, written as text, which the play test expects back as "90000"
// milliseconds. An empty path is still written as "#pat", which gives a video that cannot be
// played. "type" is left out unless given; "Directory" makes the record a folder.
ContentItem videoFile(const QString &title, const QString &path, const QString &type = {})
{
    Json raw{{"source", "VIDEO"}, {"#tit", title}, {"#pat", path}, {"#len", "90"}};
    if (!type.isEmpty())
        raw["type"] = type;
    return ContentItem{.kind = ContentItemKind::video, .id = title, .title = title, .raw = raw};
}

// A null list gives an empty result, because iterating a null Json visits nothing. A request body
// without the expected list therefore shows up as a failed comparison.
QStringList strings(const Json &list)
{
    QStringList out;
    for (const Json &value : list)
        out.append(lenientTextForm(value));
    return out;
}

// Both parameters are taken by value so that they live in the coroutine's frame while it is
// suspended. `done` is filled only after the task has ended, well or badly, so has_value() on the
// optional also serves as the finished flag.
QCoro::Task<> settleInto(QCoro::Task<> task, std::shared_ptr<std::optional<Outcome<Done>>> done)
{
    *done = co_await catching(std::move(task));
}

// Starts `task` and keeps its outcome in `done` when it ends.
void detachInto(QCoro::Task<> task, std::shared_ptr<std::optional<Outcome<Done>>> done)
{
    // A QCoro task runs on after its Task object is dropped, so leaving this scope does not cancel
    // it. The shared pointer keeps the place for the outcome alive even if the test has already
    // returned.
    [[maybe_unused]] auto running = settleInto(std::move(task), std::move(done));
}

// Gives an empty text for success and also for a failure that is not an AppError, so a row that
// expects a key fails in both cases.
QString errorKey(const Outcome<Done> &outcome)
{
    const auto error = outcome.errorAs<AppError>();
    return error ? error->key() : QString();
}

} // namespace orvia::test::video_library_detail

namespace orvia::test {

using namespace video_library_detail;

// The streamer's video library as a content source, against the fake streamer.
class VideoLibraryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A video's tags are written from its own record with the device token, without reading
    // the streamer's record first; its file information is asked as a video file.
    void aVideoEditAndItsFileInformation()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        // The item has no id of its own. The write below takes "v7" from "#fii" as its trackId,
        // and the file information request takes its filepath from "#pat".
        const ContentItem clip{.kind = ContentItemKind::video,
            .title = u"Clip"_s,
            .raw
            = Json{{"#fii", "v7"}, {"#pat", "/storage/usb1/Video/clip.mkv"}, {"source", "VIDEO"}}};
        const music_meta_info::MetaInfoEdit edit{.album = u"Live"_s,
            .artist = u"Band"_s,
            .title = u"Clip (edit)"_s,
            .genre = {},
            .composer = {}};
        const auto done = run(rig.content.submitMetaInfoEdit(clip, edit));
        QVERIFY2(done.value && *done.value, qPrintable(errorText(done)));
        QVERIFY(rig.rig.fake.requestsTo(u"/meta_info_get"_s).isEmpty());
        const auto write = rig.rig.fake.lastRequestTo(u"/meta_info_set"_s);
        QVERIFY(write);
        const Json sent = write->json().value_or(Json());
        QCOMPARE(memberText(sent, "orviaToken"), u"tok-1"_s);
        QCOMPARE(memberText(sent["musicData"], "trackId"), u"v7"_s);
        QCOMPARE(memberText(sent["musicData"], "title"), u"Clip (edit)"_s);
        // "source" belongs to the item's own record and must not be passed on with the tags that
        // are written.
        QVERIFY(!sent["musicData"].contains("source"));

        const auto info = run(rig.content.fetchFileInfo(clip));
        QVERIFY2(info.value, qPrintable(errorText(info)));
        QCOMPARE(memberText(*info.value, "type"), u"VIDEO"_s);
        QCOMPARE(memberText(*info.value, "filepath"), u"/storage/usb1/Video/clip.mkv"_s);

        // With an empty connection the edit ends normally with the value false. That differs from
        // playing, which fails with the key no_connected_device in the same state.
        rig.connection = DeviceConnection{};
        const auto offline = run(rig.content.submitMetaInfoEdit(clip, edit));
        QVERIFY(offline.value && !*offline.value);
    }

    // Each row serves two reads. The titles and the total belong to the first one, at offset 0;
    // the endpoint and the query belong to the second, at offset 10, which is why each query has
    // first_item_idx=10.
    void eachListAsksForItsPage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<std::optional<int>>("total");

        QTest::addRow("all video albums, newest first")
            << u"video_albums"_s << u"/v1/video_albums"_s
            << u"first_item_idx=10 max_item_count=30 sort=date_added order=desc"_s
            << QStringList{u"Studio Diary"_s, u"Live at the Harbour"_s} << std::optional<int>(2);
        QTest::addRow("favourites")
            << u"video_favorite"_s << u"/v1/videos"_s
            << u"first_item_idx=10 max_item_count=30 filter_type=favorite filter_string=1"_s
            << QStringList{u"Studio Diary"_s} << std::optional<int>(1);
        QTest::addRow("one genre, matched exactly")
            << u"video_genre:Rock"_s << u"/v1/videos"_s
            << u"first_item_idx=10 max_item_count=30 filter_type=genre filter_string=Rock "
               "filter_option=equal"_s
            << QStringList{u"Live at the Harbour"_s} << std::optional<int>(1);
        // Everything after the colon is the genre, slash included, and it reaches the query
        // unchanged. No video matches here, and the expected total is then absent, not 0.
        QTest::addRow("a genre with a slash")
            << u"video_genre:Movie/Drama"_s << u"/v1/videos"_s
            << u"first_item_idx=10 max_item_count=30 filter_type=genre "
               "filter_string=Movie/Drama filter_option=equal"_s
            << QStringList{} << std::optional<int>();
    }
    void eachListAsksForItsPage()
    {
        QFETCH(QString, path);
        QFETCH(QString, endpoint);
        VideoRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.viewAllPage(ContentViewAll{.path = path}, 30, 0));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QTEST(itemTitles(page.value->items), "titles");
        QTEST(page.value->total, "total");
        QCOMPARE(page.value->eof, std::optional<int>(1));
        for (const ContentItem &item : page.value->items)
            QCOMPARE(memberText(item.raw, "source"), u"VIDEO"_s);

        // Drops what the first page asked for, so that the count of one GET below speaks for the
        // second call alone. That call passes a count of 30 and an offset of 10, in that order.
        rig.rig.fake.clearRequests();
        const auto later = run(rig.content.viewAllPage(ContentViewAll{.path = path}, 30, 10));
        QVERIFY(later.value);
        const auto reads = rig.database("GET");
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().request.path, endpoint);
        QTEST(queryWords(reads.first()), "query");
    }

    void theGenreListIsFixed()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        // A count of 5 and an offset of 40, which lies past the end of the list, change nothing:
        // all 31 genres come back at once with the end flag set, and no request is sent.
        const auto page
            = run(rig.content.viewAllPage(ContentViewAll{.path = u"video_genres"_s}, 5, 40));
        QVERIFY(page.value);
        QCOMPARE(page.value->items.size(), 31);
        QCOMPARE(page.value->total, std::optional<int>(31));
        QCOMPARE(page.value->eof, std::optional<int>(1));
        const ContentItem &first = page.value->items.first();
        QCOMPARE(first.id, u"Unknown"_s);
        QCOMPARE(first.title, u"ETC"_s);
        QCOMPARE(first.kind, ContentItemKind::category);
        // The path is built from the id, not from the title. "ETC" is only what the user sees,
        // while "Unknown" is the key the genre filter needs.
        QCOMPARE(memberText(first.raw, "_viewAllPath"), u"video_genre:Unknown"_s);
        QCOMPARE(page.value->items.last().title, u"Movie/Kids"_s);
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void otherPathsAreEmpty()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        // "videos" is the last part of a database endpoint but not a list path the library
        // answers. The result is a page with nothing set except the end flag, so a caller that
        // pages on stops at once.
        const auto page = run(rig.content.viewAllPage(ContentViewAll{.path = u"videos"_s}, 50, 0));
        QCOMPARE(page.value, std::optional(VideoViewAllPage{.eof = 1}));
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void recordsBecomeVideosOrFolders()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/video_albums"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                // The first record has "#vpt" set to "1" and two ids in "#trl", and must come back
                // as an album with a trackCount of 2. The second has an empty "#vpt" and no ids,
                // and must come back as a video. Its genre is the first name in "#gnl" with the
                // spaces cut off: "  Drama  " becomes "Drama" and "Crime" is not used.
                const Json answer{{"video_albums",
                                      {{{"#idx", "0"}, {"#abm", "Series"}, {"#vpt", "1"},
                                           {"#trl", {"v-1", "v-2"}}},
                                          {{"#idx", "1"}, {"#abm", "Single"}, {"#vpt", ""},
                                              {"#gnl", {"  Drama  ", "Crime"}}}}},
                    {"eof", 0}, {"total_item_count", 0}};
                exchange->respond(200, QByteArray::fromStdString(answer.dump()),
                    {{"Content-Type", "application/json"}});
            });
        const auto page
            = run(rig.content.viewAllPage(ContentViewAll{.path = u"video_albums"_s}, 2, 0));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(page.value->items.size(), 2);
        QCOMPARE(page.value->items.at(0).kind, ContentItemKind::album);
        QCOMPARE(page.value->items.at(0).raw["trackCount"].get<int>(), 2);
        QCOMPARE(page.value->items.at(1).kind, ContentItemKind::video);
        QCOMPARE(memberText(page.value->items.at(1).raw, "#gne"), u"Drama"_s);
        // A total of 0 is no total; the end flag comes as the streamer gave it.
        QVERIFY(!page.value->total);
        QCOMPARE(page.value->eof, std::optional<int>(0));
    }

    void aPageWithoutPicturesTakesTheFirstVideosArtThenTheFolder()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        // "Studio Diary"'s video names album art the streamer serves; "Live at the Harbour"'s
        // names none, so its folder's cover is probed.
        rig.rig.fake.state().videoTracks[1]["#abi"] = "AQIDBA";
        const QString folder = u"/storage/usb1/Video"_s;
        const QString cover = rig.fileServer(folder + u"/folder.jpg"_s);
        // The cover has to be registered before the page is read, because the library looks for it
        // while it builds the page. `probed` then records the folders that were searched.
        rig.covers.covers.insert(folder, cover);

        const auto page
            = run(rig.content.viewAllPage(ContentViewAll{.path = u"video_albums"_s}, 50, 0));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(itemTitles(page.value->items),
            (QStringList{u"Studio Diary"_s, u"Live at the Harbour"_s}));
        const QString art
            = u"http://"_s + rig.rig.fake.host() + u":8000/v1/albumarts/02/020304/0"_s;
        QCOMPARE(page.value->items.at(0).imageUrl, std::optional<QString>(art));
        // The id set under "#abi" does two jobs: the picture's address is derived from it, and it
        // is also stored unchanged in the item's record as albumId.
        QCOMPARE(memberText(page.value->items.at(0).raw, "albumId"), u"AQIDBA"_s);
        QCOMPARE(page.value->items.at(1).imageUrl, std::optional<QString>(cover));
        QCOMPARE(rig.covers.probed, QStringList{folder});
        // One look-up of first videos for the whole page.
        const auto lookUps = rig.database("POST");
        QCOMPARE(lookUps.size(), 1);
        QCOMPARE(strings(lookUps.first().json().value_or(Json())["#trl"]),
            (QStringList{u"902"_s, u"901"_s}));
    }

    // "FILE:" stands for the address of the fake's file server, which is not known yet when the
    // rows are made; the test puts it in once its rig runs. An empty image means the album has
    // none, and an empty expected value means the page ends without a picture.
    void anAlbumPageCompletesItsPicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QStringList>("trackIds");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("probed");

        // The dropped picture is not replaced: the album does have the video 901, yet no folder is
        // probed and the result has no picture.
        QTest::addRow("a picture of another site is dropped")
            << u"https://cdn.example/a.jpg"_s << QStringList{u"901"_s} << QString() << QString()
            << QStringList{};
        QTest::addRow("a picture the streamer serves is kept")
            << u"FILE:/storage/usb1/Video/a.jpg"_s << QStringList{u"901"_s} << QString()
            << u"FILE:/storage/usb1/Video/a.jpg"_s << QStringList{};
        QTest::addRow("the first video's folder")
            << QString() << QStringList{u"901"_s, u"902"_s} << QString()
            << u"FILE:/storage/usb1/Video/folder.jpg"_s << QStringList{u"/storage/usb1/Video"_s};
        // With no ids to look up, the folder comes from the album's own path by cutting off the
        // file name: "/storage/usb1/Video/Clip.mp4" leads to a probe of "/storage/usb1/Video".
        QTest::addRow("no videos: the folder of its own path")
            << QString() << QStringList{} << u"/storage/usb1/Video/Clip.mp4"_s
            << u"FILE:/storage/usb1/Video/folder.jpg"_s << QStringList{u"/storage/usb1/Video"_s};
        QTest::addRow("nothing to search")
            << QString() << QStringList{} << QString() << QString() << QStringList{};
    }
    void anAlbumPageCompletesItsPicture()
    {
        QFETCH(QString, image);
        QFETCH(QStringList, trackIds);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        VideoRig rig;
        QVERIFY(rig.rig.started);
        // The text is taken by value because QString::replace changes the string it is called on.
        // Text without the "FILE:" mark, such as the other site's address or an empty path, passes
        // through unchanged.
        const auto onServer = [&rig](QString text) {
            return text.replace(u"FILE:"_s, u"http://"_s + rig.rig.fake.host() + u":8080"_s);
        };
        rig.covers.covers.insert(
            u"/storage/usb1/Video"_s, onServer(u"FILE:/storage/usb1/Video/folder.jpg"_s));
        Json raw{{"source", "VIDEO"}, {"trackIds", Json::array()}};
        for (const QString &id : trackIds)
            raw["trackIds"].push_back(id);
        if (!path.isEmpty())
            raw["#pat"] = path;
        const ContentItem album = videoAlbum(u"Harbour"_s, raw,
            image.isEmpty() ? std::nullopt : std::optional<QString>(onServer(image)));
        const auto detail = run(rig.content.albumDetail(album));
        QVERIFY2(detail.value, qPrintable(errorText(detail)));
        QCOMPARE(detail.value->imageUrl.value_or(QString()), onServer(expected));
        QTEST(rig.covers.probed, "probed");
    }

    // With 120 ids and pages of 50, offset 100 leaves 120 - 100 = 20 videos and offset 0 gives a
    // full 50. At offset 120 no ids are left, so the streamer must not be asked at all.
    void albumPagesPageThroughTheirTrackIds_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("asked");
        QTest::addRow("the last part page") << 100 << 20 << true;
        QTest::addRow("past the end") << 120 << 0 << false;
        QTest::addRow("the first page") << 0 << 50 << true;
    }
    void albumPagesPageThroughTheirTrackIds()
    {
        QFETCH(int, offset);
        QFETCH(int, count);
        QFETCH(bool, asked);
        VideoRig rig(120);
        QVERIFY(rig.rig.started);
        Json raw{{"source", "VIDEO"}, {"trackIds", Json::array()}};
        for (int i = 1; i <= 120; ++i)
            raw["trackIds"].push_back(u"v-%1"_s.arg(i));
        const auto page
            = run(rig.content.detailItemsPage(videoAlbum(u"Series"_s, raw), 50, offset));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(page.value->items.size(), count);
        // The total is 120 even for the page past the end, where no request is made, so it has to
        // come from the album's own list of ids.
        QCOMPARE(page.value->total, std::optional<int>(120));
        QCOMPARE(!rig.database("POST").isEmpty(), asked);
        if (count > 0) {
            QCOMPARE(page.value->items.first().title, u"Part %1"_s.arg(offset + 1));
            for (const ContentItem &item : page.value->items) {
                QCOMPARE(item.kind, ContentItemKind::video);
                // Items of a detail page come already marked as playable. Their duration must be a
                // number, since get<int>() throws on text.
                QVERIFY(flagIn(item.raw, "_isPlayable"));
                QCOMPARE(item.raw["duration"].get<int>(), 60);
            }
        }
    }

    void aFeedItemHasOnlyAFirstPage()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        const ContentItem feed{
            .kind = ContentItemKind::playlist, .raw = Json{{"dataType", "TRACK"}}};
        // Both answers are empty with a total equal to the offset asked for, 1 and then 0. A
        // caller that compares its offset with the total finds nothing left to load.
        QCOMPARE(run(rig.content.detailItemsPage(feed, 50, 1)).value,
            std::optional(ContentPage{.items = {}, .total = 1}));
        QCOMPARE(run(rig.content.detailItemsPage(feed, 50, 0)).value,
            std::optional(ContentPage{.items = {}, .total = 0}));
    }

    // The modes are stored as int and cast back for the call. replace and directAdd start playing
    // and must be followed by a seek to 0; lastAdd and nextAdd leave the current playback alone,
    // so a seek there would throw it back to its start.
    void playingSeeksToTheStartOnlyWhenTheQueueStartsPlaying_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("seeks");
        QTest::addRow("replace") << int(QueuePlayMode::replace) << 12 << true;
        QTest::addRow("add last") << int(QueuePlayMode::lastAdd) << 13 << false;
        QTest::addRow("add and play") << int(QueuePlayMode::directAdd) << 15 << true;
        QTest::addRow("add next") << int(QueuePlayMode::nextAdd) << 16 << false;
    }
    void playingSeeksToTheStartOnlyWhenTheQueueStartsPlaying()
    {
        QFETCH(int, mode);
        QFETCH(int, playType);
        QFETCH(bool, seeks);
        VideoRig rig;
        QVERIFY(rig.rig.started);
        const auto seekSent
            = [&rig] { return rig.rig.fake.lastRequestTo(u"/current_play_state"_s).has_value(); };
        auto done = std::make_shared<std::optional<Outcome<Done>>>();
        // The play is detached because in the seeking rows it cannot end until seekClock moves,
        // and only this test moves it. Waiting for it here would never return.
        detachInto(rig.content.play(videoFile(u"Clip"_s, u"/storage/usb1/Video/Clip.mp4"_s),
                       QueuePlayMode(mode)),
            done);
        // The play either ends or waits for the seek's delay.
        QVERIFY(waitUntil([&] { return done->has_value() || rig.seekClock.pendingTimers() > 0; },
            scaledBudget(std::chrono::seconds(5))));
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QCOMPARE(body["musicPlayType"].get<int>(), playType);
        QCOMPARE(body["playType"].get<int>(), 21);
        QCOMPARE(body["currentPosition"].get<int>(), 0);
        QCOMPARE(body["music"].size(), std::size_t(1));
        QCOMPARE(memberText(body["music"][0], "path"), u"/storage/usb1/Video/Clip.mp4"_s);
        QCOMPARE(memberText(body["music"][0], "duration"), u"90000"_s);

        // At this point a seeking play must still be waiting for its timer, while the others must
        // already have ended.
        QCOMPARE(done->has_value(), !seeks);
        if (seeks) {
            // Steps of 349 and 1 pin the delay to exactly 350 ms: nothing may be sent one
            // millisecond early, and the seek must follow once the last one has passed.
            rig.seekClock.advance(349);
            QVERIFY(!seekSent());
            rig.seekClock.advance(1);
            QVERIFY(waitUntil(
                [&] { return done->has_value(); }, scaledBudget(std::chrono::seconds(5))));
            const Json seek = rig.rig.receivedJson(u"/current_play_state"_s);
            QCOMPARE(seek["currentPlayState"].get<int>(), 22);
            QCOMPARE(seek["currentPlaySeekto"].get<int>(), 0);
        }
        QVERIFY2(!(*done)->failed(), qPrintable(errorText(**done)));
        QCOMPARE(seekSent(), seeks);
        QCOMPARE(rig.seekClock.pendingTimers(), 0);
    }

    void aFailedSeekLeavesThePlayDone()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(500, "broken");
            });
        auto done = std::make_shared<std::optional<Outcome<Done>>>();
        detachInto(rig.content.playFrom({videoFile(u"A"_s, u"/storage/usb1/Video/A.mp4"_s)}, 0,
                       QueueFromMode::clean, std::nullopt),
            done);
        QVERIFY(waitUntil([&] { return done->has_value() || rig.seekClock.pendingTimers() > 0; },
            scaledBudget(std::chrono::seconds(5))));
        rig.seekClock.advance(350);
        QVERIFY(
            waitUntil([&] { return done->has_value(); }, scaledBudget(std::chrono::seconds(5))));
        QVERIFY2(!(*done)->failed(), qPrintable(errorText(**done)));
        // Shows that the seek really went out and met the 500 answer. Without this check the test
        // would also pass if playFrom never sent a seek.
        QVERIFY(rig.rig.fake.lastRequestTo(u"/current_play_state"_s));
        QCOMPARE(rig.rig.receivedJson(u"/external_usb"_s)["musicPlayType"].get<int>(), 18);
    }

    void anAlbumPlaysItsVideosFromTheirIds()
    {
        VideoRig rig;
        QVERIFY(rig.rig.started);
        Json raw{{"source", "VIDEO"}, {"trackIds", {"902", "901"}}};
        // lastAdd sends no seek, so the task can end while seekClock stands still. With a mode
        // that seeks, the blocking wait below would never return.
        auto playing
            = catching(rig.content.play(videoAlbum(u"Both"_s, raw), QueuePlayMode::lastAdd));
        const auto outcome = QCoro::waitFor(std::move(playing));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const Json body = rig.rig.receivedJson(u"/external_usb"_s);
        QStringList paths;
        for (const Json &entry : body["music"])
            paths.append(memberText(entry, "path"));
        QCOMPARE(paths,
            (QStringList{u"/storage/usb1/Video/Live at the Harbour.mkv"_s,
                u"/storage/usb1/Video/Studio Diary.mp4"_s}));
        // The second entry is "Studio Diary.mp4", and its 1500 seconds are sent as 1500 * 1000 =
        // 1500000 milliseconds.
        QCOMPARE(memberText(body["music"][1], "duration"), u"1500000"_s);
    }

    void playingFailsWithItsKey_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("key");
        QTest::addRow("no streamer") << false << u"play"_s << u"no_connected_device"_s;
        // The list is the same single folder as in the "only folders" row, but the key differs, so
        // the connection has to be checked before the items are filtered.
        QTest::addRow("no streamer, play all") << false << u"playAll"_s << u"no_connected_device"_s;
        QTest::addRow("a video without a path") << true << u"pathless"_s << u"no_playable_tracks"_s;
        QTest::addRow("only folders") << true << u"playAll"_s << u"no_playable_tracks"_s;
        QTest::addRow("from past the end") << true << u"playFrom"_s << u"no_playable_tracks"_s;
        QTest::addRow("an album without videos")
            << true << u"emptyAlbum"_s << u"no_playable_tracks"_s;
    }
    void playingFailsWithItsKey()
    {
        QFETCH(bool, connected);
        QFETCH(QString, call);
        VideoRig rig;
        QVERIFY(rig.rig.started);
        if (!connected)
            rig.connection = {};
        const ContentItem folder = videoFile(u"Folder"_s, u"/storage/usb1/Video"_s, u"Directory"_s);
        Outcome<Done> outcome;
        // The names in the "call" column choose the branch, and the last else takes whatever is
        // left, so a misspelt name would quietly run the empty album case. A refused play ends
        // before any seek delay, which is why run() is enough here.
        if (call == u"play"_s)
            outcome = run(rig.content.play(videoFile(u"A"_s, u"/a.mp4"_s), QueuePlayMode::replace));
        else if (call == u"pathless"_s)
            outcome = run(rig.content.play(videoFile(u"A"_s, QString()), QueuePlayMode::replace));
        else if (call == u"playAll"_s)
            outcome = run(rig.content.playAll({folder}, false));
        else if (call == u"playFrom"_s)
            outcome = run(rig.content.playFrom(
                {videoFile(u"A"_s, u"/a.mp4"_s)}, 1, QueueFromMode::play, std::nullopt));
        else
            outcome = run(rig.content.play(
                videoAlbum(u"Empty"_s, Json{{"source", "VIDEO"}}), QueuePlayMode::replace));
        QTEST(errorKey(outcome), "key");
        // A refusal has to come before the queue is sent; otherwise the streamer could change its
        // queue although the caller is told that playing failed.
        QVERIFY(!rig.rig.fake.lastRequestTo(u"/external_usb"_s));
    }

    void playabilityFollowsTheMountRoots_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("playable");
        QTest::addRow("on the mounted drive") << u"/storage/usb1/Video/A.mp4"_s << true;
        QTest::addRow("on a drive that is gone") << u"/storage/usb2/Video/A.mp4"_s << false;
        QTest::addRow("no path") << QString() << false;
    }
    void playabilityFollowsTheMountRoots()
    {
        QFETCH(QString, path);
        VideoRig rig;
        QVERIFY(rig.rig.started);
        const ContentItem item = videoFile(u"A"_s, path);
        // The two calls must agree: the single check and the mark written into the item's record
        // are compared with the same expected value.
        QTEST(*run(rig.content.isTrackPlayable(item)).value, "playable");
        const auto marked = run(rig.content.annotatePlayability({item}));
        QVERIFY(marked.value);
        QTEST(flagIn(marked.value->first().raw, "_isPlayable"), "playable");
        // Without a streamer everything counts as playable and nothing is marked.
        rig.connection = {};
        QVERIFY(*run(rig.content.isTrackPlayable(item)).value);
        // Presence is tested here, not the value, because flagIn would give false both for a
        // missing mark and for a mark of false.
        QVERIFY(!hasMember(
            run(rig.content.annotatePlayability({item})).value->first().raw, "_isPlayable"));
    }

    // The length is in seconds and the entry wants milliseconds as text. "1.5" must give "1500",
    // so the fraction may not be cut before multiplying. A numeric "duration" of 2 is used before
    // a "#len" of "9", and missing, unreadable or negative lengths all become "0".
    void theQueueEntryGivesMilliseconds_data()
    {
        QTest::addColumn<Json>("raw");
        QTest::addColumn<QString>("duration");
        QTest::addRow("whole seconds") << Json{{"#len", "3"}} << u"3000"_s;
        QTest::addRow("a fraction") << Json{{"#len", "1.5"}} << u"1500"_s;
        QTest::addRow("duration wins over the length")
            << Json{{"duration", 2}, {"#len", "9"}} << u"2000"_s;
        QTest::addRow("missing") << Json::object() << u"0"_s;
        QTest::addRow("unreadable") << Json{{"#len", "long"}} << u"0"_s;
        QTest::addRow("not above 0") << Json{{"#len", "-4"}} << u"0"_s;
    }
    void theQueueEntryGivesMilliseconds()
    {
        QFETCH(Json, raw);
        const Json entry = video_library_items::fileInfoTrack(raw);
        QTEST(memberText(entry, "duration"), "duration");
        QVERIFY(flagIn(entry, "isFile"));
        QCOMPARE(entry["page"].get<int>(), -1);
    }

    // `found` and `status` set up the fake search, and `shown` is what the section should hold: at
    // most 20, so 25 hits give 20. The title is trimmed before the search, " Harbour " being sent
    // as "Harbour", and a title of spaces alone sends no query.
    void theRelatedVideosAreSearchedByTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<int>("shown");

        QTest::addRow("the first 20 of 25")
            << u" Harbour "_s << 25 << 200 << QStringList{u"Harbour"_s} << 20;
        QTest::addRow("nothing found: no section")
            << u"Harbour"_s << 0 << 200 << QStringList{u"Harbour"_s} << 0;
        QTest::addRow("a failed search: no section")
            << u"Harbour"_s << 3 << 500 << QStringList{u"Harbour"_s} << 0;
        QTest::addRow("no title: no search") << u"  "_s << 3 << 200 << QStringList{} << 0;
    }
    void theRelatedVideosAreSearchedByTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, shown);
        VideoRig rig;
        QVERIFY(rig.rig.started && rig.videoSearch.started);
        QFETCH(int, found);
        QFETCH(int, status);
        rig.videoSearch.videos = found;
        rig.videoSearch.status = status;
        const auto modules = run(rig.content.albumModules(videoAlbum(title, Json::object())));
        // A value is required in every row, the one with status 500 included: a failed search
        // costs the album page its section but must not fail the page.
        QVERIFY2(modules.value, qPrintable(errorText(modules)));
        // With nothing to show, the list of modules is empty; it does not hold a section without
        // items.
        QCOMPARE(modules.value->size(), shown > 0 ? 1 : 0);
        if (shown > 0) {
            const ContentModule &module = modules.value->first();
            QCOMPARE(module.title, u"ziruziruz_content_title"_s);
            QCOMPARE(module.layout, std::optional(ContentModuleLayout::videoCarousel));
            QCOMPARE(module.items.size(), shown);
        }
        QTEST(rig.videoSearch.queries, "queries");
    }

    void recordsReadTheirGenreAndDuration()
    {
        // A genre of spaces counts as missing, so the first of genreNames is used, trimmed. The
        // record below has neither and must end with no genre instead of an empty text.
        const VideoAlbumDTO padded{.genre = u"  "_s, .genreNames = QList<QString>{u"  Drama "_s}};
        QCOMPARE(VideoLibrary::albumFromDto(padded, std::nullopt).genre,
            std::optional<QString>(u"Drama"_s));
        // Without an id of its own the record takes its path as the id, and the text "1" is read
        // as a favourite.
        const VideoAlbumDTO bare{.path = u"/storage/usb1/Video/x.mkv"_s, .favorite = u"1"_s};
        const VideoAlbum album = VideoLibrary::albumFromDto(bare, std::nullopt);
        QCOMPARE(album.id, u"/storage/usb1/Video/x.mkv"_s);
        QVERIFY(album.favorite);
        QVERIFY(!album.genre);
        // The track's duration comes in milliseconds and is cut, not rounded, to whole seconds:
        // 61999 gives 61. A track number that cannot be read is left out and does not become 0.
        MusicTrackDTO track{.fileItemId = u"77"_s, .duration = u"61999"_s, .trackNumber = u"x"_s};
        const MusicTrack video = VideoLibrary::trackFromDto(track, std::nullopt);
        QCOMPARE(video.id, u"77"_s);
        QCOMPARE(video.duration, std::optional<int>(61));
        QVERIFY(!video.trackNumber);
    }
};

} // namespace orvia::test

using orvia::test::VideoLibraryTest;
// The macro is given the bare class name, which the using line above makes visible here. The moc
// include that follows is needed because a Q_OBJECT class is defined in this .cpp and not in a
// header.
ORVIA_TEST(VideoLibraryTest)
#include "video_library_test.moc"
