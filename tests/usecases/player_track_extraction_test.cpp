/*
 * Checks the functions that take ids, artists, path, stars, duration and art out of a player's
 * sub-app record, and the decoder that turns the record's text into JSON. Most slots come in
 * pairs: a table of JSON texts with the results expected, and a body that parses the text and
 * hands the extractors a pointer to it, null when the row has no text. Many rows fix the order in
 * which keys are tried, which depends on the play type for ids and artists, and what makes a value
 * count as missing. The last test stands alone and follows the decoder's count through a run of
 * calls.
 */
#include "test_registry.h"
#include "usecases/player_track_extraction.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace track_extraction_test_detail {

// "id:name" entries joined with "|", so a table can state a whole artist list.
QString artistsText(const QList<PlaybackArtist> &artists)
{
    // Keeps order and gaps visible: two artists read 3:A|4:B, one without an id reads :Answer, and
    // an empty list gives empty text.
    QStringList entries;
    for (const PlaybackArtist &artist : artists)
        entries.append(artist.id + u':' + artist.name);
    return entries.join(u'|');
}

// Empty text stands for no record. Text that fails to parse gives an empty result as well, so a
// test that must tell the two apart has to look at the text too.
std::optional<Json> record(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return parseJson(text);
}

// The result points into the optional passed in, so that has to be a variable which outlives the
// pointer, not a temporary.
const Json *pointer(const std::optional<Json> &value)
{
    return value ? &*value : nullptr;
}

} // namespace track_extraction_test_detail

namespace detail = track_extraction_test_detail;
using namespace player_extraction;

class PlayerTrackExtractionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identitiesPerSource_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("answerArtist");
        QTest::addColumn<QString>("trackId");
        QTest::addColumn<std::optional<QString>>("albumId");
        QTest::addColumn<QString>("artists");

        // The album id is an optional, as none is expected to be nullopt, while a missing track id
        // is expected to be empty text.
        const auto row = [](const char *name, const char *playType, const char *subApp,
                             const char *answerArtist, const char *trackId,
                             std::optional<QString> albumId, const char *artists) {
            // The name goes in through %s, so a percent sign in it is not taken for a format.
            QTest::addRow("%s", name)
                << QString::fromUtf8(playType) << QString::fromUtf8(subApp)
                << QString::fromUtf8(answerArtist) << QString::fromUtf8(trackId) << albumId
                << QString::fromUtf8(artists);
        };
        const std::optional<QString> none;

        // Track id 0 is a real id here and goes before mv_id 7. Artist 1 keeps the first name, IU,
        // and the entry without an id is dropped.
        row("bugs track id 0 still counts, repeats merged", "BUGS",
            R"({"track_id":0,"mv_id":7,"album":{"album_id":55},
                "artists":[{"artist_id":1,"artist_nm":"IU"},{"artist_id":1,"artist_nm":"again"},
                           {"artist_nm":"no id"}]})",
            "", "0", u"55"_s, "1:IU");
        // With no track_id the mv_id serves, and with no artists list the single artist object
        // does.
        row("bugs video with a single artist", "BUGS_MV",
            R"({"mv_id":"m7","artist":{"artist_id":"9","artist_nm":"Solo"}})", "", "m7", none,
            "9:Solo");
        // The record gives ar1 no name, so X from the answer fills in.
        row("apple music lone artist takes the answer's name", "APPLE_MUSIC",
            R"({"id":"am1","relationships":{"albums":{"data":[{"id":"al1"}]},
                                            "artists":{"data":[{"id":"ar1"}]}}})",
            "X", "am1", u"al1"_s, "ar1:X");
        // A name in the attributes is used trimmed, and B comes from the element itself. The entry
        // without an id is dropped, and X is not needed.
        row("apple music names from attributes or the element", "APPLE_MUSIC",
            R"({"id":"am2","relationships":{"artists":{"data":[
                {"id":"a","attributes":{"name":" A "}},{"id":"b","name":"B"},{"name":"c"}]}}})",
            "X", "am2", none, "a:A|b:B");
        // The track id and artists sit inside item, but the album sits beside it.
        row("tidal from the item", "TIDAL",
            R"({"item":{"id":99,"artists":[{"id":5,"name":"Miles"}]},"album":{"id":12}})", "", "99",
            u"12"_s, "5:Miles");
        row("tidal video with a single artist", "TIDAL_VIDEO",
            R"({"id":3,"artist":{"id":8,"name":"V"}})", "", "3", none, "8:V");
        row("play type upper-cased", "tidal", R"({"id":1})", "", "1", none, "");
        // The leading blank keeps this from being read as TIDAL, so the id 5 inside item is not
        // found, though the lower-case row above finds its id.
        row("play type not trimmed", " TIDAL", R"({"item":{"id":5}})", "", "", none, "");
        // The album's artists go before the performer: 4:Q and not 6:P. The next row, without
        // them, falls back to the performer.
        row("qobuz album artists", "QOBUZ",
            R"({"id":123,"album":{"id":"q-al","artists":[{"id":4,"name":"Q"}]},
                "performer":{"id":6,"name":"P"}})",
            "", "123", u"q-al"_s, "4:Q");
        row("qobuz performer last", "QOBUZ", R"({"id":1,"performer":{"id":6,"name":"P"}})", "", "1",
            none, "6:P");
        // An empty id counts as missing: song_id gives way to resource_id r1, and the outer
        // album_id to the album's own ka.
        row("kugou singers, empty ids fall through", "KUGOU",
            R"({"song_id":"","resource_id":"r1","album_id":"","album":{"album_id":"ka"},
                "singers":[{"singer_id":11,"singer_name":"S1"},{"singer_id":12,"singer_name":"S2"}]})",
            "", "r1", u"ka"_s, "11:S1|12:S2");
        row("kugou singer without a name", "KUGOU", R"({"singer_id":"77"})", "K", "", none, "77:K");
        // The id is an object here, with the video id one level further down, and the channel
        // title is trimmed.
        row("video site: id object and snippet channel", "YOUTUBE",
            R"({"data":{"id":{"videoId":"v1"},"snippet":{"channelId":"UCa","channelTitle":" Chan "}}})",
            "", "v1", none, "UCa:Chan");
        // No channel id is given as such; UC1 is the part of the address that follows /channel/.
        row("video service: channel from the uploader address", "ZIRUZIRUZ",
            "{\"videoId\":\"z1\",\"uploaderUrl\":\"https://www.youtube.com/channel/UC1/videos\","
            "                \"uploaderName\":\"Up\"}",
            "", "z1", none, "UC1:Up");
        // The data value is JSON written as text and has to be parsed once more to reach UCt. The
        // handle @h is passed over, and ck serves as the track id because there is no video id.
        row("video service: data as text, a handle is no channel id", "ZIRUZIRUZ",
            "{\"data\":\"{\\\"snippet\\\":{\\\"channelId\\\":\\\"UCt\\\"}}\",\"channelId\":\"@h\","
            "                \"channelName\":\"N\",\"clientKey\":\"ck\"}",
            "", "ck", none, "UCt:N");
        // The handle is refused, yet the artist is kept with an empty id and the answer's name,
        // trimmed.
        row("video service: a name without a channel id", "ZIRUZIRUZ",
            R"({"videoId":"z2","channelId":"@handle"})", " Answer ", "z2", none, ":Answer");
        // Two ids and two names are paired by place, 3 with A and 4 with B. An album_key of "0"
        // counts as none, so the album's own id A1 is taken.
        row("library: ids split the joined name", "MUSIC",
            R"({"mMusicSongInfo":{"idx":42,"album_key":"0","artistIds":[3,4],"artist":"A, B"},
                "album":{"id":"A1"}})",
            "", "42", u"A1"_s, "3:A|4:B");
        // With a single id the name is not split, so the comma stays part of it.
        row("library: one id takes the whole joined name", "MUSIC",
            "{\"mMusicSongInfo\":{\"#idx\":42,\"#abi\":\"77\",\"artistIds\":[\"3\"],\"artist\":\"A,"
            " B\"}}",
            "", "42", u"77"_s, "3:A, B");
        // Id 8 finds its name in the artists list. Id 9 has none there, so its place in the
        // answer's "Eight, Nine" gives Nine. The entry with id "0" is left out.
        row("library: names by id, parts from the answer", "MUSIC",
            "{\"#idx\":\"5\",\"#atl\":[\"8\",\"9\"],\"artists\":[{\"#ari\":\"8\",\"#art\":\" Eight "
            "\"},{\"id\":\"0\"}]}",
            "Eight, Nine", "5", none, "8:Eight|9:Nine");
        // The text "null" counts as no id, so the next key gives 21, and the name comes from the
        // answer.
        row("library: single ids when no list has any", "MUSIC",
            "{\"mMusicSongInfo\":{\"artist_id\":\"null\",\"#ari\":\"21\"}}", "Solo", "", none,
            "21:Solo");
        // The record has an #abi, but a local video is expected to have no album.
        row("local video", "VIDEO",
            "{\"mDirectFileInfo\":{\"id\":\"f1\",\"path\":\"/mnt/usb/clip.mp4\"},\"#abi\":\"x\"}",
            "", "f1", none, "");
        // A play type without rules of its own still gets its ids from general keys such as
        // clientKey.
        row("any other source", "SPOTIFY",
            R"({"clientKey":"ck","mMusicSongInfo":{"album_key":"ak"},"artist":{"id":"s","name":"Sp"}})",
            "", "ck", u"ak"_s, "s:Sp");
        // Without a record the answer's artist name A is not enough to make an entry.
        row("no record at all", "TIDAL", "", "A", "", none, "");
    }

    void identitiesPerSource()
    {
        QFETCH(QString, playType);
        QFETCH(QString, subApp);
        QFETCH(QString, answerArtist);
        QFETCH(QString, trackId);
        QFETCH(std::optional<QString>, albumId);
        QFETCH(QString, artists);

        const std::optional<Json> parsed = detail::record(subApp);
        // Without this check a typo in a row's JSON would pass for a missing record, and a row
        // that expects nothing could succeed for the wrong reason.
        QVERIFY(subApp.isEmpty() || parsed);
        const Json *object = detail::pointer(parsed);
        QCOMPARE(extractTrackId(object, playType), trackId);
        QCOMPARE(extractAlbumId(object, playType), albumId);
        QCOMPARE(detail::artistsText(extractArtists(object, playType, answerArtist)), artists);
    }

    void path_data()
    {
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("answerPath");
        QTest::addColumn<QString>("expected");

        QTest::addRow("the answer's path wins")
            << QString::fromUtf8(R"({"path":"/sub"})") << u"/answer"_s << u"/answer"_s;
        // The first key found decides even when it is empty, so /x is not returned. The id rules
        // for KUGOU do the opposite and go on to the next key.
        QTest::addRow("an empty first key does not fall to the next")
            << QString::fromUtf8("{\"#pat\":\"\",\"path\":\"/x\"}") << QString() << QString();
        QTest::addRow("play address") << QString::fromUtf8("{\"playUrl\":\"http://s/p.flac\"}")
                                      << QString() << u"http://s/p.flac"_s;
        QTest::addRow("library record")
            << QString::fromUtf8(R"({"mMusicSongInfo":{"data":"/music/a.flac"}})") << QString()
            << u"/music/a.flac"_s;
        // The leading blank stays, as a file name is not trimmed the way artist names are.
        QTest::addRow("direct file name")
            << QString::fromUtf8(R"({"mDirectFileInfo":{"name":" clip.mp4"}})") << QString()
            << u" clip.mp4"_s;
        QTest::addRow("no record") << QString() << QString() << QString();
    }

    void path()
    {
        QFETCH(QString, subApp);
        QFETCH(QString, answerPath);
        QFETCH(QString, expected);
        const std::optional<Json> parsed = detail::record(subApp);
        QCOMPARE(extractPath(detail::pointer(parsed), answerPath), expected);
    }

    void favouriteAndStars_data()
    {
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<std::optional<QString>>("favCnt");
        QTest::addColumn<std::optional<bool>>("isFavorite");
        QTest::addColumn<std::optional<bool>>("favorite");
        QTest::addColumn<int>("star");

        const std::optional<QString> noCount;
        const std::optional<bool> unknown;
        // Stars run from 0 to 3: the count 7 is lowered to 3, and the record's -1 further down is
        // raised to 0.
        QTest::addRow("count above the scale")
            << QString() << std::optional(u"7"_s) << unknown << unknown << 3;
        QTest::addRow("count with blanks")
            << QString() << std::optional(u" 2 "_s) << unknown << unknown << 2;
        QTest::addRow("record star below the scale")
            << QString::fromUtf8(R"({"star":-1})") << noCount << unknown << unknown << 0;
        // Neither "n/a", "x" nor true can be read as a count, so #fav decides, and 2.9 is cut to
        // 2. The number 1 reads as a favourite.
        QTest::addRow("unreadable keys are skipped, numbers truncated")
            << QString::fromUtf8("{\"favCnt\":\"x\",\"star\":true,\"#fav\":2.9,\"favorite\":1}")
            << std::optional(u"n/a"_s) << unknown << std::optional(true) << 2;
        // The text "1" reads as not a favourite, unlike the number 1 in the row above, while the
        // count is accepted as text.
        QTest::addRow("from the item")
            << QString::fromUtf8("{\"item\":{\"#fav\":\"2\"},\"favorite\":\"1\"}") << noCount
            << unknown << std::optional(false) << 2;
        // Being a favourite is worth one star when no count says otherwise.
        QTest::addRow("a favourite without a count")
            << QString::fromUtf8(R"({"favorite":true})") << noCount << std::optional(true)
            << std::optional(true) << 1;
        // The answer's flag gives 0 stars, but the favourite itself stays unknown, as it is read
        // from the record alone.
        QTest::addRow("nothing known")
            << QString() << noCount << std::optional(false) << unknown << 0;
    }

    void favouriteAndStars()
    {
        QFETCH(QString, subApp);
        QFETCH(std::optional<QString>, favCnt);
        QFETCH(std::optional<bool>, isFavorite);
        QFETCH(std::optional<bool>, favorite);
        QFETCH(int, star);
        const std::optional<Json> parsed = detail::record(subApp);
        QCOMPARE(extractFavorite(detail::pointer(parsed)), favorite);
        QCOMPARE(extractFavoriteStar(detail::pointer(parsed), favCnt, isFavorite), star);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<int>("seconds");

        const auto row = [](const char *name, const char *subApp, int seconds) {
            QTest::addRow("%s", name) << QString::fromUtf8(subApp) << seconds;
        };
        // The size of the number decides its unit, not the key: 240 is seconds, 240000
        // milliseconds and 240000000 microseconds, even under durationMs, and all three give 240.
        row("seconds", "{\"#len\":240}", 240);
        row("milliseconds as text", R"({"duration":" 240000 "})", 240);
        row("microseconds", R"({"durationMs":240000000})", 240);
        // 9999 is still seconds, while 12000 in the next row is already milliseconds and gives 12.
        row("a long track in seconds", R"({"len":9999})", 9999);
        row("ten thousands are milliseconds",
            "{\"#len\":\"abc\",\"mMusicSongInfo\":{\"duration\":12000}}", 12);
        // Zero counts as no duration, so the search goes on to the item, where "185.9" is cut to
        // 185.
        row("unusable values fall through to the item",
            "{\"#len\":0,\"item\":{\"duration\":\"185.9\"}}", 185);
        // Cutting 0.4 to whole seconds leaves 0, the same result as for a record without a
        // duration.
        row("under a second counts as none", "{\"#len\":0.4}", 0);
        row("nothing", R"({"title":"x"})", 0);
    }

    void durations()
    {
        QFETCH(QString, subApp);
        QFETCH(int, seconds);
        const std::optional<Json> parsed = detail::record(subApp);
        QCOMPARE(durationSecFromSubApp(detail::pointer(parsed)), seconds);
    }

    void art_data()
    {
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<std::optional<QString>>("art");

        const std::optional<QString> none;
        // The bare path is joined to the trimmed address on port 8080.
        QTest::addRow("streamer path on the second web server")
            << QString::fromUtf8(R"({"mDirectFileInfo":{"thumbnail":"/thumbs/a.jpg"}})")
            << u" 192.168.0.5 "_s << std::optional(u"http://192.168.0.5:8080/thumbs/a.jpg"_s);
        // A bare path leads nowhere without a host, so there is no art rather than half an
        // address.
        QTest::addRow("streamer path without an address")
            << QString::fromUtf8(R"({"mDirectFileInfo":{"thumbnail":"/thumbs/a.jpg"}})")
            << QString() << none;
        QTest::addRow("direct web address")
            << QString::fromUtf8("{\"mDirectFileInfo\":{\"thumbnail\":\"https://x/a.jpg\"}}")
            << QString() << std::optional(u"https://x/a.jpg"_s);
        // The small image goes before the thumbnail.
        QTest::addRow("album image")
            << QString::fromUtf8(R"({"album":{"image":{"small":"s.jpg","thumbnail":"t.jpg"}}})")
            << QString() << std::optional(u"s.jpg"_s);
        // This art is served on port 8000, and 77 becomes the last part of the path.
        QTest::addRow("library album art")
            << QString::fromUtf8(R"({"mMusicSongInfo":{"album_art":"77"}})") << u"192.168.0.5"_s
            << std::optional(u"http://192.168.0.5:8000/v1/albumarts/77"_s);
        // The brackets keep the colons of the address apart from the one before the port, and the
        // zone after % is dropped.
        QTest::addRow("an IPv6 streamer is bracketed")
            << QString::fromUtf8(R"({"mDirectFileInfo":{"thumbnail":"/t.jpg"}})")
            << u"fe80::1%eth0"_s << std::optional(u"http://[fe80::1]:8080/t.jpg"_s);
    }

    void art()
    {
        QFETCH(QString, subApp);
        QFETCH(QString, ip);
        QFETCH(std::optional<QString>, art);
        const std::optional<Json> parsed = detail::record(subApp);
        QCOMPARE(extractArtFromSubApp(detail::pointer(parsed), ip), art);
    }

    void cacheBust_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("expected");

        // The key is title and artist joined by a bar and encoded, so "T|A B" becomes T%7CA+B. It
        // is added with & because the address already has a query.
        QTest::addRow("spotify elsewhere, query kept")
            << u"SPOTIFY"_s << u"https://cdn.example/a.jpg?x=1"_s << u"T"_s << u"A B"_s
            << u"https://cdn.example/a.jpg?x=1&_t=T%7CA+B"_s;
        QTest::addRow("spotify's own image host")
            << u"SPOTIFY_CONNECT"_s << u"https://i.scdn.co/image/ab"_s << u"T"_s << QString()
            << u"https://i.scdn.co/image/ab"_s;
        // Without an artist the key is the title alone, and with no query yet it is added after a
        // question mark.
        QTest::addRow("libre on the second web server")
            << u"LIBRE"_s << u"http://192.168.0.5:8080/cover.jpg"_s << u"T"_s << QString()
            << u"http://192.168.0.5:8080/cover.jpg?_t=T"_s;
        // The same streamer without port 8080 is left alone.
        QTest::addRow("libre from the web")
            << u"LIBRE"_s << u"http://192.168.0.5/cover.jpg"_s << u"T"_s << QString()
            << u"http://192.168.0.5/cover.jpg"_s;
        // An address that already has a _t keeps it, even though the title T would give another
        // key.
        QTest::addRow("already busted")
            << u"SPOTIFY"_s << u"https://cdn.example/a.jpg?_t=old"_s << u"T"_s << QString()
            << u"https://cdn.example/a.jpg?_t=old"_s;
        // Lower case does not match here, whereas the id extractors upper-case the play type
        // first.
        QTest::addRow("play type compared exactly")
            << u"spotify"_s << u"https://cdn.example/a.jpg"_s << u"T"_s << QString()
            << u"https://cdn.example/a.jpg"_s;
        QTest::addRow("no key") << u"SPOTIFY"_s << u"https://cdn.example/a.jpg"_s << QString()
                                << QString() << u"https://cdn.example/a.jpg"_s;
        QTest::addRow("other sources") << u"MUSIC"_s << u"http://x:8080/a.jpg"_s << u"T"_s
                                       << QString() << u"http://x:8080/a.jpg"_s;
    }

    void cacheBust()
    {
        QFETCH(QString, playType);
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, expected);
        QCOMPARE(withLocalThumbnailCacheBust(url, QString(), artist, playType, title),
            std::optional(expected));
        // The key never makes an address by itself, so a missing one stays missing for each row's
        // play type, title and artist.
        QCOMPARE(withLocalThumbnailCacheBust(std::nullopt, QString(), artist, playType, title),
            std::nullopt);
    }

    void subAppDecodingAndItsCache()
    {
        QCOMPARE(decodeSubAppText(QString::fromUtf8(R"({"a":1})"))->at("a").get<int>(), 1);
        // A JSON string that itself holds JSON: the first parse gives the text {"a":2}, the second
        // gives the object.
        const QString twice = QString::fromUtf8("\"{\\\"a\\\":2}\"");
        QCOMPARE(decodeSubAppText(twice)->at("a").get<int>(), 2);
        // Valid JSON is not enough; an array gives no record, and neither does a string of blanks.
        QVERIFY(!decodeSubAppText(u"[1]"_s));
        QVERIFY(!decodeSubAppText(QString::fromUtf8(R"("  ")")));
        QVERIFY(!decodeSubAppText(u"not json"_s));

        SubAppDecoder decoder;
        QVERIFY(decoder.decode(twice));
        QVERIFY(decoder.decode(twice));
        // The second call with the same text is answered from the first, without another decode.
        QCOMPARE(decoder.decodedCount(), 1);
        QVERIFY(!decoder.decode(u"bad"_s));
        QVERIFY(!decoder.decode(u"bad"_s));
        // A failure is remembered as well: two calls with the same bad text add one decode, from 1
        // to 2.
        QCOMPARE(decoder.decodedCount(), 2);
        QVERIFY(!decoder.decode(QString()));
        QVERIFY(decoder.decode(twice));
        // The empty text gives no record, and together the last two calls add a single decode,
        // from 2 to 3.
        QCOMPARE(decoder.decodedCount(), 3);
    }
};

} // namespace orvia::test

using orvia::test::PlayerTrackExtractionTest;
ORVIA_TEST(PlayerTrackExtractionTest)
#include "player_track_extraction_test.moc"
