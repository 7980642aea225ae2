/*
 * Checks how Kugou records turn into content items, and how those items are played, listed, marked
 * as favourites and reported. Tests of plain parsing and lyric functions call them directly. The
 * others build a local ContentRig, register canned answers on its fake service, run a call on
 * s.content and then read back the queues and request bodies that the rig recorded. Answers have
 * to be registered before the call that needs them, and the rig's started flag is checked first.
 * Since a rig lives inside one test, recorded requests do not carry over to the next.
 */
#include "app_error_key.h"
#include "demo_data.h"
#include "fake_clock.h"
#include "kugou_source_rig.h"
#include "kugou_test_support.h"
#include "test_registry.h"

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "data/dtos/kugou_dto.h"
#include "data/stores/kugou_user_store.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_lyrics.h"
#include "sources/kugou/kugou_source.h"

#include <QTest>

#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace kugou_test_support;

namespace {
namespace ORVIA_UNIT {

using kugou_source_rig::ContentRig;

// The id and title stand apart from the raw map, so a test can leave a raw field empty and see
// what takes its place: raw song_id '' with id "s9" is sent to the streamer as "s9".
ContentItem trackItem(const char *raw, const char *id = "s1")
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = QString::fromLatin1(id),
        .title = u"Shown"_s,
        .imageUrl = u"https://img/a.jpg"_s,
        .raw = js(raw)};
}

// A KRC payload as Kugou sends it: "krc1", then the zlib data enciphered with the key, all
// in Base64.
QString krcPayload(const QByteArray &text, bool urlSafe = false)
{
    // compressBound gives the worst-case length, so the buffer is large enough for text that does
    // not shrink.
    uLongf size = compressBound(uLong(text.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    // On entry size is the room in the buffer; on return it is the length really written.
    compress(reinterpret_cast<Bytef *>(packed.data()), &size,
        reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size()));
    // Without this cut the unwritten tail of the buffer would be enciphered and encoded as part of
    // the payload.
    packed.truncate(qsizetype(size));
    const QByteArray &key = KugouLyrics::krcKey();
    // The key repeats over the zlib bytes, counted from the first of them. XOR undoes itself, so
    // the decoder can apply the same key again. The header is added afterwards, because it would
    // shift the key position and has to stay readable.
    for (qsizetype i = 0; i < packed.size(); ++i)
        packed[i] = char(packed[i] ^ key[i % key.size()]);
    const QByteArray whole = "krc1" + packed;
    // The URL-safe form uses another alphabet for two of the characters and leaves out the
    // trailing equals signs, so it covers a different path through the Base64 reader.
    return QString::fromLatin1(urlSafe
            ? whole.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            : whole.toBase64());
}

// Sums up each module as title, item count and, if it has one, the view-all path, so a whole tab
// compares as one list. A module with one item and a path reads
// "kugou_playlists:1:kugou|home|playlists"; an untitled one without a path reads ":1".
QStringList pathsOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title + u":"_s + QString::number(module.items.size())
            + (module.viewAll ? u":"_s + module.viewAll->path : QString()));
    return titles;
}

} // namespace ORVIA_UNIT
} // namespace

