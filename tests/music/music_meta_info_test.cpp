/*
 * Exercises tag editing, cover compression, file information and favourite payloads, partly by
 * calling the pure builder functions and partly through a LibraryRig whose fake HTTP streamer
 * records what it was asked. The helpers at the top build a library track, an album and noise
 * pictures, and the expected values further down are derived from those records. An end-to-end
 * test starts a rig, runs one call on rig.content to its result, then reads the recorded request
 * back and compares its JSON body. Failure cases replace a route of the fake before the call is
 * made. Each rig is local to its test, so recorded requests and replaced routes do not carry over
 * to the next one.
 */
#include "core/lenient_json.h"
#include "json_keys.h"
#include "music_library_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/music_meta_info.h"
#include "sources/music/music_source.h"
#include "test_registry.h"
#include "usecases/meta_artwork.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_meta_test_detail {

using namespace streamer_test_support;
using namespace music_meta_info;
using music_library_rig::LibraryRig;

// Comparing dumped text is stricter than comparing values: 240 and 240.0 are equal as JSON numbers
// but dump differently. A mismatch also prints both documents in full.
QString dumpedJson(const Json &value)
{
    return QString::fromStdString(value.dump());
}

// It has to be a macro: QCOMPARE returns from the function it stands in, so inside a helper
// function a mismatch would end the helper and let the test run on.
#define QCOMPARE_JSON(actual, expected) QCOMPARE(dumpedJson(actual), dumpedJson(expected))

// A photo-like picture: noise, which JPEG cannot make small.
QByteArray noisePicture(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run, so sizes that depend on the noise do not
    // vary between runs.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Format_RGB32 expects the top byte of each pixel to be 0xff, so it is forced on while the
        // random bits fill red, green and blue.
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// Reads the size through the image reader without asking it for the pixels, with the format
// detected from the bytes. Bytes that are no picture give an invalid size of -1 by -1, which fails
// an exact comparison.
QSize decodedSize(const QByteArray &bytes)
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened, because QBuffer ignores setData while it
    // is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// The raw record mixes text and numbers on purpose of the checks below: "#srt" is the text "44100"
// while "#bit" is the number 16, and both must come out as numbers. It has no release date and no
// genre, which exercises the defaults for absent members.
ContentItem libraryTrack()
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = u"401"_s,
        .title = u"Spring"_s,
        .subtitle = u"Aria Quartet"_s,
        .imageUrl = u"http://10.0.0.2:8000/v1/albumarts/AQIDBA?size=300"_s,
        .raw
        = Json{{"#fii", "401"}, {"#tit", "Spring"}, {"#abm", "Four Seasons"}, {"#abi", "AQIDBA"},
            {"#ari", "a3"}, {"#pat", "/storage/usb1/Music/Four Seasons/"}, {"#srt", "44100"},
            {"#bit", 16}, {"#ddx", "1"}, {"#len", "240000"}, {"#tdx", "1"}, {"source", "MUSIC"}}};
}

// The album's track ids are optional. With the default null the "#trl" member is left out
// altogether, which is how a test gets an album that names no tracks.
ContentItem libraryAlbum(Json trl = Json())
{
    Json raw{{"#abi", "AQIDBA"}, {"#abm", "Four Seasons"}, {"#aar", "Aria Quartet"},
        {"#rel", "1725-01-01T00:00:00"}, {"#fav", "2"}, {"source", "MUSIC"}};
    if (!trl.is_null())
        raw["#trl"] = std::move(trl);
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"AQIDBA"_s,
        .title = u"Four Seasons"_s,
        .subtitle = u"Aria Quartet"_s,
        .imageUrl = u"http://10.0.0.2:8000/v1/albumarts/AQIDBA"_s,
        .raw = std::move(raw)};
}

} // namespace orvia::test::music_meta_test_detail

