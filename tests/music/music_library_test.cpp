/*
 * Checks the streamer's music library from its queries up to the content source that lists, caches
 * and plays from it. Most tests run an operation against a fake streamer, then compare both the
 * result and the requests that the fake recorded, since the number, order and body of requests are
 * part of what is promised. A test that needs a bad answer installs a route before running the
 * call, and one that needs no streamer clears the rig's connection. The remaining tests feed JSON
 * records straight to the pure helpers for disc numbers, queue records, art, album order and mount
 * checks.
 */
#include "captured_log.h"
#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "data/dtos/mock_music_data_source.h"
#include "fake_clock.h"
#include "json_keys.h"
#include "music_library_rig.h"
#include "repositories/music_repository.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/music_album_order.h"
#include "sources/music/music_library.h"
#include "sources/music/music_records.h"
#include "sources/music/music_source.h"
#include "sources/music/music_track_records.h"
#include "sources/music/usb_mount_roots.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_library_detail {

using namespace streamer_test_support;
using music_library_rig::LibraryRig;

// Reads content items, while titlesOf below does the same for any record type with a title, such
// as the library's albums.
QStringList titles(const QList<ContentItem> &items)
{
    QStringList out;
    for (const ContentItem &item : items)
        out.append(item.title);
    return out;
}

template<typename T>
QStringList titlesOf(const QList<T> &records)
{
    QStringList out;
    for (const T &record : records)
        out.append(record.title);
    return out;
}

// Takes the item's id from the record's "#idx", so the two cannot disagree in a test.
ContentItem rawItem(ContentItemKind kind, const Json &raw, const QString &title = {})
{
    return ContentItem{.kind = kind, .id = memberText(raw, "#idx"), .title = title, .raw = raw};
}

// The library's two-disc album as a list shows it, under `title`.
ContentItem fourSeasons(const QString &title)
{
    // The record holds no track list, so whatever the tests see of the album's tracks has to come
    // from the library by its id.
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"AQIDBA"_s,
        .title = title,
        .raw = Json{{"source", "MUSIC"}}};
}

// A source with nothing of its own: every operation answers the empty result.
class EmptySource final : public ContentRepository
{
};

} // namespace orvia::test::music_library_detail

// Lets a test data column carry the enum. The macro has to stand at global scope, outside the
// orvia::test namespace, and before the first use.
Q_DECLARE_METATYPE(orvia::QueuePlayMode)

namespace orvia::test {

using namespace music_library_detail;
using namespace streamer_test_support;

// The streamer's music library as a content source, against the fake streamer's library.
class MusicLibraryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void albumPagesSkipFilteredWindowsThatCameBackEmpty_data()
    {
        // The "windowsAsked" column lists the first_item_idx of each request in the order sent,
        // which shows how far the library walked before it answered.
        QTest::addColumn<QString>("artist");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("albums");
        QTest::addColumn<QList<int>>("windowsAsked");
        QTest::addColumn<int>("eof");
        QTest::addColumn<std::optional<int>>("total");

        // Sorted by album: Amber, Blue Hours, Coastlines, Four Seasons.
        QTest::addRow("first page, no total before the end")
            << QString() << 2 << 0 << QStringList{u"Amber"_s, u"Blue Hours"_s} << QList<int>{0} << 0
            << std::optional<int>();
        // Offset 2 plus the two rows returned reaches the end of the four albums, so here the
        // total can be stated as 4.
        QTest::addRow("last page reports the total")
            << QString() << 2 << 2 << QStringList{u"Coastlines"_s, u"Four Seasons"_s}
            << QList<int>{2} << 1 << std::optional<int>(4);
        // The windows are one row wide: 0 holds Amber and 1 holds Blue Hours, neither by Harbour,
        // and 2 holds Coastlines. The end flag stays 0 because Four Seasons has not been looked
        // at.
        QTest::addRow("two empty windows are skipped")
            << u"Harbour"_s << 1 << 0 << QStringList{u"Coastlines"_s} << QList<int>{0, 1, 2} << 0
            << std::optional<int>();
        // All four one-row windows come back empty, the last of them with the end flag. The answer
        // is then a proper empty page with a total of 0, not an unknown total.
        QTest::addRow("no match up to the end: empty end page")
            << u"Nobody"_s << 1 << 0 << QStringList{} << QList<int>{0, 1, 2, 3} << 1
            << std::optional<int>(0);
    }
    void albumPagesSkipFilteredWindowsThatCameBackEmpty()
    {
        QFETCH(QString, artist);
        QFETCH(int, limit);
        QFETCH(int, offset);
        LibraryRig rig;
        QVERIFY(rig.rig.started);

        MusicLibraryQuery query{.limit = limit, .offset = offset, .sort = u"album"_s};
        // An empty artist leaves the filter slots at their defaults, which is the unfiltered
        // query.
        if (!artist.isEmpty())
            query.slots[0] = {.type = u"artist"_s, .string = artist};
        const auto page = run(rig.library.queryAlbums(query));
        QVERIFY2(page.value, qPrintable(errorText(page)));

        QTEST(titlesOf(page.value->items), "albums");
        QList<int> asked;
        // Only GET requests are listing windows; albums asked for by id go to the same path as
        // POST.
        for (const FakeStreamerRequest &request : rig.musicDb(u"/v1/albums"_s, "GET"))
            asked.append(request.request.query.queryItemValue(u"first_item_idx"_s).toInt());
        QTEST(asked, "windowsAsked");
        QTEST(page.value->eof, "eof");
        QTEST(page.value->totalItemCount, "total");
    }