// Qt Test runs each private slot as a test of its own. A slot with a partner ending in _data runs
// once per row, and QFETCH finds the columns by name and type, so both slots have to change
// together.
class KugouContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void records_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("kind"); // "track", "album", "playlist", "banner"
        QTest::addColumn<QString>("expected"); // "<none>" or kind|id|title|subtitle|image
        // A null song_id counts as missing, and the number in resource_id becomes the text id
        // "123".
        QTest::newRow("track id from resource_id")
            << sq("{'song_id':null,'resource_id':123,'song_name':'S'}") << u"track"_s
            << u"track|123|S||"_s;
        // The empty name in the middle is skipped before joining, otherwise the subtitle would
        // read "A, , B".
        QTest::newRow("track singers joined") << sq("{'song_id':'1','singers':[{'singer_name':'A'},"
                                                    "{'singer_name':''},{'singer_name':'B'}]}")
                                              << u"track"_s << u"track|1||A, B|"_s;
        // Presence decides here, not content: an empty singer_name is still taken, and the list is
        // used when the key is missing, as in the row above.
        QTest::newRow("empty singer_name wins over singers")
            << sq("{'song_id':'1','singer_name':'','singers':[{'singer_name':'A'}]}") << u"track"_s
            << u"track|1|||"_s;
        // The id is found in the nested base map, while a name on the outer map beats the one in
        // base.
        QTest::newRow("album base and own name")
            << sq("{'base':{'album_id':'9','album_name':'Base'},'album_name':'Own'}") << u"album"_s
            << u"album|9|Own||"_s;
        // Unlike singer_name, an empty intro does give way, here to owner_name. The empty pic
        // leaves the last part of the expected text empty.
        QTest::newRow("playlist owner when intro empty")
            << sq("{'playlist_id':'p','name':'P','intro':'','owner_name':'Mo','pic':''}")
            << u"playlist"_s << u"playlist|p|P|Mo|"_s;
        // The jump type arrives as text and is still understood. This banner has no resource, so
        // it gets a fixed id and the kind unknown instead of being dropped.
        QTest::newRow("cashier banner") << sq("{'jump_type':'2','name':'Buy'}") << u"banner"_s
                                        << u"unknown|kugou_banner_cashier|Buy||"_s;
        // A link banner is of no use without its address, so no item comes out.
        QTest::newRow("link banner without address")
            << sq("{'jump_type':1}") << u"banner"_s << u"<none>"_s;
        // With jump type 0 the resource type picks the kind, 4 being an album, and bg_pic supplies
        // the image.
        QTest::newRow("album banner") << sq(
            "{'jump_type':0,'resource_type':4,'resource_id':'a7','name':'N','bg_pic':'https://b'}")
                                      << u"banner"_s << u"album|a7|N||https://b"_s;
        QTest::newRow("unknown resource")
            << sq("{'resource_type':9,'resource_id':'x'}") << u"banner"_s << u"<none>"_s;
    }
    void records()
    {
        QFETCH(QByteArray, map);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        const Json json = Json::parse(map.toStdString());
        std::optional<ContentItem> item;
        if (kind == u"track"_s)
            item = KugouDto::track(json);
        else if (kind == u"album"_s)
            item = KugouDto::album(json);
        else if (kind == u"playlist"_s)
            item = KugouDto::playlist(json);
        else
            item = KugouDto::banner(json);
        // Rows that expect no item end here, before the optional is read below.
        if (expected == u"<none>"_s) {
            QVERIFY(!item);
            return;
        }
        QVERIFY(item);
        // A missing image and an empty one look the same in this text, so the rows cannot tell
        // them apart.
        QCOMPARE(contentItemKindName(item->kind) + u'|' + item->id + u'|' + item->title + u'|'
                + item->subtitle + u'|' + item->imageUrl.value_or(QString()),
            expected);
        // The raw map of a parsed item is marked with its source, which the service's own record
        // does not hold.
        QCOMPARE(item->raw.value("source", std::string()), std::string("KUGOU"));
    }

    // Parsing also tidies the raw map. A fraction is cut off, not rounded, so 215.7 gives 215;
    // digits in text become a number; text that is no number stays as it was.
    void trackDurations()
    {
        QCOMPARE(jt(KugouDto::track(js("{'song_id':'1','duration':215.7}"))->raw["duration"]),
            jt(Json(215)));
        QCOMPARE(jt(KugouDto::track(js("{'song_id':'1','duration':'215'}"))->raw["duration"]),
            jt(Json(215)));
        QCOMPARE(jt(KugouDto::track(js("{'song_id':'1','duration':'long'}"))->raw["duration"]),
            jt(Json("long")));
        // The id taken from resource_id is written back into the raw map as text, so later readers
        // of song_id find it there.
        QCOMPARE(jt(KugouDto::track(js("{'song_id':null,'resource_id':123}"))->raw["song_id"]),
            jt(Json("123")));
    }

    // The streamer takes fifteen keys of a track and nothing else.
    void theTrackWhitelist()
    {
        Json all = Json::object();
        // Nineteen keys go in and fifteen come out. The source mark set while parsing is among
        // those left behind.
        for (const char *key : {"song_id", "song_name", "singer_name", "singer_name_bak", "singers",
                 "album_id", "album_name", "album_img", "playable_code", "ticket", "open_time",
                 "duration", "language", "support_quality", "quality_label", "source", "extra",
                 "hash", "privilege"})
            all[key] = 1;
        ContentItem item = ORVIA_UNIT::trackItem("{}");
        item.raw = all;
        const Json track = KugouSource::deviceTrack(item);
        QCOMPARE(int(track.size()), 15);
        QVERIFY(!track.contains("source") && !track.contains("hash"));

        // Empty and null fields are filled from the item where it has a value: song_id from the
        // id, song_name from the title, album_img from the image. The null singer_name has nothing
        // to replace it and is left out.
        const Json filled = KugouSource::deviceTrack(
            ORVIA_UNIT::trackItem("{'song_id':'','singer_name':null}", "s9"));
        // The comparison is on the whole text, so an added key or a changed key order fails too.
        QCOMPARE(jt(filled),
            u"{\"song_id\":\"s9\",\"song_name\":\"Shown\",\"album_img\":\"https://img/a.jpg\"}"_s);
        // Fields under "data" are taken from there; a text "data" means the raw map itself.
        QCOMPARE(jt(KugouSource::deviceTrack(
                     ORVIA_UNIT::trackItem("{'song_id':'o','data':{'song_id':'d'}}"))["song_id"]),
            jt(Json("d")));
        QCOMPARE(jt(KugouSource::deviceTrack(
                     ORVIA_UNIT::trackItem("{'song_id':'o','data':'x'}"))["song_id"]),
            jt(Json("o")));
    }

    // An album is played by fetching its songs in one request and sending them as one queue. Of
    // the 350 seeded songs, the first 200 are asked for and sent.
    void playingAnAlbumQueuesItsFirst200Songs()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        s.r.kugou.seedSongs(350);
        const ContentItem album{
            .kind = ContentItemKind::album, .id = u"a1"_s, .raw = js("{'album_id':'a1'}")};
        QVERIFY(!run(s.content.play(album, QueuePlayMode::replace)).failed());
        const QList<Json> queues = s.r.queuesSent();
        QCOMPARE(queues.size(), 1);
        QCOMPARE(int(queues[0]["tracks"].size()), 200);
        QCOMPARE(queues[0].value("playType", 0), 12);
        // The default of -1 keeps a missing key from passing as position 0. The same trick is used
        // wherever 0 or an empty text is the expected value.
        QCOMPARE(queues[0].value("currentPosition", -1), 0);
        QVERIFY(!queues[0].contains("playlist"));
        QCOMPARE(queues[0].value("orviaToken", std::string()), std::string("ORVIATOKEN9999"));
        // The content side names the streamer by its token without the last four characters.
        const Json asked = s.r.bodiesAt(u"/album/songs"_s).value(0);
        // The part ORVIA is taken out as well as the last four characters, which leaves TOKEN. The
        // queue above carries the whole token, so the two forms must not be mixed up.
        QCOMPARE(asked.value("device_id", std::string()), std::string("TOKEN"));
        QCOMPARE(asked.value("size", 0), 200);
        // The play report can arrive after play has returned, so the check polls for it. It also
        // has to come before the next line, which indexes the list of bodies and needs one to be
        // there.
        QTRY_COMPARE(s.r.requestsTo(u"/bi_report/play"_s), 1);
        QCOMPARE(s.r.bodiesAt(u"/bi_report/play"_s)[0].value("song_id", std::string()),
            std::string("s1"));
    }

    // Playing a playlist sends its own map along with the songs. The play type is the one for
    // nextAdd, and with it the queue holds no currentPosition.
    void playingAPlaylistSendsItsMapWithoutPosition()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        s.r.answer(u"/playlist/songs"_s, "{'status':1,'data':{'songs':[{'song_id':'x1'}]}}");
        const ContentItem playlist = *KugouDto::playlist(js("{'playlist_id':'p1','name':'P'}"));
        // The last argument asks for shuffling and shows up in the queue as shuffle 1.
        QVERIFY(!run(s.content.play(playlist, QueuePlayMode::nextAdd, true)).failed());
        const QList<Json> queues = s.r.queuesSent();
        QCOMPARE(queues.size(), 1);
        QCOMPARE(queues[0].value("playType", 0), 16);
        QCOMPARE(queues[0].value("shuffle", 0), 1);
        QVERIFY(!queues[0].contains("currentPosition"));
        // The parsed raw map also holds the source mark, but the map sent to the streamer does
        // not.
        QCOMPARE(jt(queues[0]["playlist"]), u"{\"playlist_id\":\"p1\",\"name\":\"P\"}"_s);
        QTRY_COMPARE(s.r.requestsTo(u"/bi_report/play"_s), 1);
    }

    // A banner knows little more than the id of its track, so the song's full record is fetched
    // before the queue is built. Duration and quality in the queue can come from that answer
    // alone, as the banner has neither.
    void aBannerTrackIsLookedUpFirst()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        s.r.answer(u"/song/infos"_s,
            "{'status':1,'data':{'songs':[{'song_id':'b2','duration':200,'support_quality':'flac'}]"
            "}}");
        const ContentItem banner = *KugouDto::banner(js("{'resource_type':2,'resource_id':'b2'}"));
        QVERIFY(!run(s.content.play(banner, QueuePlayMode::directAdd)).failed());
        const Json track = s.r.queuesSent().value(0)["tracks"][0];
        QCOMPARE(track.value("duration", 0), 200);
        QCOMPARE(track.value("support_quality", std::string()), std::string("flac"));
        // The lookup takes a list of ids, even for one song.
        QCOMPARE(jt(s.r.bodiesAt(u"/song/infos"_s)[0]["songs_id"]), jt(Json::array({"b2"})));
        QTRY_COMPARE(s.r.requestsTo(u"/bi_report/play"_s), 1);
    }

    void nothingToPlaySendsNothing()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // A video cannot be queued. The call still succeeds, so a caller cannot take success as
        // proof that something was sent.
        const ContentItem video{.kind = ContentItemKind::video, .id = u"v"_s};
        QVERIFY(!run(s.content.play(video, QueuePlayMode::replace)).failed());
        const QList<ContentItem> five(5, ORVIA_UNIT::trackItem("{'song_id':'t'}"));
        // Index 9 lies past the five items, which leaves nothing to send and is no error either.
        QVERIFY(!run(s.content.playFrom(five, 9, QueueFromMode::play, std::nullopt)).failed());
        // This count has to be taken before the next call, which does send a queue.
        QCOMPARE(s.r.queuesSent().size(), 0);
        // A negative start is treated as the beginning: -3 sends all five items. The end mode has
        // a play type of its own, 19.
        QVERIFY(!run(s.content.playFrom(five, -3, QueueFromMode::end, std::nullopt)).failed());
        QCOMPARE(int(s.r.queuesSent().value(0)["tracks"].size()), 5);
        QCOMPARE(s.r.queuesSent().value(0).value("playType", 0), 19);
        // An empty connection stands for no device. In contrast to the cases above, this is
        // reported as an error.
        s.connection = DeviceConnection{};
        QCOMPARE(appErrorKey(run(s.content.playAll(five, false)).error), u"no_connected_device"_s);
    }

    void playTypes_data()
    {
        // The modes travel through the table as plain integers and are cast back in the test,
        // which saves registering the enum as a meta type.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("playType");
        QTest::newRow("replace") << int(QueuePlayMode::replace) << 12;
        QTest::newRow("lastAdd") << int(QueuePlayMode::lastAdd) << 13;
        QTest::newRow("directAdd") << int(QueuePlayMode::directAdd) << 15;
        QTest::newRow("nextAdd") << int(QueuePlayMode::nextAdd) << 16;
    }
    void playTypes()
    {
        QFETCH(int, mode);
        QFETCH(int, playType);
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        const QList<ContentItem> items{ORVIA_UNIT::trackItem("{'song_id':'t'}")};
        QVERIFY(!run(s.content.enqueueItems(items, QueuePlayMode(mode), std::nullopt)).failed());
        QCOMPARE(s.r.queuesSent().value(0).value("playType", 0), playType);
    }

    // The search report and the page click go out in this order, and the first one failing stops
    // neither the second nor the call as a whole.
    void theSearchReportGoesFirst()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // The 404 makes the first report fail on purpose.
        s.r.kugou.answer(u"/bi_report/search"_s, 404, "no");
        QMap<ContentItemKind, QList<ContentItem>> results;
        // Both raw ids are empty while the items have the ids "a" and "b", so the test shows which
        // of the two the report reads.
        results[ContentItemKind::track] = {ORVIA_UNIT::trackItem("{'song_id':''}", "a"),
            ORVIA_UNIT::trackItem("{'song_id':''}", "b")};
        QVERIFY(!run(s.content.reportSearch(u"blue"_s, results)).failed());
        QStringList paths;
        for (const TestHttpRequest &request : s.r.kugou.requests())
            paths.append(request.path);
        QCOMPARE(paths, (QStringList{u"/bi_report/search"_s, u"/bi_report/page_click"_s}));
        const Json fields = KugouSource::searchReportFields(u"blue"_s, results);
        // The item ids do not replace the empty raw ones, so the song list is an empty text. The
        // default "?" tells that apart from a missing key. A kind without results is written as
        // "-", and num still counts both tracks.
        QCOMPARE(fields.value("songlist", std::string("?")), std::string());
        QCOMPARE(fields.value("albums", std::string()), std::string("-"));
        QCOMPARE(fields.value("num", 0), 2);
    }

    // A payload that inflates past the cap reads as no lyric, and the inflating stops there.
    void krcLyricsInflateUpToACap_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("read");
        // The limit is inclusive: a text of exactly MaxLyricsBytes is read, and one byte more
        // gives nothing, not a shortened text.
        QTest::newRow("at the cap") << KugouLyrics::MaxLyricsBytes << true;
        QTest::newRow("past the cap") << KugouLyrics::MaxLyricsBytes + 1 << false;
        // A run of one letter packs very small, so the length of the payload says little about the
        // size it inflates to.
        QTest::newRow("a bomb of 16 MiB") << qsizetype(16) * 1024 * 1024 << false;
    }
    void krcLyricsInflateUpToACap()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, read);
        // The letter 'a' is one byte in UTF-8 and one QChar, so the decoded length can be compared
        // directly with the byte count. Decoding does not look for lyric lines, so the text need
        // not be valid KRC.
        const QString decoded
            = KugouLyrics::decodeLyricsText(ORVIA_UNIT::krcPayload(QByteArray(size, 'a')), 0);
        QCOMPARE(decoded.size(), read ? size : 0);
    }

    void krcLyrics_data()
    {
        QTest::addColumn<QByteArray>("krc");
        QTest::addColumn<QString>("lrc");
        // The line starts at 61001 ms, which is 1 minute, 1 second and 1 ms, so [01:01.001]. The
        // title tag has no start time and is dropped, and so is the line ending.
        QTest::newRow("word tags dropped")
            << QByteArray("[ti:x]\n[61001,500]<0,200,0>Hello <200,300,0>world\r\n")
            << u"[01:01.001]Hello world"_s;
        // There is no hour field, so minutes run on past 59: 3723456 ms is 62 minutes (3720000)
        // and 3.456 seconds.
        QTest::newRow("over an hour")
            << QByteArray("[3723456,1]<0,1,0>Late") << u"[62:03.456]Late"_s;
        // The first line has a tag that is not made of numbers. The second has a valid time, but
        // no text is left once its word tags are gone. Neither gives a line.
        QTest::newRow("no lyric lines")
            << QByteArray("[ab,cd]text\n[100,2]<0,1,0><1,1,0>") << QString();
    }
    void krcLyrics()
    {
        QFETCH(QByteArray, krc);
        QFETCH(QString, lrc);
        const QString decoded = KugouLyrics::decodeLyricsText(ORVIA_UNIT::krcPayload(krc), 0);
        // Decoding gives back the text untouched, tags and line endings included. Turning it into
        // LRC is a separate step.
        QCOMPARE(decoded, QString::fromUtf8(krc));
        QCOMPARE(KugouLyrics::krcToLrcText(decoded), lrc);
        // URL-safe Base64 without padding reads the same; a "krc1" header wins over the type.
        QCOMPARE(KugouLyrics::decodeLyricsText(ORVIA_UNIT::krcPayload(krc, true), 1), decoded);
    }

    void lrcLines()
    {
        // The input mixes the cases on purpose: two stamps on one line, out of order, an empty
        // line, a one-digit minute and a line with no stamp.
        const QList<KugouLyricLine> lines
            = KugouLyrics::parseLrcSubtitles(u"[00:05.5][00:01]Twice\n\n[1:02.05] Late\nplain"_s);
        // A line with two stamps counts twice and the empty line not at all, which makes four. The
        // result is sorted by time, with the unstamped line at 0 coming first.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], (KugouLyricLine{u"plain"_s, 0}));
        QCOMPARE(lines[1], (KugouLyricLine{u"Twice"_s, 1}));
        QCOMPARE(lines[2], (KugouLyricLine{u"Twice"_s, 5.5}));
        // One minute and 2.05 seconds make 62.05, and the blank after the stamp is trimmed off.
        QCOMPARE(lines[3], (KugouLyricLine{u"Late"_s, 62.05}));
        // One-digit minutes only: the lyric counts as untimed.
        const QList<KugouLyricLine> untimed = KugouLyrics::linesOf(u"[1:02.5]A\r\n\r\n B "_s, 1);
        // An untimed lyric keeps its stamps as text, with every line at 0. The parser called
        // directly above does accept a one-digit minute, so the choice is made in linesOf before
        // parsing.
        QCOMPARE(untimed, (QList<KugouLyricLine>{{u"[1:02.5]A"_s, 0}, {u"B"_s, 0}}));
    }

    void plainLyricNoise()
    {
        // The length of 9 is given because the text holds a zero byte, at which a plain C string
        // would end: three bytes of byte order mark and six of text. The literal is split because
        // the letter a would otherwise be read as one more hex digit of the escape before it.
        const QByteArray text = QByteArray("\xef\xbb\xbf"
                                           "a\0b\tc\n",
            9);
        const QString payload = QString::fromLatin1(text.toBase64());
        // The byte order mark and the zero byte are removed, while tab and line break stay.
        QCOMPARE(KugouLyrics::decodeLyricsText(payload, 1), u"ab\tc\n"_s);
        QCOMPARE(KugouLyrics::decodeLyricsText(u"@@@"_s, 1), QString());
        // This one is valid Base64 with the right header, but what follows does not inflate. It
        // reads as an empty lyric, just like text that is not Base64 at all.
        QCOMPARE(KugouLyrics::decodeLyricsText(
                     QString::fromLatin1(QByteArray("krc1garbage").toBase64()), 0),
            QString());
    }

    // Follows a lyric the whole way: the answer's content is decoded by its content_type,
    // converted and split into lines. Start times change from milliseconds to seconds, so 2500
    // becomes 2.5.
    void lyricsThroughTheService()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        const QString payload = ORVIA_UNIT::krcPayload("[1000,10]<0,1,0>One\n[2500,10]<0,1,0>Two");
        s.r.kugou.answer(u"/song/lyric"_s, 200,
            QByteArray::fromStdString(Json{
                {"status", 1}, {"data", {{"content", payload.toStdString()}, {"content_type", 0}}}}
                                          .dump()));
        const QList<KugouLyricLine> lines = *run(s.content.lyrics(u"s1"_s, u"flac"_s)).value;
        QCOMPARE(lines, (QList<KugouLyricLine>{{u"One"_s, 1}, {u"Two"_s, 2.5}}));
        const Json asked = s.r.bodiesAt(u"/song/lyric"_s).value(0);
        QCOMPARE(asked.value("lrctxt", -1), 0);
        QCOMPARE(asked.value("quality", std::string()), std::string("flac"));
        // An empty song id gives an empty list and no error, which is why the value can be read
        // without a check.
        QVERIFY(run(s.content.lyrics(QString(), QString())).value->isEmpty());
    }

    // Without a login the three feeds give an empty list, not an error, and the service is not
    // asked at all.
    void theFeedNeedsALogin()
    {
        ORVIA_UNIT::ContentRig s(false);
        QVERIFY(s.r.started);
        for (const KugouFeedKind kind :
            {KugouFeedKind::home, KugouFeedKind::explore, KugouFeedKind::my})
            QVERIFY(run(s.content.feed(kind)).value->isEmpty());
        QCOMPARE(s.r.kugou.requests().size(), 0);
    }

    void theHomeTab()
    {
        // The time is set between the two open_time values below, 1600000000 and 1700000000
        // seconds, so that one of them has passed and the other has not.
        FakeClock clock(QDateTime::fromSecsSinceEpoch(1'650'000'000, Qt::UTC));
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // Holds items that must not show up: a banner with an unknown resource type, an empty
        // section and a playlist without an id.
        s.r.answer(u"/recommend/home"_s,
            "{'status':1,'data':{'banners':[{'jump_type':2,'name':'Buy'},{'resource_type':9,'"
            "resource_id':'z'}],"
            "'hot_albums':[{'album_id':'h1'}],'editors_picks':[{'playlist_id':'e1','intro':'i'}],"
            "'perfection_albums':[],'playlists':[{'playlist_id':'p1'},{'playlist_id':''}]}}");
        s.r.answer(u"/recommend/freesongs"_s,
            "{'status':1,'data':{'title':'Free','songs':[{'song_id':'f1','open_time':1700000000},"
            "{'song_id':'f2','open_time':1600000000000},{'song_id':'f3'}]}}");
        const QList<ContentModule> home = *run(s.content.feed(KugouFeedKind::home)).value;
        // One of two banners is left, the empty section has no module, and one of two playlists is
        // counted. The free songs count as 1 because they sit together inside a single container
        // item, whose module has no view-all path.
        QCOMPARE(ORVIA_UNIT::pathsOf(home),
            (QStringList{u":1"_s, u"kugou_newcomer:1"_s,
                u"kugou_hot_albums:1:kugou|home|hot_albums"_s,
                u"kugou_editors_picks:1:kugou|home|editors_picks"_s,
                u"kugou_playlists:1:kugou|home|playlists"_s}));
        // The song opened until 2023 (seconds) and the one without a time stay; the one that
        // closed in 2020 (milliseconds) is gone.
        QCOMPARE(int(home[1].items[0].raw["songs"].size()), 2);
        QCOMPARE(home[0].layout, ContentModuleLayout::kugouBanner);

        // A home view-all list holds that section's items.
        const ContentPage hot
            = *run(s.content.viewAllPage({.path = u"kugou|home|playlists"_s}, 50, 0)).value;
        // The playlist without an id is missing here too, and the total counts what is left, not
        // what the service sent.
        QCOMPARE(hot.items.size(), 1);
        QCOMPARE(hot.total, std::optional<int>(1));
    }

    // The demo's Kugou answers the home's two requests: its rows and a free-listen section,
    // whose page lists the songs.
    void theDemoDataFillsTheHomeAndItsFreeListenPage()
    {
        const std::optional<Json> data = demoData("demo_services.json"_L1);
        // Checked before the data is read below, so a demo file without the Kugou part fails the
        // test cleanly.
        QVERIFY(data && data->contains("kugou"));
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        s.r.kugou.host().answerAll(data->at("kugou").value("answers", Json::array()));
        const auto home = run(s.content.feed(KugouFeedKind::home));
        QVERIFY(home.value);
        QCOMPARE(ORVIA_UNIT::pathsOf(*home.value),
            (QStringList{u"kugou_newcomer:1"_s, u"kugou_hot_albums:2:kugou|home|hot_albums"_s,
                u"kugou_playlists:1:kugou|home|playlists"_s}));
        // The demo home has no banner module, so the free-listen module is the first and its
        // single item is the container.
        const ContentItem free = home.value->front().items.front();
        const auto songs = run(s.content.detailItemsPage(free, 50, 0));
        QVERIFY(songs.value);
        QCOMPARE(songs.value->items.size(), 3);
        QCOMPARE(songs.value->items.front().title, u"Harbour Lights"_s);
    }

    void theMyTab()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // The name is written as UTF-8 bytes. A playlist with this name is treated as the default
        // favourites list.
        const QString favourite
            = QString::fromUtf8("\xe9\xbb\x98\xe8\xae\xa4\xe6\x94\xb6\xe8\x97\x8f");
        // The service counts four lists, the default one among them. It is taken out of the user's
        // own playlists, so three are shown and the total is 3 as well.
        s.r.kugou.answer(u"/favorite/self/list"_s, 200,
            QByteArray::fromStdString(Json{{"status", 1},
                {"data",
                    {{"total", 4},
                        {"playlists",
                            Json::array({Json{{"playlist_id", "d0"},
                                             {"playlist_name", favourite.toStdString()}},
                                Json{{"playlist_id", "m1"}, {"pic", "https://p/1"}},
                                Json{{"playlist_id", "m2"}, {"pic", "https://p/2"}},
                                Json{{"playlist_id", "m3"}, {"pic", "https://p/3"}}})}}}}
                                          .dump()));
        s.r.answer(u"/favorite/song"_s,
            "{'status':1,'data':{'total':80,'songs':[{'song_id':'f1'},{'song_id':'f2'}]}}");
        // One failing request costs its own row and nothing else: the artists are missing from the
        // tab while the other rows are filled.
        s.r.kugou.answer(u"/favorite/singer/list"_s, 404, "down");
        s.r.answer(u"/playhistory/get"_s, "{'status':1,'data':{'songs':[{'song_id':'r1'}]}}");
        const QList<ContentModule> my = *run(s.content.feed(KugouFeedKind::my)).value;
        QCOMPARE(ORVIA_UNIT::pathsOf(my),
            (QStringList{u"kugou_fav_songs:2:kugou|fav|song"_s,
                u"kugou_my_playlists:3:kugou|fav|self"_s, u"kugou_fav_playlists:0"_s,
                u"kugou_recent:1:kugou|recent"_s}));
        // The total comes from the answer, not from the two songs it held.
        QCOMPARE(my[0].totalCount, std::optional<int>(80));
        QCOMPARE(my[0].trackLimit, std::optional<int>(5));
        QCOMPARE(my[1].totalCount, std::optional<int>(3));
        // The favourite songs are asked for with the id of the default list, so the list of own
        // playlists has to be loaded first.
        QCOMPARE(s.r.bodiesAt(u"/favorite/song"_s).value(0).value("playlist_id", std::string()),
            std::string("d0"));
        QCOMPARE(s.r.bodiesAt(u"/favorite/song"_s).value(0).value("size", 0), 35);
        // The answer has no such field; it is added to the user's own playlists, and the ownership
        // test below relies on the same key.
        QCOMPARE(my[1].items[0].raw.value("isMyPlaylist", false), true);

        // The collection-only form always gives the five collection rows and no recent ones.
        const QList<ContentModule> collection = *run(s.content.myCollectionModules()).value;
        QCOMPARE(collection.size(), 5);
        // The artist request still answers 404, yet in this form its row keeps its place.
        QCOMPARE(collection[3].title, u"kugou_fav_artists"_s);
    }

    // A path names the service, the kind of list and the id, with an optional sort at the end. The
    // page is the offset divided by the limit, plus one, so offset 20 with limit 10 asks for page
    // 3.
    void listPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("asked"); // the service path
        QTest::addColumn<QString>("fields"); // JSON of the fields checked
        // With no sort in the path, 3 is sent. The singer id stays text although it is all digits.
        QTest::newRow("artist albums default sort")
            << u"kugou|artist|albums|123"_s << 20 << 0 << u"/singer/albums"_s
            << u"{\"singer_id\":\"123\",\"page\":1,\"size\":20,\"sort\":3}"_s;
        // Sort 0 in the path goes out as 1, while 2 in the next row goes out unchanged.
        QTest::newRow("artist songs sort 0")
            << u"kugou|artist|songs|5|0"_s << 10 << 20 << u"/singer/songs"_s
            << u"{\"singer_id\":\"5\",\"page\":3,\"size\":10,\"sort\":1}"_s;
        QTest::newRow("artist songs sort 2")
            << u"kugou|artist|songs|5|2"_s << 10 << 0 << u"/singer/songs"_s
            << u"{\"singer_id\":\"5\",\"page\":1,\"size\":10,\"sort\":2}"_s;
        // A category id made of digits is sent as a number. One that is not, as in the next row,
        // stays text.
        QTest::newRow("category integer id")
            << u"kugou|category|songs|12"_s << 50 << 0 << u"/category/songs"_s
            << u"{\"category_id\":12,\"page\":1,\"size\":50}"_s;
        QTest::newRow("category text id")
            << u"kugou|category|albums|pop"_s << 50 << 50 << u"/category/albums"_s
            << u"{\"category_id\":\"pop\",\"page\":2,\"size\":50}"_s;
        // Both type lists are sent even though they are empty.
        QTest::newRow("curated")
            << u"kugou|perfection|albums"_s << 30 << 0 << u"/perfection_album/search"_s
            << u"{\"type_ids\":[],\"type_ids_children\":[],\"page\":1,\"size\":30}"_s;
        QTest::newRow("followed playlists")
            << u"kugou|fav|other"_s << 20 << 40 << u"/favorite/other/list"_s
            << u"{\"page\":3,\"size\":20}"_s;
    }
    void listPaths()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QString, asked);
        QFETCH(QString, fields);
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // One answer with a song, an album and a playlist serves all the rows. A path that read
        // the wrong list or more than one would show up in the item count or in the request.
        s.r.answer(asked,
            "{'status':1,'data':{'total':2147483647,'songs':[{'song_id':'1'}],'albums':[{'album_id'"
            ":'2'}],'playlists':[{'playlist_id':'3'}]}}");
        const ContentPage page = *run(s.content.viewAllPage({.path = path}, limit, offset)).value;
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.total, std::optional<int>(2147483647));
        const Json body = s.r.bodiesAt(asked).value(0);
        // Just the fields named in the row are compared, so the common fields of a request need
        // not be listed. A missing field is filled in as null and makes the comparison fail.
        Json picked = Json::object();
        const Json wanted = Json::parse(fields.toStdString());
        for (const auto &[key, value] : wanted.items())
            picked[key] = body.value(key, Json());
        // Comparing as text also keeps the number 12 apart from the text "12".
        QCOMPARE(jt(picked), fields);
    }

    // When the favourites request gives no songs, the default list is read as an ordinary playlist
    // instead.
    void favouriteSongsListFallsBackToThePlaylist()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        const QString favourite
            = QString::fromUtf8("\xe9\xbb\x98\xe8\xae\xa4\xe6\x94\xb6\xe8\x97\x8f");
        s.r.kugou.answer(u"/favorite/self/list"_s, 200,
            QByteArray::fromStdString(Json{{"status", 1},
                {"data",
                    {{"playlists",
                        Json::array(
                            {Json{{"playlist_id", "d0"}, {"playlist_name", favourite.toStdString()},
                                {"playlist_extra_id", 5}}})}}}}
                                          .dump()));
        s.r.answer(u"/favorite/song"_s, "{'status':1,'data':{'songs':[]}}");
        s.r.answer(
            u"/playlist/songs"_s, "{'status':1,'data':{'total':0,'songs':[{'song_id':'x'}]}}");
        const ContentPage page
            = *run(s.content.viewAllPage({.path = u"kugou|fav|song"_s}, 50, 100)).value;
        // The answer's total of 0 does not hide the song that came with it.
        QCOMPARE(page.items.size(), 1);
        // Offset 100 with limit 50 is the third page.
        QCOMPARE(s.r.bodiesAt(u"/favorite/song"_s).value(0).value("page", 0), 3);
        QCOMPARE(s.r.bodiesAt(u"/playlist/songs"_s).value(0).value("begin_idx", 0), 100);
        // Other paths answer empty without a request.
        QCOMPARE(run(s.content.viewAllPage({.path = u"tidal|x"_s}, 50, 0)).value->items.size(), 0);
        // A limit of 0 is the empty page, asked of nobody.
        const int asked = int(s.r.bodiesAt(u"/favorite/song"_s).size());
        const ContentPage none
            = *run(s.content.viewAllPage({.path = u"kugou|fav|song"_s}, 0, 0)).value;
        QVERIFY(none.items.isEmpty());
        // The count was taken just before the call, so an equal count means that no request was
        // made.
        QCOMPARE(int(s.r.bodiesAt(u"/favorite/song"_s).size()), asked);
    }

    void detailPages()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // An entry of this data type is its own one-item list, so the total is 1 even for an
        // offset of 20.
        ContentItem entry{
            .kind = ContentItemKind::track, .id = u"t"_s, .raw = js("{'dataType':'TRACK'}")};
        QCOMPARE(run(s.content.detailItemsPage(entry, 20, 20)).value->total, std::optional<int>(1));
        // The container carries its songs in itself, so its pages need no answer from the service.
        const ContentItem free = KugouDto::freeSongsContainer(
            std::nullopt, u"i"_s, {js("{'song_id':'f1'}"), js("{'song_id':'f2'}")}, u"Free"_s);
        // The limit does not split the container: a limit of 1 still gives both songs. An offset
        // past the end keeps the total of 2.
        QCOMPARE(run(s.content.detailItemsPage(free, 1, 0)).value->items.size(), 2);
        QCOMPARE(run(s.content.detailItemsPage(free, 50, 50)).value->total, std::optional<int>(2));
        // A catalogue playlist pages by hundreds and shows its own songs when the list is empty.
        s.r.answer(u"/playlist/songs"_s, "{'status':1,'data':{'songs':[]}}");
        const ContentItem playlist
            = *KugouDto::playlist(js("{'playlist_id':'p','songs':[{'song_id':'own'}]}"));
        // The playlist's own songs stand in on the first page alone. If later pages used them too,
        // the same songs would come again and paging would not end.
        QCOMPARE(
            run(s.content.detailItemsPage(playlist, 50, 0)).value->items.value(0).id, u"own"_s);
        QCOMPARE(run(s.content.detailItemsPage(playlist, 50, 100)).value->items.size(), 0);
        // This is the second request of the two above, the one for offset 100.
        QCOMPARE(s.r.bodiesAt(u"/playlist/songs"_s).value(1).value("begin_idx", -1), 1);
        // A mix has no song list to ask for, so the page is empty and the number of requests stays
        // the same.
        const ContentItem mix{.kind = ContentItemKind::mix, .id = u"m"_s};
        const qsizetype before = s.r.kugou.requests().size();
        QCOMPARE(run(s.content.detailItemsPage(mix, 50, 0)).value->items.size(), 0);
        QCOMPARE(s.r.kugou.requests().size(), before);
    }

    void favouritesAndOwnership()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // The raw extra id differs from the item id, so the requests show which of the two is
        // used.
        const ContentItem track = ORVIA_UNIT::trackItem("{'song_extra_id':'ex'}", "t1");
        QVERIFY(!run(s.content.setFavorite(track, false)).failed());
        // Removing sends command 2 and the extra id from the raw map.
        const Json removed = s.r.bodiesAt(u"/favorite/oper/song"_s).value(0);
        QCOMPARE(removed.value("song_extra_id", std::string()), std::string("ex"));
        QCOMPARE(removed.value("cmd", 0), 2);
        QVERIFY(!run(s.content.setFavorite(track, true)).failed());
        // Adding sends the item's own id in the same field, although the raw map has an extra id.
        QCOMPARE(
            s.r.bodiesAt(u"/favorite/oper/song"_s).value(1).value("song_extra_id", std::string()),
            std::string("t1"));
        const ContentItem artist{.kind = ContentItemKind::artist, .id = u"a"_s};
        QVERIFY(!run(s.content.setFavorite(artist, true)).failed());
        // Three changes were made and two reports are expected. They may arrive late, so the check
        // polls.
        QTRY_COMPARE(s.r.requestsTo(u"/bi_report/favor"_s), 2);

        const ContentItem free = KugouDto::freeSongsContainer(std::nullopt, {}, {}, {});
        QVERIFY(!s.content.favoriteSupportedFor(free));
        const QString favourite
            = QString::fromUtf8("\xe9\xbb\x98\xe8\xae\xa4\xe6\x94\xb6\xe8\x97\x8f");
        // The name outweighs the flag: the default list is not counted as owned even with
        // isMyPlaylist set, and deleting it is refused with an error key of its own.
        const ContentItem defaultList = *KugouDto::playlist(Json{{"playlist_id", "d"},
            {"playlist_name", favourite.toStdString()}, {"isMyPlaylist", true}});
        QVERIFY(!s.content.isOwnedPlaylist(defaultList));
        QCOMPARE(appErrorKey(run(s.content.deletePlaylist(defaultList)).error),
            u"kugou_default_playlist"_s);
        // An extra id is enough to count as owned, without the flag.
        QVERIFY(s.content.isOwnedPlaylist(
            *KugouDto::playlist(js("{'playlist_id':'x','playlist_extra_id':3}"))));
        QVERIFY(!s.content.relatedAlbum(ORVIA_UNIT::trackItem("{}")));
    }

    void curatedTotals()
    {
        ORVIA_UNIT::ContentRig s;
        QVERIFY(s.r.started);
        // A full page of 50 albums suggests that more may follow, which decides the total below.
        Json albums = Json::array();
        for (int i = 0; i < 50; ++i)
            albums.push_back(Json{{"album_id", std::to_string(i)}});
        s.r.kugou.answer(u"/perfection_album/search"_s, 200,
            QByteArray::fromStdString(
                Json{{"status", 1}, {"data", {{"total", 2147483647}, {"albums", albums}}}}.dump()));
        // The total from the service is not passed on. Two full pages of 50 plus one give 101,
        // just enough for a reader to ask for the next page.
        QCOMPARE(run(s.content.fetchPerfectionAlbums({}, 2)).value->total, qint64(101));
        const Json body = s.r.bodiesAt(u"/perfection_album/search"_s).value(0);
        QCOMPARE(jt(body["type_ids"]), u"[]"_s);
        // This replaces the answer registered above for the same path.
        s.r.answer(u"/perfection_album/search"_s, "{'status':0,'error_code':7}");
        // The error text holds the service's code, and the message missing from the answer is
        // written as null.
        QCOMPARE(errorText(run(s.content.fetchPerfectionAlbums({}, 1))),
            u"kugou perfection search failed: 7 null"_s);
    }
};

ORVIA_TEST(KugouContentTest)

} // namespace orvia::test

#include "kugou_content_test.moc"