namespace orvia::test {

using namespace music_meta_test_detail;
using namespace streamer_test_support;
using namespace music_meta_info;

// The tag editor, its cover compression, file information and the favourite payload of the
// streamer's music library, against the fake streamer.
class MusicMetaInfoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the slot of the same name and then runs that slot once per row.
    // The expected sizes fit a first step into a 600 by 600 box without enlarging, then three
    // quarters of that with each side raised to at least 256: 2000 × 1000 gives 600 × 300, then
    // 450 × 225, whose height becomes 256.
    void coverEncodesShrinkFromAFittedStart_data()
    {
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("second");
        QTest::addRow("wide photo") << QSize(2000, 1000) << QSize(600, 300) << QSize(450, 256);
        QTest::addRow("small picture is enlarged after the first")
            << QSize(100, 100) << QSize(100, 100) << QSize(256, 256);
        // 900 × 3000 is scaled by a fifth to 180 × 600. Three quarters of that is 135 × 450, and
        // the width is raised to 256, so the floor wins over the picture's proportions.
        QTest::addRow("tall photo") << QSize(900, 3000) << QSize(180, 600) << QSize(256, 450);
        QTest::addRow("empty sides count as one") << QSize(0, 0) << QSize(1, 1) << QSize(256, 256);
    }
    void coverEncodesShrinkFromAFittedStart()
    {
        QFETCH(QSize, decoded);
        const QList<meta_artwork::ArtworkAttempt> attempts = meta_artwork::artworkAttempts(decoded);
        QCOMPARE(attempts.size(), 10);
        QTEST(attempts.at(0).size, "first");
        QTEST(attempts.at(1).size, "second");
        QList<int> qualities;
        for (const auto &attempt : attempts)
            qualities.append(attempt.quality);
        // Quality drops by 15 from 85 to 40, then rests at 35. From the sixth attempt on, a
        // smaller result can therefore come from the dimensions alone.
        QCOMPARE(qualities, (QList<int>{85, 70, 55, 40, 35, 35, 35, 35, 35, 35}));
    }

    void aLargePhotoComesBackUnderTheCapOffThisThread()
    {
        const QByteArray photo = noisePicture(2400, 1600, "png");
        // Guards the premise of the test: the input must be far over the cap, or returning it
        // untouched could meet the size check below.
        QVERIFY(photo.size() > 5 * meta_artwork::MaxArtworkBytes);
        const auto out = run(meta_artwork::compressMetaArtwork(photo));
        QVERIFY2(out.value, qPrintable(errorText(out)));
        QVERIFY(out.value->size() <= meta_artwork::MaxArtworkBytes);
        // FF D8 is the marker that opens a JPEG stream, so the PNG input must have been encoded
        // anew.
        QVERIFY(out.value->startsWith("\xff\xd8"));
        const QSize size = decodedSize(*out.value);
        // Fitted into 600 × 600 first, and never below 256 a side after that.
        QVERIFY(size.width() <= 600 && size.width() >= 256);
        // The picture is 3:2, so it fits the 600 box at 600 × 400. That makes 400, not 600, the
        // upper bound for the height.
        QVERIFY(size.height() <= 400 && size.height() >= 256);
    }

    // A second attempt would raise both sides to 256, so getting 120 × 80 back means that no
    // resizing attempt was used.
    void aSmallPictureKeepsItsSize()
    {
        const QByteArray small = noisePicture(120, 80, "png");
        const QByteArray out = meta_artwork::compressMetaArtworkNow(small);
        QCOMPARE(decodedSize(out), QSize(120, 80));
    }