    void aFirstLetterFromTheStartSendsNoRowIndex()
    {
        // The two queries differ in offset only. With a first letter, offset 0 leaves
        // first_item_idx out altogether, while offset 100 sends it along with the letter.
        const MusicLibraryQuery fromStart{.limit = 20, .offset = 0, .firstLetter = u"S"_s};
        const MusicLibraryQuery later{.limit = 20, .offset = 100, .firstLetter = u"S"_s};
        // The list of keys is compared in order, so moving a key in the query fails this test as
        // well as adding or dropping one.
        QCOMPARE(jsonKeys(MusicLibrary::libraryQuery(fromStart)),
            (QStringList{u"max_item_count"_s, u"sort"_s, u"order"_s, u"first_letter"_s}));
        const Json laterQuery = MusicLibrary::libraryQuery(later);
        QCOMPARE(jsonKeys(laterQuery),
            (QStringList{u"first_item_idx"_s, u"max_item_count"_s, u"sort"_s, u"order"_s,
                u"first_letter"_s}));
        QCOMPARE(laterQuery["first_item_idx"].get<int>(), 100);
    }

    void countsAddUpTheStreamersWindows()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto albums = run(rig.library.getAlbumTotalCount({}));
        // The outer optional says whether the call succeeded, the inner one whether a count is
        // known. Here both hold, with 4 albums.
        QCOMPARE(albums.value, std::optional<std::optional<int>>(4));
        MusicFilterSlots byArtist;
        byArtist[0] = {.type = u"artist"_s, .string = u"Mira Sol"_s};
        const auto tracks = run(rig.library.getTrackTotalCount(byArtist));
        QCOMPARE(tracks.value, std::optional<std::optional<int>>(6));
        MusicFilterSlots nobody;
        nobody[0] = {.type = u"artist"_s, .string = u"Nobody"_s};
        const auto none = run(rig.library.getTrackTotalCount(nobody));
        // A filter that matches nothing succeeds but leaves the inner value empty. Callers must
        // not expect a 0 here.
        QVERIFY(none.value && !none.value->has_value());
        // Counting must never fetch the rows themselves, so each GET to the tracks path has to
        // carry option=count.
        for (const FakeStreamerRequest &request : rig.musicDb(u"/v1/tracks"_s, "GET"))
            QCOMPARE(request.request.query.queryItemValue(u"option"_s), u"count"_s);
    }

    // A library whose every count window claims a next one is counted in a stated number of
    // requests.
    void aCountStopsAfterItsWindows()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Echoes the index asked for and claims a window of 10,000 rows with more to
                // follow. Each window adds a count of 1, so the sum equals the number of windows
                // read.
                const int first
                    = exchange->request().query.queryItemValue(u"first_item_idx"_s).toInt();
                exchange->respondJson(200,
                    Json{{"albums", Json::array()}, {"eof", 0}, {"total_item_count", 1},
                        {"req_first_item_idx", first}, {"req_last_item_idx", first + 9999}});
            });
        const auto albums = run(rig.library.getAlbumTotalCount({}));
        // The limit ends the count normally: what was added up so far is returned as a value and
        // no error is raised.
        QCOMPARE(albums.value, std::optional<std::optional<int>>(MusicLibrary::MaxCountWindows));
        QCOMPARE(rig.musicDb(u"/v1/albums"_s, "GET").size(), MusicLibrary::MaxCountWindows);
    }

    void tracksByIdGoOutInChunksOf200InTheOrderAsked()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Makes 1 + 447 + 2 = 450 ids. The known ones sit in the first and the last chunk, and 402
        // appears in both, so the order has to survive putting the chunks together.
        QStringList ids;
        ids.append(u"402"_s);
        for (int i = 0; i < 447; ++i)
            ids.append(u"unknown-"_s + QString::number(i));
        ids.append(u"101"_s);
        ids.append(u"402"_s);
        QCOMPARE(ids.size(), 450);

        const auto tracks = run(rig.library.getTracksByIds(ids));
        QVERIFY2(tracks.value, qPrintable(errorText(tracks)));
        QStringList files;
        for (const MusicTrack &track : *tracks.value)
            files.append(track.fileItemId.value_or(QString()));
        // Unknown ids are dropped without an error or a gap, and an id asked for twice is returned
        // twice.
        QCOMPARE(files, (QStringList{u"402"_s, u"101"_s, u"402"_s}));

        QList<int> sizes;
        for (const FakeStreamerRequest &request : rig.musicDb(u"/v1/tracks"_s, "POST"))
            sizes.append(int(request.json().value_or(Json())["#trl"].size()));
        // 450 ids split into two full chunks of 200 and a rest of 50, sent in that order. Repeated
        // ids are not merged before the split.
        QCOMPARE(sizes, (QList<int>{200, 200, 50}));
    }

    void aPageThatFailsIsAnErrorNotTheEnd_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addRow("the streamer answers 500") << false;
        QTest::addRow("nothing answers") << true;
    }
    void aPageThatFailsIsAnErrorNotTheEnd()
    {
        QFETCH(bool, refused);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        if (refused) {
            // Moves the connection to another loopback address, where the request gets no answer
            // at all, in contrast to the 500 below, which is an answer.
            rig.connection.ip = nextLoopbackAddress().toString();
        } else {
            rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
                [](const std::shared_ptr<TestHttpExchange> &exchange) {
                    exchange->respond(500, "broken");
                });
        }
        const auto page = run(rig.library.queryAlbums(MusicLibraryQuery{}));
        // A failure turned into an empty page would look like the end of the list, and a caller
        // paging through the albums would stop there.
        QVERIFY(page.failed());
    }

    // A page keeps no more rows than it asked for, whatever the streamer sends, and says so in
    // the log: 200,000 albums for a page of 1,000 were kept whole.
    void aPageKeepsAtMostTheRowsItAskedFor()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        Json albums = Json::array();
        for (int i = 0; i < 300; ++i)
            albums.push_back(
                Json{{"#abm", "Album " + std::to_string(i)}, {"#abi", "ab/" + std::to_string(i)}});
        // The end flag of 0 and the total of 300 are what a streamer with more rows would send, so
        // only the page size can tell that there are too many.
        const Json answer{{"albums", albums}, {"eof", 0}, {"total_item_count", 300}};
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, answer);
            });
        // Has to exist before the query runs, since it counts the log lines written meanwhile.
        const CapturedLog log;
        const auto page = run(rig.library.queryAlbums(MusicLibraryQuery{.limit = 100}));
        QVERIFY(page.value);
        QCOMPARE(page.value->items.size(), 100);
        // The first 100 rows are kept, Album 0 to Album 99, and the surplus is dropped from the
        // end.
        QCOMPARE(page.value->items.last().title, u"Album 99"_s);
        QCOMPARE(log.count(u"sent 300 rows for a page of 100"_s), 1);
    }

    // Names a megabyte long are cut where they are read, the cut marked; a bad name (a lone
    // surrogate, a raw NUL) is replaced, and the rest of the page kept.
    void longAndBadNamesAreCutOrReplacedAndThePageKept()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Written out by hand: the JSON library would not write the bad names.
        const QByteArray huge(1024 * 1024, 'x');
        // The artist name is also far over the limit, so the cut is checked for more than the
        // title.
        const QByteArray long64k(64 * 1024, 'y');
        QByteArray answer = "{\"albums\":[";
        for (int i = 0; i < 6; ++i) {
            answer += "{\"#abm\":\"" + huge + "\",\"#aar\":\"" + long64k + "\",\"#abi\":\"ab/"
                + QByteArray::number(i) + "\"},";
        }
        answer += "{\"#abm\":\"lone \\ud800 surrogate\",\"#abi\":\"ab/6\"},";
        // The NUL is added as a byte array of length 1. Inside a plain string literal it would end
        // the text there when appended.
        answer += "{\"#abm\":\"raw " + QByteArray(1, '\0') + " NUL\",\"#abi\":\"ab/7\"},";
        answer += "{\"#abm\":\"Kind of Blue\",\"#abi\":\"ab/8\"}],\"eof\":1,"
                  "\"total_item_count\":9}";
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            });
        const auto page = run(rig.library.queryAlbums(MusicLibraryQuery{.limit = 50}));
        QVERIFY(page.value);
        const QList<MusicAlbum> &items = page.value->items;
        QCOMPARE(items.size(), 9);
        for (int i = 0; i < 6; ++i) {
            // The mark counts towards the limit: a cut name is exactly MaxNameChars long with the
            // ellipsis as its last character.
            QCOMPARE(items.at(i).title.size(), MaxNameChars);
            QVERIFY(items.at(i).title.endsWith(QChar(0x2026)));
            QCOMPARE(items.at(i).artist.size(), MaxNameChars);
        }
        // Rows 6 to 8 follow the huge ones and keep their positions, so neither a cut nor a
        // replaced name costs a row.
        QCOMPARE(items.at(6).title, u"lone \uFFFD surrogate"_s);
        QCOMPARE(items.at(7).title, u"raw \uFFFD NUL"_s);
        QCOMPARE(items.at(8).title, u"Kind of Blue"_s);
    }

    // Bad names read the same in a page of any size: a short page is read on the GUI thread, a
    // longer one on a worker (a page of 1,000 rows past about 16 KB, any answer past 256 KB).
    void badNamesReadTheSameInAPageOfAnySize_data()
    {
        QTest::addColumn<int>("fillers");
        // Five fixed rows are added to each number of fillers. A filler takes about 37 to 39
        // bytes, so 995 of them make some 36 KB, past the 16 KB mark, and 10,000 make nearly 390
        // KB, past 256 KB.
        QTest::addRow("a short page") << 0;
        QTest::addRow("a page of 1,000") << 995;
        QTest::addRow("a page past 256 KB") << 10'000;
    }
    void badNamesReadTheSameInAPageOfAnySize()
    {
        QFETCH(int, fillers);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Written out by hand: the JSON library would not write the bad names.
        QByteArray answer = "{\"albums\":[{\"#abm\":\"lone \\ud800 surrogate\",\"#abi\":\"ab/0\"},"
                            "{\"#abm\":\"raw "
            + QByteArray(1, '\0')
            + " NUL\",\"#abi\":\"ab/1\"},"
              "{\"#abm\":\"bytes \xff\xfe of no text\",\"#abi\":\"ab/2\"},"
              "{\"#abm\":\"cut \xe2\x82 short\",\"#abi\":\"ab/3\"},"
              "{\"#abm\":\"Caf\xc3\xa9 \\u00e9\",\"#aar\":\"An \\\"artist\\\"\",\"#abi\":\"ab/4\"}";
        // Fillers go after the five fixed rows, so those stay at indexes 0 to 4 whatever the size
        // of the page.
        for (int i = 0; i < fillers; ++i)
            answer += ",{\"#abm\":\"Filler " + QByteArray::number(i) + "\",\"#abi\":\"f/"
                + QByteArray::number(i) + "\"}";
        answer += "],\"eof\":1,\"total_item_count\":" + QByteArray::number(fillers + 5) + "}";
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            });
        // The limit equals the number of rows sent, so the cap on a page's rows never comes into
        // play here.
        const auto page = run(rig.library.queryAlbums(MusicLibraryQuery{.limit = fillers + 5}));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        const QList<MusicAlbum> &items = page.value->items;
        QCOMPARE(items.size(), qsizetype(fillers + 5));
        // Each bad byte gives its own replacement mark: ff fe becomes two, and so does e2 82, the
        // start of a three-byte character that was cut off. The last title shows that a real é
        // reads the same from its bytes as from its escape.
        QCOMPARE(titlesOf(items.mid(0, 5)),
            (QStringList{u"lone \uFFFD surrogate"_s, u"raw \uFFFD NUL"_s,
                u"bytes \uFFFD\uFFFD of no text"_s, u"cut \uFFFD\uFFFD short"_s,
                u"Caf\u00e9 \u00e9"_s}));
        QCOMPARE(items.at(4).artist, u"An \"artist\""_s);
        // A page without fillers ends with the fifth fixed row, which was compared above.
        if (fillers > 0)
            QCOMPARE(items.last().title, u"Filler %1"_s.arg(fillers - 1));
        QCOMPARE(page.value->eof, 1);
        QCOMPARE(page.value->totalItemCount, std::optional<int>(fillers + 5));
    }

    void withoutAStreamerTheDemoAnswers()
    {
        LibraryRig rig;
        // An empty connection stands for no streamer chosen, which is different from one that does
        // not answer: the demo data replies and the call does not fail.
        rig.connection = {};
        const auto page = run(rig.library.queryTracks(MusicLibraryQuery{.limit = 4}));
        QVERIFY(page.value);
        QCOMPARE(page.value->items.size(), 4);
        // The demo gives its four tracks as the last page, although its track count says 1764. The
        // count is a separate figure, not the number of rows that can be paged through.
        QCOMPARE(page.value->eof, 1);
        QCOMPARE(
            run(rig.library.getTrackTotalCount({})).value, std::optional<std::optional<int>>(1764));
        QCOMPARE(run(rig.library.getLibraryCounts()).value,
            std::optional<LibraryCounts>(LibraryCounts{128, 1764, 92}));
        // The demo knows no track by id, so the list is empty but the call still succeeds.
        QVERIFY(run(rig.library.getTracksByIds({u"1"_s})).value->isEmpty());
    }

    void discNumbers_data()
    {
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("index");
        QTest::addColumn<std::optional<int>>("number");

        // The album title is taken off the front before digits are looked for, so a title with
        // digits of its own does not pass for a disc number.
        QTest::addRow("label after the title")
            << u"Blue CD2"_s << u"Blue"_s << QString() << std::optional<int>(2);
        // Once the title is removed nothing is left of the label, so the index is used, with the
        // blanks around " 3 " ignored.
        QTest::addRow("title alone, the index decides")
            << u"Blue"_s << u"Blue"_s << u" 3 "_s << std::optional<int>(3);
        QTest::addRow("first run of digits")
            << u"2/3"_s << QString() << QString() << std::optional<int>(2);
        QTest::addRow("a word without digits")
            << u"Disc"_s << QString() << QString() << std::optional<int>();
        // The index takes precedence as soon as it is not blank, even when it holds no number: "x"
        // gives none although the label "1" would have given 1.
        QTest::addRow("a non-blank index wins")
            << u"1"_s << u"Help"_s << u"x"_s << std::optional<int>();
        // The hyphen is a separator and not a sign, so "CD-3" is disc 3.
        QTest::addRow("hyphen dropped, digits read")
            << u"Greatest Hits CD-3"_s << u"Greatest Hits"_s << QString() << std::optional<int>(3);
        QTest::addRow("label in brackets") << u"Greatest Hits (Disc 2)"_s << u"Greatest Hits"_s
                                           << QString() << std::optional<int>(2);
    }
    void discNumbers()
    {
        QFETCH(QString, disc);
        QFETCH(QString, album);
        QFETCH(QString, index);
        // Null stands for a field that is absent, while an empty but non-null string would be
        // passed on as a value. The rows use QString() for absent.
        const auto orNone = [](const QString &text) {
            return text.isNull() ? std::nullopt : std::optional<QString>(text);
        };
        QTEST(
            music_records::discNumber(orNone(disc), orNone(album), orNone(index), true), "number");
    }

    void theQueueRecordHasItsThirtyKeysInOrder()
    {
        const Json record{{"#idx", "7"}, {"#fii", "401"}, {"#tit", "Spring"}, {"#art", "Aria"},
            {"#abm", "Seasons"}, {"#abi", "AQIDBA"}, {"#pat", "/storage/usb1/Seasons/"},
            {"#ptp", "Spring.flac"}, {"#len", "240000"}, {"#tdx", "1"}, {"#bit", "24"},
            {"#srt", "96000"}};
        // Built from a record that has only twelve of the streamer's fields, so many of the thirty
        // keys below are there with a default.
        const Json queued = music_track_records::musicQueueRecord(record);
        QCOMPARE(jsonKeys(queued),
            (QStringList{u"album"_s, u"album_art"_s, u"album_id"_s, u"album_key"_s, u"artist"_s,
                u"artist_id"_s, u"bitdepth"_s, u"composer"_s, u"composercnt"_s, u"data"_s,
                u"discIndex"_s, u"duration"_s, u"favCnt"_s, u"gener_song_cnt"_s, u"generid"_s,
                u"genernm"_s, u"id"_s, u"isMobile"_s, u"isSelected"_s, u"mime_type"_s,
                u"modifyTime"_s, u"num_of_song"_s, u"num_of_tracks"_s, u"samplerate"_s, u"star"_s,
                u"title"_s, u"trackIndex"_s, u"track_id"_s, u"idx"_s, u"year"_s}));
        // Comparing JSON text checks the type as well as the value, since "24" and 24 are written
        // differently. The path is the folder in "#pat" joined to the file name in "#ptp".
        QCOMPARE(toJsonText(queued["data"]), toJsonText(Json("/storage/usb1/Seasons/Spring.flac")));
        // The record has no art, so the fragment is derived from its album id. The hint row of
        // albumArtForTheStreamer expects the same fragment for the same id.
        QCOMPARE(toJsonText(queued["album_art"]), toJsonText(Json("02/020304/0")));
        // Bit depth and sample rate arrive as text and leave as numbers, while the track index
        // below stays text.
        QCOMPARE(toJsonText(queued["bitdepth"]), toJsonText(Json(24)));
        QCOMPARE(toJsonText(queued["samplerate"]), toJsonText(Json(96000)));
        // A missing composer becomes "Unknown" and a missing disc index "0001"; neither key is
        // left empty.
        QCOMPARE(toJsonText(queued["composer"]), toJsonText(Json("Unknown")));
        QCOMPARE(toJsonText(queued["discIndex"]), toJsonText(Json("0001")));
        QCOMPARE(toJsonText(queued["trackIndex"]), toJsonText(Json("1")));
        // The queue id is the file item id in "#fii", 401, and not the row index 7 in "#idx".
        QCOMPARE(toJsonText(queued["id"]), toJsonText(Json("401")));

        // A CUE track's path is already whole.
        Json cue = record;
        // The file name in "#ptp" is still in the copied record and must be ignored, as joining it
        // on would spoil the path.
        cue["#pat"] = "/storage/usb1/live.cue#s_cue3";
        QCOMPARE(toJsonText(music_track_records::musicQueueRecord(cue)["data"]),
            toJsonText(Json("/storage/usb1/live.cue#s_cue3")));
    }

    // The genre id the streamer gave a track reaches the queue record, which the related
    // panel reads the genre from.
    void theQueueRecordKeepsTheGenreId()
    {
        const MusicTrackDTO dto{.idx = u"7"_s,
            .title = u"Spring"_s,
            .albumId = u"AQIDBA"_s,
            .path = u"/storage/usb1/Seasons/Spring.flac"_s,
            .genre = u"Jazz"_s,
            .genreId = u"g12"_s};
        // Follows the whole chain: the streamer's record becomes a track, the track becomes a wire
        // record, and that becomes the queue record. A genre id dropped at any step fails here.
        const Json raw = music_track_records::wireTrack(music_records::trackFromDto(dto, {}));
        const Json queued = music_track_records::musicQueueRecord(raw);
        QCOMPARE(toJsonText(queued["generid"]), toJsonText(Json("g12")));
        QCOMPARE(toJsonText(queued["genernm"]), toJsonText(Json("Jazz")));

        // A track without one still sends the key, empty.
        const MusicTrackDTO unknown{.idx = u"8"_s, .title = u"Summer"_s};
        QCOMPARE(toJsonText(music_track_records::musicQueueRecord(music_track_records::wireTrack(
                     music_records::trackFromDto(unknown, {})))["generid"]),
            toJsonText(Json("")));
    }

    void albumArtForTheStreamer_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("art");

        // Only the host changes: port 8080, the path and the query are kept. The streamer loads
        // its art from itself, so its own network address can become 127.0.0.1.
        QTest::addRow("art URL moved onto the loopback host")
            << Json{{"thumbnailUrl", "http://192.168.0.20:8080/art/x.jpg?s=1"}} << QString()
            << u"http://127.0.0.1:8080/art/x.jpg?s=1"_s;
        QTest::addRow("localhost stays")
            << Json{{"thumbnailUrl", "http://localhost:8080/art/x.jpg"}} << QString()
            << u"http://localhost:8080/art/x.jpg"_s;
        // The art is also read from "artUrl", and an address without a port is left without one.
        QTest::addRow("loopback stays") << Json{{"artUrl", "http://127.0.0.1/art/y.png"}}
                                        << QString() << u"http://127.0.0.1/art/y.png"_s;
        // Both the /v1/albumarts/ prefix and the query are dropped, leaving the bare fragment that
        // the next row passes through unchanged.
        QTest::addRow("album-art path cut to its fragment")
            << Json{{"album_art", "/v1/albumarts/aa/aabb/0?t=5"}} << QString() << u"aa/aabb/0"_s;
        QTest::addRow("a bare fragment passes")
            << Json{{"album_art", "ab/cdef/0"}} << QString() << u"ab/cdef/0"_s;
        // The text "null" is treated like a missing value. Without that it would be sent as art
        // and the hint never used.
        QTest::addRow("null counts as none, the hint gives the art")
            << Json{{"album_art", "null"}} << u"AQIDBA"_s << u"02/020304/0"_s;
        // The album-art path decides before the host does: a full URL to a library image is
        // reduced to its fragment, not moved onto the loopback host.
        QTest::addRow("a library image URL gives its fragment")
            << Json{{"thumbnailUrl", "http://10.0.0.2:8000/v1/albumarts/cc/ccdd/0"}} << QString()
            << u"cc/ccdd/0"_s;
        QTest::addRow("nothing") << Json::object() << QString() << QString();
    }
    void albumArtForTheStreamer()
    {
        QFETCH(Json, record);
        QFETCH(QString, hint);
        QTEST(music_track_records::albumArtForMusicSong(record, hint), "art");
    }

    void stringIdsKeepFirstOccurrences()
    {
        // " a1 " is trimmed and then dropped as a repeat, the object gives its "#idx", and the
        // number 7 becomes text. Null and the empty string give no id, so six entries leave three.
        const Json list = Json::array({"a1", " a1 ", Json{{"#idx", "b2"}}, 7, nullptr, ""});
        QCOMPARE(music_track_records::stringIds(list), (QStringList{u"a1"_s, u"b2"_s, u"7"_s}));
    }

    void albumOrder_data()
    {
        QTest::addColumn<QList<Json>>("tracks");
        QTest::addColumn<QStringList>("order");

        // Builds one album track and takes the number as text, because the sorting depends on
        // whether it is padded. Title, number and album are set last and win over the same keys in
        // the extra fields.
        const auto t = [](const char *title, const char *number, Json extra = Json::object()) {
            Json raw = extra;
            raw["#tit"] = title;
            raw["#tdx"] = number;
            raw["#abm"] = "Album";
            return raw;
        };
        QTest::addRow("padded numbers in numeric order") << QList<Json>{t("c", "0010"),
            t("a", "0001"), t("b", "0002")} << QStringList{u"a"_s, u"b"_s, u"c"_s};
        // Without padding the numbers compare as text, so 1 and 10 both come before 2. This is the
        // order that callers get and should not be taken for numeric.
        QTest::addRow("unpadded numbers as text") << QList<Json>{t("b", "2"), t("c", "10"),
            t("a", "1")} << QStringList{u"a"_s, u"c"_s, u"b"_s};
        // The labels compare as text as well, which puts Disc 10 between Disc 1 and Disc 2.
        QTest::addRow("disc labels after the title, compared as text") << QList<Json>{
            t("d2", "1", {{"#dsc", "Album (Disc 2)"}}),
            t("d10", "1", {{"#dsc", "Album (Disc 10)"}}),
            t("d1", "1", {{"#dsc", "Album (Disc 1)"}})} << QStringList{u"d1"_s, u"d10"_s, u"d2"_s};
        // Indexes compare by value, so disc 2 precedes disc 10. Inside disc 2 the track number
        // decides, which puts x2a before x2b.
        QTest::addRow("disc indexes compared as numbers") << QList<Json>{
            t("x10", "1", {{"#ddx", "10"}}), t("x2b", "2", {{"#ddx", "2"}}),
            t("x2a", "1", {{"#ddx", "2"}})} << QStringList{u"x2a"_s, u"x2b"_s, u"x10"_s};
        // If index 0 counted as a disc, the two tracks would fall into different groups. As it
        // does not, the track number alone orders them.
        QTest::addRow("disc index 0 alone is no disc") << QList<Json>{
            t("b", "2", {{"#ddx", "0"}}), t("a", "1")} << QStringList{u"a"_s, u"b"_s};
        // All three tracks are on disc 1, two of them numbered 1. Keeping each work together puts
        // both Autumn tracks ahead of Winter, although Winter comes first in the input.
        QTest::addRow("works split one disc")
            << QList<Json>{t("w2-1", "1", {{"#ddx", "1"}, {"work", "Winter"}}),
                   t("w1-2", "2", {{"#ddx", "1"}, {"work", "Autumn"}}),
                   t("w1-1", "1", {{"#ddx", "1"}, {"work", "Autumn"}})}
            << QStringList{u"w1-1"_s, u"w1-2"_s, u"w2-1"_s};
    }
    void albumOrder()
    {
        QFETCH(QList<Json>, tracks);
        QList<ContentItem> items;
        // The const view keeps the loop from detaching the shared list that was just fetched.
        for (const Json &raw : std::as_const(tracks))
            items.append(rawItem(ContentItemKind::track, raw, memberText(raw, "#tit")));
        QTEST(titles(music_album_order::sortAlbumTracks(items)), "order");
    }

    void anAlbumPageIsInAlbumOrderAndCachedUntilCleared()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const ContentItem album = fourSeasons(u"Four Seasons"_s);
        // Asks for three rows from offset 0. The page holds 3 tracks but reports all 5, because
        // the whole album is read and sorted before it is cut into pages.
        const auto first = run(rig.content.detailItemsPage(album, 3, 0));
        QVERIFY2(first.value, qPrintable(errorText(first)));
        QCOMPARE(titles(first.value->items), (QStringList{u"Spring"_s, u"Summer"_s, u"Autumn"_s}));
        QCOMPARE(first.value->total, std::optional<int>(5));
        // The cache is keyed by the album's id, not by its title.
        QVERIFY(rig.content.hasCachedAlbumTracks(u"AQIDBA"_s));
        const ContentItem spring = first.value->items.first();
        QCOMPARE(toJsonText(spring.raw["_isPlayable"]), toJsonText(Json(true)));
        QCOMPARE(toJsonText(spring.raw["album_art"]), toJsonText(Json("02/020304/0")));

        // Remembers the number of requests so far; the second page must not add to it.
        const qsizetype asked = rig.rig.fake.requests().size();
        // Offset 3 of 5 leaves two tracks, fewer than the limit of 3, and they come out of the
        // cache.
        const auto second = run(rig.content.detailItemsPage(album, 3, 3));
        QVERIFY(second.value);
        QCOMPARE(titles(second.value->items), (QStringList{u"Winter I"_s, u"Winter II"_s}));
        // One request for the album and one for its tracks, both made by the first page.
        QCOMPARE(rig.musicDb(u"/v1/tracks"_s, "POST").size()
                + rig.musicDb(u"/v1/albums"_s, "POST").size(),
            2);
        QCOMPARE(rig.rig.fake.requests().size(), asked); // neither the library nor the mounts

        // Clearing makes the next page ask for everything again, the mount list included: the
        // album request and the mount request both reach two.
        rig.content.clearLocalAlbumTrackCache();
        QVERIFY(!rig.content.hasCachedAlbumTracks(u"AQIDBA"_s));
        QVERIFY(run(rig.content.detailItemsPage(album, 3, 0)).value);
        QCOMPARE(rig.musicDb(u"/v1/albums"_s, "POST").size(), 2);
        QCOMPARE(rig.rig.fake.requestsTo(u"/external_usb_get_mount"_s).size(), 2);
    }

    void albumDetailCompletesTheHeader()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Starts from a wrong title on purpose, to show that the library's own title replaces the
        // one that the list passed in.
        const ContentItem album = fourSeasons(u"Seasons?"_s);
        const auto detail = run(rig.content.albumDetail(album));
        QVERIFY(detail.value);
        QCOMPARE(detail.value->title, u"Four Seasons"_s);
        QCOMPARE(detail.value->subtitle, u"Aria Quartet"_s);
        QCOMPARE(toJsonText(detail.value->raw["artistId"]), toJsonText(Json("a3")));
        // The artist is given both as a plain "artistId" and as an object with id and name, and
        // readers of either form rely on them agreeing.
        QCOMPARE(toJsonText(detail.value->raw["artist"]),
            toJsonText((Json{{"id", "a3"}, {"name", "Aria Quartet"}})));
        QCOMPARE(detail.value->raw["#trl"].size(), std::size_t(5));
    }

    void eachQueueModeHasItsPlayType_data()
    {
        // The numbers are what the streamer is sent for each mode and run 12, 13, 15, 16 with a
        // gap at 14. They must stay tied to the mode and not to its position in the enum.
        QTest::addColumn<QueuePlayMode>("mode");
        QTest::addColumn<int>("playType");
        QTest::addRow("replace") << QueuePlayMode::replace << 12;
        QTest::addRow("add last") << QueuePlayMode::lastAdd << 13;
        QTest::addRow("add and play") << QueuePlayMode::directAdd << 15;
        QTest::addRow("add next") << QueuePlayMode::nextAdd << 16;
    }
    void eachQueueModeHasItsPlayType()
    {
        QFETCH(QueuePlayMode, mode);
        QFETCH(int, playType);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // The item has nothing but its kind and id, so playing an album cannot depend on what a
        // list happened to know about it.
        const ContentItem album{.kind = ContentItemKind::album, .id = u"AQIDBA"_s};
        const auto played = run(rig.content.play(album, mode));
        QVERIFY2(played.value, qPrintable(errorText(played)));

        const Json body = rig.rig.receivedJson(u"/music_song"_s);
        // The body's keys are compared in order, so both the set of fields and their sequence are
        // fixed here.
        QCOMPARE(jsonKeys(body),
            (QStringList{u"music"_s, u"currentPosition"_s, u"musicPlayType"_s, u"shuffle"_s,
                u"orviaToken"_s}));
        QCOMPARE(toJsonText(body["musicPlayType"]), toJsonText(Json(playType)));
        QCOMPARE(toJsonText(body["shuffle"]), toJsonText(Json(0)));
        QCOMPARE(toJsonText(body["orviaToken"]), toJsonText(Json("tok-1")));
        // The whole album is queued in album order, both parts of Winter at the end, whatever
        // order the library sent.
        QStringList queued;
        for (const Json &record : body["music"])
            queued.append(memberText(record, "title"));
        QCOMPARE(queued,
            (QStringList{u"Spring"_s, u"Summer"_s, u"Autumn"_s, u"Winter I"_s, u"Winter II"_s}));
        QCOMPARE(toJsonText(body["music"][0]["data"]),
            toJsonText(Json("/storage/usb1/Music/Four Seasons/Spring.flac")));

        // Entries the streamer knows as they are go to the play-list queue with the same type.
        const Json entry{{"type", "TIDAL"}, {"id", "77"}, {"title", "Ready"},
            {"playUrl", "http://stream.example/77"}};
        // This entry has its own type and play URL, so it skips the library and goes to a
        // different path and body, where the mode is called "playType" and not "musicPlayType".
        const auto added = run(rig.content.enqueueItems(
            {ContentItem{.kind = ContentItemKind::track, .raw = entry}}, mode, std::nullopt));
        QVERIFY2(added.value, qPrintable(errorText(added)));
        const Json queueBody = rig.rig.receivedJson(u"/total_queue_play_list_add"_s);
        QCOMPARE(toJsonText(queueBody["playType"]), toJsonText(Json(playType)));
        QCOMPARE(toJsonText(queueBody["tracks"][0]["id"]), toJsonText(Json("77")));
    }

    void playFromUsesTheFromModes()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // A limit of 50 is well above the album's five tracks, so one page holds them all.
        const auto page = run(rig.content.detailItemsPage(
            ContentItem{.kind = ContentItemKind::album, .id = u"AQIDBA"_s}, 50, 0));
        QVERIFY(page.value);
        const QList<ContentItem> items = page.value->items;
        // Starting at index 3 of five items sends the items 3 and 4, so two records are expected.
        // The "from" modes have play types of their own, 19 for the end of the queue.
        QVERIFY(run(rig.content.playFrom(items, 3, QueueFromMode::end, std::nullopt)).value);
        const Json body = rig.rig.receivedJson(u"/music_song"_s);
        QCOMPARE(toJsonText(body["musicPlayType"]), toJsonText(Json(19)));
        QCOMPARE(body["music"].size(), std::size_t(2));

        // Valid indexes run from 0 to 4, so 5 is just past the end. It gives the same error as a
        // list with nothing to play.
        const auto outside = run(rig.content.playFrom(items, 5, QueueFromMode::play, std::nullopt));
        // The fallback to an error with an empty key makes a call that succeeded, or failed with
        // another error type, fail this comparison instead of reading an empty optional.
        QCOMPARE(outside.errorAs<AppError>().value_or(AppError(QString())).key(),
            u"no_playable_tracks"_s);
    }

    void aTrackOutsideTheMountsIsNotSent()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // The rig's streamer has its music under /storage/usb1, so a file on /storage/sdcard lies
        // outside each mount that it reports.
        const ContentItem stray = rawItem(ContentItemKind::track,
            Json{{"#idx", "9"}, {"#tit", "Stray"}, {"#pat", "/storage/sdcard/Stray.flac"}});
        const auto played = run(rig.content.play(stray, QueuePlayMode::replace));
        QCOMPARE(played.errorAs<AppError>().value_or(AppError(QString())).key(),
            u"no_playable_tracks"_s);
        // The track is turned down before anything is sent; the streamer never sees a request to
        // play it.
        QVERIFY(rig.rig.fake.requestsTo(u"/music_song"_s).isEmpty());

        // The same track without a connection gives the other error: a missing device is reported
        // ahead of an unplayable file.
        rig.connection = {};
        const auto unconnected = run(rig.content.play(stray, QueuePlayMode::replace));
        QCOMPARE(unconnected.errorAs<AppError>().value_or(AppError(QString())).key(),
            u"no_connected_device"_s);
    }

    void failFiles_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fails");

        const QString share = u"/mnt/media_rw/cifs/192.168.0.5/music/a.flac"_s;
        QTest::addRow("empty path") << u"192.168.0.20"_s << QStringList{} << QString() << true;
        QTest::addRow("share on the streamer's subnet")
            << u"192.168.0.20"_s << QStringList{} << share << false;
        QTest::addRow("share on another subnet")
            << u"192.168.0.20"_s << QStringList{} << u"/mnt/media_rw/cifs/10.0.0.5/music/a.flac"_s
            << true;
        // A host name has no address parts to compare, so a share path fails even though it might
        // be reachable.
        QTest::addRow("streamer address too short for a share")
            << u"streamer.local"_s << QStringList{} << share << true;
        // A web address passes without being held against the mount roots, although one is known
        // and does not match.
        QTest::addRow("web address") << u"192.168.0.20"_s << QStringList{u"/storage/usb1"_s}
                                     << u"http://host/a.flac"_s << false;
        QTest::addRow("under a mount root") << u"192.168.0.20"_s << QStringList{u"/storage/usb1"_s}
                                            << u"/storage/usb1/a.flac"_s << false;
        QTest::addRow("outside every mount root")
            << u"192.168.0.20"_s << QStringList{u"/storage/usb1"_s} << u"/storage/sd/a.flac"_s
            << true;
        // The path that failed in the previous row passes here. An empty list means that the
        // mounts are unknown, not that there are none, so the file is not ruled out.
        QTest::addRow("no roots known: the streamer decides")
            << u"192.168.0.20"_s << QStringList{} << u"/storage/sd/a.flac"_s << false;
    }
    void failFiles()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, roots);
        QFETCH(QString, path);
        QTEST(isFailFile(address, roots, path), "fails");
    }

    void mountRootsAreAskedOnceEvery30Seconds()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Time moves only when the test advances it, so the 30 seconds are checked without
        // waiting. The clock is declared before the roots, which use it, and so outlives them.
        FakeClock clock;
        UsbMountRoots roots(clock, rig.rig.services.orviaMusic);
        const auto base = rig.connection.controlApiBase();
        const auto asked
            = [&rig] { return rig.rig.fake.requestsTo(u"/external_usb_get_mount"_s).size(); };

        // Two callers at once share one request.
        auto first = roots.roots(base, u"MUSIC"_s);
        // Asked for before the first has been run to its end, and with another type, yet it must
        // join the same request. The cache therefore does not tell MUSIC from VIDEO.
        auto second = roots.roots(base, u"VIDEO"_s);
        const auto one = run(std::move(first));
        const auto two = run(std::move(second));
        QCOMPARE(one.value, std::optional<QStringList>(QStringList{u"/storage/usb1"_s}));
        QCOMPARE(two.value, one.value);
        QCOMPARE(asked(), 1);

        // 10 seconds after the first answer the list is still fresh. Another 21 make 31 seconds,
        // past the limit of 30, and the next call asks again.
        clock.advance(10'000);
        QCOMPARE(run(roots.roots(base, u"MUSIC"_s)).value, one.value);
        QCOMPARE(asked(), 1);
        clock.advance(21'000);
        QVERIFY(run(roots.roots(base, u"MUSIC"_s)).value);
        QCOMPARE(asked(), 2);

        // No time passes here, so the third request is owed to clear() alone.
        roots.clear();
        QVERIFY(run(roots.roots(base, u"MUSIC"_s)).value);
        QCOMPARE(asked(), 3);

        // A failed request keeps the last list and the cache.
        roots.clear();
        // Changed after clearing, so the next call has to fetch the new list. That makes usb2 the
        // last good answer for the failure below.
        rig.rig.fake.state().usbMounts = {u"/storage/usb2"_s};
        QCOMPARE(run(roots.roots(base, u"MUSIC"_s)).value,
            std::optional<QStringList>(QStringList{u"/storage/usb2"_s}));
        // Lets the list expire first; otherwise the cache would answer and the failing route would
        // never be reached.
        clock.advance(31'000);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/external_usb_get_mount"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(500, "busy");
            });
        QCOMPARE(run(roots.roots(base, u"MUSIC"_s)).value,
            std::optional<QStringList>(QStringList{u"/storage/usb2"_s}));
        // Without a control base nothing is asked and nothing cached.
        QCOMPARE(run(roots.roots(std::nullopt, u"MUSIC"_s)).value,
            std::optional<QStringList>(QStringList{}));
    }

    void capabilitiesAreFoundThroughTheSource()
    {
        LibraryRig rig;
        // Looks at the source through its base type, as callers do that know only a
        // ContentRepository and ask it for what it can do.
        ContentRepository &music = rig.content;
        QVERIFY(music.as<ItemsQueueable>());
        QVERIFY(music.as<ProgressPlayable>());
        QCOMPARE(music.providerId(), u"MUSIC"_s);

        EmptySource empty;
        // A source that implements none of the optional interfaces answers null, so callers have
        // to check the result of as() before using it.
        ContentRepository &none = empty;
        QVERIFY(!none.as<ItemsQueueable>());
        QVERIFY(!none.as<ProgressPlayable>());
        // The base class's defaults succeed with empty results and do not fail, so a new source
        // needs to override only what it supports.
        QCOMPARE(run(none.detailItemsPage(ContentItem{})).value, std::optional(ContentPage{}));
        QVERIFY(run(none.viewAll(ContentViewAll{})).value->isEmpty());
        // The call has a value, but the image inside it is empty: no image is an ordinary answer.
        QVERIFY(!run(none.artistImage(ContentItem{})).value->has_value());
        // Playing on a source without playback also counts as done, so success here does not show
        // that anything was queued.
        QVERIFY(run(none.play(ContentItem{}, QueuePlayMode::replace)).value);
        const ContentItem album{.kind = ContentItemKind::album, .id = u"x"_s};
        // By default the detail is the very item passed in, so a page can always use the result in
        // place of its header.
        QCOMPARE(run(none.albumDetail(album)).value, std::optional(album));
    }
};

} // namespace orvia::test

using orvia::test::MusicLibraryTest;
// Takes the class by the plain name that the using line above provides, and the .moc include after
// it supplies the meta-object code for this Q_OBJECT class.
ORVIA_TEST(MusicLibraryTest)
#include "music_library_test.moc"