    // Undecodable bytes cannot be shrunk, so their length alone decides. The cap is inclusive:
    // 180000 bytes pass unchanged and 180001 are refused, with the length carried in the error
    // text.
    void bytesThatAreNoPicture_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("failure");
        QTest::addRow("small: unchanged") << 1000 << QString();
        QTest::addRow("at the cap: unchanged") << 180000 << QString();
        QTest::addRow("above the cap: refused") << 180001 << u"ArtworkTooLarge:180001"_s;
    }
    void bytesThatAreNoPicture()
    {
        QFETCH(int, length);
        QFETCH(QString, failure);
        const QByteArray junk(length, 'x');
        const auto out = run(meta_artwork::compressMetaArtwork(junk));
        // The error is compared before the value is touched. On a mismatch QCOMPARE returns, so
        // the value is dereferenced just in rows that expect success, which are those with an
        // empty failure text.
        QCOMPARE(errorText(out), failure);
        if (failure.isEmpty())
            QCOMPARE(*out.value, junk);
    }

    // The key lists are compared in sequence, so the order of the members is part of what is
    // checked, not just their presence.
    void readBodiesFollowTheKind()
    {
        const Json album = metaInfoGetRecord(libraryAlbum(Json::array({"401", "402"})));
        QCOMPARE(jsonKeys(album),
            (QStringList{u"album"_s, u"album_art"_s, u"album_id"_s, u"album_key"_s, u"artist"_s,
                u"artist_id"_s, u"bitdepth"_s, u"composercnt"_s, u"favCnt"_s, u"gener_song_cnt"_s,
                u"id"_s, u"isMobile"_s, u"isSelected"_s, u"num_of_song"_s, u"num_of_tracks"_s,
                u"playCount"_s, u"samplerate"_s, u"star"_s, u"year"_s}));
        QCOMPARE(memberText(album, "album_art"), u"AQIDBA"_s);
        QCOMPARE(memberText(album, "artist"), u"Aria Quartet"_s);
        QCOMPARE_JSON(album["artist_id"], Json(""));
        // The raw "#fav" is the text "2" and must arrive as a number, while num_of_song is 2
        // because "#trl" lists two track ids.
        QCOMPARE_JSON(album["favCnt"], Json(2));
        QCOMPARE_JSON(album["num_of_song"], Json(2));
        // The date part of "1725-01-01T00:00:00" loses its dashes and stays text. A track without
        // a date gets the number 0 instead, as checked further down.
        QCOMPARE_JSON(album["year"], Json("17250101"));

        const Json track = metaInfoGetRecord(libraryTrack());
        const QStringList keys = jsonKeys(track);
        // A track's record has the 19 members an album has and then its own, so skipping 19 leaves
        // the track-specific tail.
        QCOMPARE(keys.mid(19),
            (QStringList{u"data"_s, u"discIndex"_s, u"duration"_s, u"generid"_s, u"genernm"_s,
                u"idx"_s, u"mime_type"_s, u"modifyTime"_s, u"title"_s, u"trackIndex"_s,
                u"track_id"_s}));
        QCOMPARE_JSON(track["samplerate"], Json(44100));
        QCOMPARE_JSON(track["bitdepth"], Json(16));
        // The raw artist id is "a3", yet the expected value is the number 0. An album's artist_id
        // is empty text instead, so the two kinds differ in type here.
        QCOMPARE_JSON(track["artist_id"], Json(0));
        QCOMPARE_JSON(track["id"], Json("401"));
        QCOMPARE_JSON(track["year"], Json(0));
        QCOMPARE_JSON(track["album_art"], Json("AQIDBA"));
        QVERIFY(track["generid"].is_null());

        const Json body = metaInfoGetBody(libraryTrack(), u"tok-1"_s);
        QCOMPARE(jsonKeys(body["musicData"]),
            (QStringList{u"isDirect"_s, u"type"_s, u"orviaToken"_s, u"mMusicSongInfo"_s}));
        // With an empty token the member is left out rather than sent as empty text.
        QVERIFY(!metaInfoGetBody(libraryTrack(), QString())["musicData"].contains("orviaToken"));
    }

    // The values are JSON text, so a quoted 2019 is parsed as a string and a bare 2001 as a
    // number; both must give a plain year. The "absent" row passes a pointer to a JSON null, not a
    // null pointer.
    void releaseYears_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("year");
        QTest::addRow("year only") << sq("'2019'") << u"2019"_s;
        QTest::addRow("date and time") << sq("'2019-05-01T00:00:00'") << u"20190501"_s;
        QTest::addRow("number") << QByteArray("2001") << u"2001"_s;
        QTest::addRow("absent") << QByteArray("null") << QString();
    }
    void releaseYears()
    {
        QFETCH(QByteArray, value);
        const Json parsed = Json::parse(value.toStdString());
        QTEST(albumYear(&parsed), "year");
    }

    void aTrackEditReadsThenWritesWithTheDeviceToken()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // The empty artist is there to trigger the "Unknown" default, and the artwork is there to
        // show that a track edit leaves it out of the request.
        const MetaInfoEdit edit{.album = u"Four Seasons"_s,
            .artist = QString(),
            .title = u"Spring (live)"_s,
            .genre = u"Baroque"_s,
            .composer = u"Vivaldi"_s,
            .artworkBytes = noisePicture(50, 50, "png")};
        const auto done = run(rig.content.submitMetaInfoEdit(libraryTrack(), edit));
        // Two things are checked: that the call produced a value at all, and that this value is
        // true. A refused edit also yields a value, but false.
        QVERIFY2(done.value && *done.value, qPrintable(errorText(done)));

        const auto read = rig.rig.fake.lastRequestTo(u"/meta_info_get"_s);
        QVERIFY(read);
        const Json asked = read->json().value_or(Json());
        // The token must be in both requests but sits at different depths: inside musicData when
        // reading, beside it when writing.
        QCOMPARE_JSON(asked["musicData"]["orviaToken"], Json("tok-1"));
        QCOMPARE_JSON(asked["musicData"]["mMusicSongInfo"]["track_id"], Json("401"));

        const auto write = rig.rig.fake.lastRequestTo(u"/meta_info_set"_s);
        QVERIFY(write);
        const Json sent = write->json().value_or(Json());
        QCOMPARE_JSON(sent["orviaToken"], Json("tok-1"));
        // A reference is enough here because it points into sent, which lives to the end of the
        // test.
        const Json &music = sent["musicData"];
        QCOMPARE_JSON(music["artist"], Json("Unknown"));
        QCOMPARE_JSON(music["title"], Json("Spring (live)"));
        QCOMPARE_JSON(music["curAlbum"], Json("Four Seasons"));
        QCOMPARE_JSON(music["trackId"], Json("401"));
        QCOMPARE_JSON(music["fi"], Json("401"));
        QVERIFY(!music.contains("isAlbumEdit"));
        // The streamer's cover is not sent back, and a track edit sends none of its own.
        QVERIFY(!music.contains("artwork"));
    }

    void anAlbumEditSendsItsCompressedCover()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Noise at 1200 × 1200 is over the cap as PNG, so the cover has to be compressed before it
        // can be sent.
        const QByteArray cover = noisePicture(1200, 1200, "png");
        const MetaInfoEdit edit{.album = u"Seasons"_s,
            .artist = u"Aria"_s,
            .title = QString(),
            .genre = u"Classical"_s,
            .composer = QString(),
            .artworkBytes = cover};
        const auto done = run(rig.content.submitMetaInfoEdit(libraryAlbum(), edit));
        QVERIFY2(done.value && *done.value, qPrintable(errorText(done)));
        const auto write = rig.rig.fake.lastRequestTo(u"/meta_info_set"_s);
        QVERIFY(write);
        // Taken as a copy, because the parsed body is a temporary that is gone at the end of this
        // statement.
        const Json music = write->json().value_or(Json())["musicData"];
        QCOMPARE_JSON(music["isAlbumEdit"], Json(true));
        QCOMPARE_JSON(music["albumId"], Json("AQIDBA"));
        // curAlbum carries the name the album had before the edit, "Four Seasons", although the
        // edit renames it to "Seasons".
        QCOMPARE_JSON(music["curAlbum"], Json("Four Seasons"));
        QVERIFY(!music.contains("trackId"));
        const Json &artwork = music["artwork"];
        QVERIFY(artwork.is_array());
        QByteArray bytes;
        // The cover travels as a JSON array of byte values from 0 to 255. Casting each one back to
        // char rebuilds the picture, so its size can be checked.
        for (const Json &value : artwork)
            bytes.append(char(value.get<int>()));
        QVERIFY(bytes.size() <= meta_artwork::MaxArtworkBytes);
        QVERIFY(decodedSize(bytes).width() <= 600);
    }

    // Builds the body directly, with no rig. The item's own "#fii" and "#abm" lead the body, while
    // "source" and "_isPlayable" are dropped and the old "artwork" gives way to the edit's bytes.
    void videoEditsSendTheirOwnRecord()
    {
        const ContentItem video{.kind = ContentItemKind::video,
            .title = u"Clip"_s,
            .raw = Json{{"#fii", "v1"}, {"#abm", "Live"}, {"source", "VIDEO"},
                {"_isPlayable", true}, {"artwork", "old"}}};
        const MetaInfoEdit edit{.album = u"New"_s,
            .artist = {},
            .title = u"T"_s,
            .genre = {},
            .composer = {},
            .artworkBytes = QByteArray("\x01\xff", 2)};
        // The artwork bytes 01 and FF must come out as 1 and 255. A signed char would turn the
        // second into -1.
        const Json body = videoMetaWriteBody(video, edit);
        QCOMPARE(jsonKeys(body),
            (QStringList{u"#fii"_s, u"#abm"_s, u"curAlbum"_s, u"album"_s, u"artist"_s, u"title"_s,
                u"genre"_s, u"composer"_s, u"trackId"_s, u"artwork"_s}));
        QCOMPARE_JSON(body["curAlbum"], Json("Live"));
        QCOMPARE_JSON(body["artist"], Json("Unknown"));
        QCOMPARE_JSON(body["artwork"], Json::array({1, 255}));
        // The same record as an album swaps trackId for albumId and isAlbumEdit. The id is set to
        // the number 7 to show that it is sent as the text "7".
        ContentItem album = video;
        album.kind = ContentItemKind::album;
        album.raw["#abi"] = 7;
        const Json albumBody = videoMetaWriteBody(album, edit);
        QCOMPARE_JSON(albumBody["isAlbumEdit"], Json(true));
        QCOMPARE_JSON(albumBody["albumId"], Json("7"));
        QVERIFY(!albumBody.contains("trackId"));
    }

    // Each row carries just a keyword, and the test below uses it to break one step of an
    // otherwise valid album edit.
    void editsThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addRow("no streamer") << u"device"_s;
        QTest::addRow("empty record") << u"empty"_s;
        QTest::addRow("read fails") << u"read"_s;
        QTest::addRow("cover too large") << u"cover"_s;
        QTest::addRow("write fails") << u"write"_s;
    }
    void editsThatCannotBeMade()
    {
        QFETCH(QString, why);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        MetaInfoEdit edit{
            .album = u"A"_s, .artist = u"B"_s, .title = u"C"_s, .genre = {}, .composer = {}};
        ContentItem item = libraryAlbum();
        // The connection is cleared after the rig has started, so it is the edit itself that meets
        // the missing device.
        if (why == u"device")
            rig.connection = DeviceConnection{};
        if (why == u"empty")
            item.raw["#abi"] = "nothing-here";
        if (why == u"read" || why == u"write") {
            // Answers one of the two requests with a 500: the read, which must stop the edit
            // before writing, or the write, which comes last.
            rig.rig.fake.route(streamer_port::Control, "POST",
                why == u"read" ? u"/meta_info_get"_s : u"/meta_info_set"_s,
                [](const std::shared_ptr<TestHttpExchange> &exchange) {
                    exchange->respond(500, "broken");
                });
        }
        // These 200000 bytes are no picture and exceed the cap of 180000, so compression refuses
        // them.
        if (why == u"cover")
            edit.artworkBytes = QByteArray(200000, 'x');
        const auto done = run(rig.content.submitMetaInfoEdit(item, edit));
        QVERIFY2(done.value, qPrintable(errorText(done)));
        // Every row ends in a value of false rather than an error, so a caller has to look at the
        // value and not just at whether the call failed.
        QCOMPARE(*done.value, false);
        // Apart from the row where the write itself fails, nothing may be sent to the streamer
        // that would change tags.
        if (why != u"write")
            QVERIFY(rig.rig.fake.requestsTo(u"/meta_info_set"_s).isEmpty());
    }

    // The empty info column stands for a body without an info member. Local and library files are
    // named by path alone, while files on a share also send a record.
    void fileInformation_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("filepath");
        QTest::addColumn<QByteArray>("info");
        QTest::addRow("local file") << sq("{'#pat':'/storage/usb1/a.flac','#tit':'A'}")
                                    << u"/storage/usb1/a.flac"_s << QByteArray();
        // "#pat" is just the folder here, so the file name in "#ptp" is appended to it.
        QTest::addRow("library track, the file apart from its folder")
            << sq("{'#pat':'/storage/usb1/Copper Sky/','path':'/storage/usb1/Copper Sky/',"
                  "'#ptp':'03 Ember.flac','#tit':'Ember'}")
            << u"/storage/usb1/Copper Sky/03 Ember.flac"_s << QByteArray();
        // The upper-case scheme still counts as a share. The record keeps path, name and size but
        // drops "type" and the "#tit" member.
        QTest::addRow("share by path, any case")
            << sq("{'path':'SMB://nas/music/','name':'b.flac','type':'x','#tit':'B','size':3}")
            << u"SMB://nas/music/b.flac"_s
            << sq("{'path':'SMB://nas/music/','name':'b.flac','size':3}");
        // A mounted path does not look like a share, so isServer decides. There is no name in the
        // record, so the item's title completes the path: "/mnt/nas/" and "Title".
        QTest::addRow("share by flag, named by title")
            << sq("{'playUrl':'/mnt/nas/','isServer':true,'source':'MUSIC'}") << u"/mnt/nas/Title"_s
            << sq("{'playUrl':'/mnt/nas/','isServer':true}");
    }
    void fileInformation()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, filepath);
        QFETCH(QByteArray, info);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const ContentItem item{.kind = ContentItemKind::track,
            .title = u"Title"_s,
            .raw = Json::parse(raw.toStdString())};
        const auto answer = run(rig.content.fetchFileInfo(item));
        QVERIFY2(answer.value, qPrintable(errorText(answer)));
        QCOMPARE_JSON((*answer.value)["samplerate"], Json(44100));
        const auto asked = rig.rig.fake.lastRequestTo(u"/music.file.info.get"_s);
        QVERIFY(asked);
        const Json body = asked->json().value_or(Json());
        QCOMPARE_JSON(body["rev1"]["filepath"], Json(filepath));
        QCOMPARE_JSON(body["rev1"]["type"], Json("MUSIC"));
        if (info.isEmpty())
            QVERIFY(!body.contains("info"));
        else
            QCOMPARE_JSON(dumpedJson(body["info"]), dumpedJson(Json::parse(info.toStdString())));
    }

    // An item without a path yields an empty answer, not an error, and the streamer is not asked.
    void noPathNoFileInformation()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto answer = run(rig.content.fetchFileInfo(ContentItem{.title = u"x"_s}));
        QVERIFY(answer.value && answer.value->empty());
        QVERIFY(rig.rig.fake.requestsTo(u"/music.file.info.get"_s).isEmpty());
    }

    void aLibraryAlbumsFavouriteListsItsTracksByDisc()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // The ids are passed in reverse, so the expected order of titles shows that the payload
        // does not follow the album's id list.
        const auto payload = run(rig.content.favoriteTracksPayload(
            libraryAlbum(Json::array({"405", "404", "403", "402", "401"}))));
        QVERIFY2(payload.value, qPrintable(errorText(payload)));
        QStringList titles;
        QStringList subtitles;
        for (const Json &entry : *payload.value) {
            titles.append(memberText(entry, "title"));
            subtitles.append(memberText(entry["data"], "subTitle"));
            QCOMPARE_JSON(entry["macAddress"], Json(rig.connection.deviceId.value_or(QString())));
            QCOMPARE_JSON(entry["albums"], Json::array({"Four Seasons"}));
            QCOMPARE_JSON(entry["type"], Json("MUSIC"));
        }
        QCOMPARE(titles,
            (QStringList{u"Spring"_s, u"Summer"_s, u"Autumn"_s, u"Winter I"_s, u"Winter II"_s}));
        QCOMPARE(subtitles, (QStringList{u"CD 1"_s, {}, {}, u"CD 2"_s, {}}));
        const Json &first = payload.value->front();
        QCOMPARE(jsonKeys(first),
            (QStringList{u"albums"_s, u"artists"_s, u"clientKey"_s, u"macAddress"_s,
                u"macAddressFromDevice"_s, u"data"_s, u"duration"_s, u"favorite"_s, u"ownerId"_s,
                u"playUrl"_s, u"path"_s, u"sort"_s, u"star"_s, u"title"_s, u"type"_s,
                u"thumbnailUrl"_s}));
        // Spring has id 401, which was last in the list passed in and is first in the payload.
        QCOMPARE_JSON(first["clientKey"], Json("401"));
        QCOMPARE_JSON(first["duration"], Json(240));
    }

    // Three different reasons give the same successful but empty result: an item that is a track,
    // an album without track ids, and a failing track query. A caller cannot tell them apart by
    // the result.
    void favouritePayloadsThatAreEmpty()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto track = run(rig.content.favoriteTracksPayload(libraryTrack()));
        QVERIFY(track.value && track.value->empty());
        const auto none = run(rig.content.favoriteTracksPayload(libraryAlbum()));
        QVERIFY(none.value && none.value->empty());
        rig.rig.fake.route(streamer_port::MusicDatabase, "POST", u"/v1/tracks"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(500, "broken");
            });
        // This album names a track, so the failing query is reached; without an id the payload
        // would be empty anyway, as just checked.
        const auto failed
            = run(rig.content.favoriteTracksPayload(libraryAlbum(Json::array({"401"}))));
        QVERIFY(failed.value && failed.value->empty());
    }

    // The label depends on the neighbours: index 2 gets "CD 2" because the track before it is on
    // disc 1, and index 3 gets none because its disc is the same.
    void discSubtitles()
    {
        QList<MusicTrack> tracks(4);
        tracks[0].discNumber = 1;
        tracks[1].discNumber = 1;
        tracks[2].discNumber = 2;
        tracks[3].discNumber = 2;
        QCOMPARE(favoriteDiscSubTitle(tracks, 0), std::optional<QString>(u"CD 1"_s));
        QCOMPARE(favoriteDiscSubTitle(tracks, 1), std::nullopt);
        QCOMPARE(favoriteDiscSubTitle(tracks, 2), std::optional<QString>(u"CD 2"_s));
        QCOMPARE(favoriteDiscSubTitle(tracks, 3), std::nullopt);
        // Disc 0 means there is no disc to name, so even the first track gets no label.
        tracks[0].discNumber = 0;
        QCOMPARE(favoriteDiscSubTitle(tracks, 0), std::nullopt);
    }

    void aFavouritePictureGoesToTheStreamer()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto sent
            = run(rig.content.uploadFavoriteImage(Json{{"album", {{"clientKey", "k"}}}}));
        QVERIFY2(sent.value, qPrintable(errorText(sent)));
        const auto upload = rig.rig.fake.lastRequestTo(u"/music_image_upload"_s);
        QVERIFY(upload);
        // The picture's JSON is not sent bare: it is expected under a "data" member of the request
        // body.
        QCOMPARE_JSON(upload->json().value_or(Json())["data"]["album"]["clientKey"], Json("k"));
    }
};

ORVIA_TEST(MusicMetaInfoTest)

} // namespace orvia::test

#include "music_meta_info_test.moc"
