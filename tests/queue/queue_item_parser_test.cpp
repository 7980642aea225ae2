/*
 * Feeds small queue files to QueueItemParser::parseFile and compares the items that come back with
 * the values expected from them. Most cases are one entry in single quotes, which sq turns into
 * JSON and parseOne wraps in a list; the others hand over a whole file's text. Each test reads its
 * rows from the slot of the same name ending in _data, and the expected addresses depend on the
 * device address passed along with the entry. The last test calls the Tidal address builder
 * directly, without the parser.
 */
#include "data/dtos/queue_artwork.h"
#include "data/dtos/queue_item_parser.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using streamer_test_support::sq;

namespace {
namespace ORVIA_UNIT {
// The expected addresses below spell this host out, so a change here has to be made in them too.
const QString Device = u"192.168.0.20"_s;

// Parses a single entry. The brackets make it a list of one, since parseFile refuses a bare
// object.
QueueItem parseOne(const QByteArray &entry, const QString &device = Device)
{
    const QList<QueueItem> items
        = QueueItemParser::parseFile(u'[' + QString::fromUtf8(entry) + u']', device);
    // value(0) gives a default item when the list is empty, where items[0] would be out of range.
    // An entry the parser skipped therefore shows up as empty fields in the comparisons.
    return items.value(0);
}
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QueueItemParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One entry of each form the streamer writes, read field by field.
    void readsEveryEntryForm_data()
    {
        // Every row below must stream its values in this order and with exactly these types, and
        // the names must match the QFETCH calls in the test. That is why texts are written as
        // QString literals and missing ones as QString().
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<int>("durationSec");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<bool>("isExplicit");
        QTest::addColumn<QString>("trackId");

        // The record is text inside the entry, so its quotes are escaped once more. #len is in
        // milliseconds here, 245000 giving 245 s, and the base64 key ends up as hex in the address
        // with its first two digits repeated as the folder: ab/abcd.
        QTest::addRow("library, compact keys")
            << sq("{'PLAY_TAG':'MUSIC','addTime':3,'track':'{\\'#tit\\':\\'So What\\',"
                  "\\'#art\\':\\'Miles Davis\\',\\'#abi\\':\\'AavN\\',\\'#len\\':245000,"
                  "\\'#idx\\':77}'}")
            << u"So What"_s << u"Miles Davis"_s
            << u"http://192.168.0.20:8000/v1/albumarts/ab/abcd/0"_s << 245 << QString() << false
            << u"77"_s;
        // This record's art key is already a path and goes into the address as it stands. Its
        // duration is small enough to be taken as seconds, and idx becomes the track key.
        QTest::addRow("library song record")
            << sq("{'PLAY_TAG':'MUSIC','track':{'mMusicSongInfo':{'title':'Blue in Green',"
                  "'artist':'Miles Davis','album_art':'3f/cover.jpg','duration':337,'idx':'12',"
                  "'data':'/storage/usb/x.flac'}}}")
            << u"Blue in Green"_s << u"Miles Davis"_s
            << u"http://192.168.0.20:8000/v1/albumarts/3f/cover.jpg"_s << 337 << QString() << false
            << u"12"_s;
        // An artist may be an object with a name or a plain text; the third one has no name and is
        // left out without a stray comma. The version is added to the title in brackets, the
        // dashes of the cover become slashes, and the numeric id is compared as text.
        QTest::addRow("tidal") << sq(
            "{'PLAY_TAG':'TIDAL','track':{'id':1234,'title':'Hey Jude','version':'Remastered',"
            "'artists':[{'name':'The Beatles'},'Paul',{'x':1}],'album':{'cover':'ab-cd-ef'},"
            "'duration':431,'audioQuality':'HI_RES','explicit':'TRUE'}}")
                               << u"Hey Jude ( Remastered )"_s << u"The Beatles, Paul"_s
                               << u"https://resources.tidal.com/images/ab/cd/ef/320x320.jpg"_s
                               << 431 << u"Hi-Res"_s << true << u"1234"_s;
        // PT3M20.5S is 3 * 60 + 20.5 = 200.5 s and is expected as 200: the fraction is dropped.
        QTest::addRow("qobuz, ISO duration with fractional seconds")
            << sq("{'PLAY_TAG':'QOBUZ','track':{'id':'555','title':'Kind of Blue',"
                  "'performer':{'name':'Miles Davis'},'maximum_sampling_rate':96,"
                  "'duration':'PT3M20.5S','album':{'image':{'large':'https://static.qobuz.com/"
                  "a.jpg'}}}}")
            << u"Kind of Blue"_s << u"Miles Davis"_s << u"https://static.qobuz.com/a.jpg"_s << 200
            << u"96 kHz"_s << false << u"555"_s;
        // Without a title the last part of the path stands in, extension included. The thumbnail
        // is relative to the device and goes to port 8080, not to 8000 where album art is served.
        // There is no id, so the key is empty.
        QTest::addRow("usb file") << sq("{'PLAY_TAG':'MUSIC','track':{'mDirectFileInfo':{'path':'/"
                                        "storage/USB1/Music/Track 01.flac',"
                                        "'thumbnail':'/thumb/usb1.jpg','duration':205000}}}")
                                  << u"Track 01.flac"_s << QString()
                                  << u"http://192.168.0.20:8080/thumb/usb1.jpg"_s << 205
                                  << QString() << false << QString();
        QTest::addRow("video file") << sq(
            "{'PLAY_TAG':'VIDEO','track':{'isFile':true,'name':'Holiday.mp4',"
            "'path':'/storage/emulated/0/Movies/Holiday.mp4','thumbnail':'/thumbs/holiday.jpg',"
            "'duration':125000}}") << u"Holiday.mp4"_s
                                    << QString() << u"http://192.168.0.20:8080/thumbs/holiday.jpg"_s
                                    << 125 << QString() << false << QString();
        // The attributes win over a title at the top of the record. The {w} and {h} slots are both
        // filled with 300, and the explicit flag comes from the text of contentRating.
        QTest::addRow("apple music") << sq(
            "{'PLAY_TAG':'APPLE_MUSIC','track':{'id':'1440','attributes':{'name':'Song',"
            "'artistName':'Artist','artwork':{'url':'https://is1.mzstatic.com/{w}x{h}bb.jpg'},"
            "'durationInMillis':215000,'contentRating':'explicit'},'title':'ignored'}}")
                                     << u"Song"_s << u"Artist"_s
                                     << u"https://is1.mzstatic.com/300x300bb.jpg"_s << 215
                                     << QString() << true << u"1440"_s;
        QTest::addRow("performer object inside data")
            << sq("{'PLAY_TAG':'BUGS','track':{'data':{'title':'T','performer':{'name':'P'}}}}")
            << u"T"_s << u"P"_s << QString() << 0 << QString() << false << QString();
        // An artist that is an object without a name yields no text, so the search must go on to
        // artistName outside data instead of printing the object.
        QTest::addRow("artist objects under data are not shown as JSON")
            << sq("{'PLAY_TAG':'BUGS','track':{'data':{'title':'T','artist':{'id':3}},'artistName':"
                  "'Shown'}}")
            << u"T"_s << u"Shown"_s << QString() << 0 << QString() << false << QString();
    }
    void readsEveryEntryForm()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, imageUrl);
        QFETCH(int, durationSec);
        QFETCH(QString, quality);
        QFETCH(bool, isExplicit);
        QFETCH(QString, trackId);
        const QueueItem item = parseOne(entry);
        QCOMPARE(item.title(), title);
        QCOMPARE(item.artist(), artist);
        QCOMPARE(item.imageUrl(), imageUrl);
        QCOMPARE(item.durationSec(), durationSec);
        QCOMPARE(item.quality(), quality);
        QCOMPARE(item.isExplicit(), isExplicit);
        // trackKey is optional; value_or lets the rows write a missing key as an empty text.
        QCOMPARE(item.trackKey().value_or(QString()), trackId);
    }

    // The sampling rate's label, however large the number: 1e103 was cast to an integer as
    // it stood (undefined, "-9223372036854775808 kHz" in a release build).
    void samplingRatesOfAnySize_data()
    {
        // The rate is pasted into the entry as raw JSON, so a row can hold a number or, with its
        // own single quotes, a text.
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<QString>("quality");
        QTest::addRow("96") << "96"_ba << u"96 kHz"_s;
        // A fraction is kept, while the whole number above is printed without a decimal point.
        QTest::addRow("44.1") << "44.1"_ba << u"44.1 kHz"_s;
        QTest::addRow("1e103") << "1e103"_ba << u"1e+103 kHz"_s;
        QTest::addRow("-1e103") << "-1e103"_ba << u"-1e+103 kHz"_s;
        QTest::addRow("as a text, 1e103") << "'1e103'"_ba << u"1e+103 kHz"_s;
    }

    void samplingRatesOfAnySize()
    {
        QFETCH(QByteArray, rate);
        QFETCH(QString, quality);
        // The rate goes in before sq runs, so that the single quotes of the text row are converted
        // along with the others.
        const QByteArray entry
            = "{'PLAY_TAG':'QOBUZ','track':{'id':'5','title':'T','maximum_sampling_rate':" + rate
            + "}}";
        const QueueItem item = parseOne(sq(entry.constData()));
        QCOMPARE(item.quality(), quality);
    }

    // The time an entry was added, however large the number: past 2^63 it wrapped to a
    // negative time.
    void addTimesOfAnySize_data()
    {
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<qint64>("addTime");
        QTest::addRow("a time") << "1700000000"_ba << qint64(1'700'000'000);
        // The largest unsigned 64-bit number. Converted to qint64 as it stands it would be -1; the
        // parser has to stop at the largest qint64 instead.
        QTest::addRow("2^64 - 1") << "18446744073709551615"_ba
                                  << std::numeric_limits<qint64>::max();
        QTest::addRow("1e103") << "1e103"_ba << std::numeric_limits<qint64>::max();
        // Numbers too low for qint64 stop at its smallest value, so the sign survives.
        QTest::addRow("-1e103") << "-1e103"_ba << std::numeric_limits<qint64>::min();
        QTest::addRow("as a text") << "'17'"_ba << qint64(17);
    }

    void addTimesOfAnySize()
    {
        QFETCH(QByteArray, time);
        QFETCH(qint64, addTime);
        const QByteArray entry
            = "{'PLAY_TAG':'QOBUZ','addTime':" + time + ",'track':{'id':'5','title':'T'}}";
        QCOMPARE(parseOne(sq(entry.constData())).addTime(), addTime);
    }

    void readsFileTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // Blank text and a text starting with error, in any case shown here, count as an empty
        // queue and do not throw, unlike the broken JSON in refusesWhatIsNoList.
        QTest::addRow("white space only") << u" \n\t "_s << 0;
        QTest::addRow("error in lower case") << u"error: no queue"_s << 0;
        // The number and the text are dropped without failing the file. The object counts as an
        // item even though it has no track.
        QTest::addRow("non-objects skipped") << u"[1, \"a\", {\"PLAY_TAG\":\"MUSIC\"}]"_s << 1;
        QTest::addRow("empty list") << u"[]"_s << 0;
    }
    void readsFileTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(QueueItemParser::parseFile(text, Device).size(), count);
    }

    void refusesWhatIsNoList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addRow("object") << u"{\"a\":1}"_s << u"queue file is not a list"_s;
        QTest::addRow("not JSON") << u"[{"_s << u"queue file is not valid JSON"_s;
    }
    void refusesWhatIsNoList()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            (void)QueueItemParser::parseFile(text, Device);
            // Reached only when parseFile returns normally; without it a parser that accepts the
            // text would pass the test.
            QFAIL("no error");
        } catch (const QueueFileFormatError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    // A record that came as text has to come back unchanged, spaces included, while one that came
    // as an object is written out compactly: {"id" : 2} becomes {"id":2}. Text that is not JSON is
    // kept too, and just leaves the title empty.
    void keepsTheTrackTextForPlayingIt()
    {
        const QString text
            = u"[{\"track\":\"{ \\\"id\\\" : 1 }\",\"addTime\":\"17\"},{\"track\":{\"id\" : 2}},{\"track\":\"not json\"}]"_s;
        const QList<QueueItem> items = QueueItemParser::parseFile(text, Device);
        // QCOMPARE leaves the test on a mismatch, which keeps the indexes below in range.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].trackJson(), u"{ \"id\" : 1 }"_s);
        QCOMPARE(items[0].addTime(), 17);
        QCOMPARE(items[0].playTag(), QString());
        QCOMPARE(items[0].trackKey(), u"1"_s);
        QCOMPARE(items[1].trackJson(), u"{\"id\":2}"_s);
        QCOMPARE(items[2].trackJson(), u"not json"_s);
        QCOMPARE(items[2].title(), QString());
    }

    void readsDurations_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("seconds");
        // The unit is told from the size of the number. For #len the limit is 1000: 1000 is read
        // as milliseconds and gives 1 s, while 999 is still 999 s.
        QTest::addRow("library #len 1000 ms")
            << sq("{'PLAY_TAG':'MUSIC','track':{'#len':1000}}") << 1;
        QTest::addRow("library #len 999 s")
            << sq("{'PLAY_TAG':'MUSIC','track':{'#len':999}}") << 999;
        // The Tidal duration has a higher limit: 9999 stays seconds, and 10000 is divided by 1000
        // to give 10.
        QTest::addRow("tidal 9999 s")
            << sq("{'PLAY_TAG':'TIDAL','track':{'duration':9999}}") << 9999;
        QTest::addRow("tidal 10000 ms")
            << sq("{'PLAY_TAG':'TIDAL','track':{'duration':10000}}") << 10;
        // 1 * 3600 + 2 * 60 + 3 = 3723, the same as the clock form 1:02:03 below.
        QTest::addRow("ISO hours") << sq("{'track':{'duration':'PT1H2M3S'}}") << 3723;
        QTest::addRow("ISO fractional seconds") << sq("{'track':{'duration':'PT3M20.5S'}}") << 200;
        QTest::addRow("clock minutes") << sq("{'track':{'duration':'3:25'}}") << 205;
        QTest::addRow("clock hours") << sq("{'track':{'playTime':'1:02:03'}}") << 3723;
        QTest::addRow("kugou") << sq("{'PLAY_TAG':'KUGOU','track':{'duration':'215000'}}") << 215;
        QTest::addRow("none") << sq("{'track':{'title':'x'}}") << 0;
    }
    void readsDurations()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, seconds);
        QCOMPARE(parseOne(entry).durationSec(), seconds);
    }

    void readsTheExplicitFlag_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("flag");
        QTest::addRow("text TRUE") << sq("{'track':{'explicit':'TRUE'}}") << true;
        QTest::addRow("track definitions 1")
            << sq("{'track':{'trackDefinitions':{'isExplicit':1}}}") << true;
        QTest::addRow("data attributes")
            << sq("{'track':{'data':{'attributes':{'explicit':true}}}}") << true;
        // A text being present is not enough to set the flag; it has to say true.
        QTest::addRow("text no") << sq("{'track':{'explicit':'no'}}") << false;
    }
    void readsTheExplicitFlag()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, flag);
        QCOMPARE(parseOne(entry).isExplicit(), flag);
    }

    void buildsArtworkAddresses_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("imageUrl");
        // On the streamer a loopback host means the streamer itself, which this computer could not
        // reach under that name. The host becomes the device, and the art path picks port 8000
        // over the 8080 given.
        QTest::addRow("loopback art moves to the device's art port")
            << sq("{'track':{'thumbnailUrl':'http://127.0.0.1:8080/v2/art/7.jpg'}}") << Device
            << u"http://192.168.0.20:8000/v2/art/7.jpg"_s;
        QTest::addRow("loopback web port outside the art paths keeps its port")
            << sq("{'track':{'thumbnailUrl':'http://localhost:8080/img/7.jpg?s=1'}}") << Device
            << u"http://192.168.0.20:8080/img/7.jpg?s=1"_s;
        QTest::addRow("outside host outside the art paths stays")
            << sq("{'track':{'thumbnailUrl':'http://cdn.example.com:8080/img/7.jpg'}}") << Device
            << u"http://cdn.example.com:8080/img/7.jpg"_s;
        // The path decides here, not the host: /art/ is enough to move the address to the device,
        // whereas the outside host above is kept because its path is /img/.
        QTest::addRow("outside host with an art path moves")
            << sq("{'track':{'thumbnailUrl':'http://10.9.9.9/art/7.jpg'}}") << Device
            << u"http://192.168.0.20:8000/art/7.jpg"_s;
        QTest::addRow("relative thumbnail on the web port")
            << sq("{'track':{'thumbnail':'/t/1.jpg'}}") << Device
            << u"http://192.168.0.20:8080/t/1.jpg"_s;
        QTest::addRow("relative thumbnail without a device stays")
            << sq("{'track':{'thumbnail':'/t/1.jpg'}}") << QString() << u"/t/1.jpg"_s;
        // The streamer names pictures to fetch, never files of this computer to read.
        QTest::addRow("a file address gives nothing")
            << sq("{'track':{'thumbnail':'file://localhost/etc/passwd'}}") << Device << QString();
        // The scheme has to be recognised in upper case as well, and on the Tidal route too.
        QTest::addRow("a Tidal record's file address gives nothing") << sq(
            "{'PLAY_TAG':'TIDAL','track':{'type':'track',"
            "'thumbnailUrl':'FILE:///home/me/red.png'}}") << Device << QString();
        QTest::addRow("inline data gives nothing")
            << sq("{'track':{'thumbnailUrl':'data:image/png;base64,AAAA'}}") << Device << QString();
        // A refused address does not end the search; the next source in the record is still tried.
        QTest::addRow("a file address falls back to the album key")
            << sq("{'track':{'thumbnailUrl':'file:///etc/passwd','albumKey':'3f/c.jpg'}}") << Device
            << u"http://192.168.0.20:8000/v1/albumarts/3f/c.jpg"_s;
        // The zone after % is dropped, and the brackets keep the address's colons apart from the
        // one before the port.
        QTest::addRow("IPv6 device in brackets")
            << sq("{'track':{'thumbnail':'/t/1.jpg'}}") << u"fe80::2%eth0"_s
            << u"http://[fe80::2]:8080/t/1.jpg"_s;
        QTest::addRow("hex album key") << sq("{'track':{'albumKey':'3f/c.jpg'}}") << Device
                                       << u"http://192.168.0.20:8000/v1/albumarts/3f/c.jpg"_s;
        QTest::addRow("base64 album key drops its first byte")
            << sq("{'track':{'albumKey':'AavN'}}") << Device
            << u"http://192.168.0.20:8000/v1/albumarts/ab/abcd/0"_s;
        // This row and the next differ only in type, which alone turns the order of imageId and
        // thumbnailUrl around.
        QTest::addRow("tidal video prefers the image id")
            << sq("{'PLAY_TAG':'TIDAL','track':{'type':'music_video','imageId':'aa-bb',"
                  "'thumbnailUrl':'https://x.example/t.jpg'}}")
            << Device << u"https://resources.tidal.com/images/aa/bb/320x320.jpg"_s;
        QTest::addRow("tidal track prefers the thumbnail")
            << sq("{'PLAY_TAG':'TIDAL','track':{'type':'track','imageId':'aa-bb',"
                  "'thumbnailUrl':'https://x.example/t.jpg'}}")
            << Device << u"https://x.example/t.jpg"_s;
        // The address is the url, the size 500 and the path joined together. With an empty path,
        // as in the next row, nothing is given, not the url alone.
        QTest::addRow("bugs image with a size slot")
            << sq("{'track':{'image':{'url':'https://img.bugs.example/','path':'/a/1.jpg'}}}")
            << Device << u"https://img.bugs.example/500/a/1.jpg"_s;
        QTest::addRow("bugs image without a path gives nothing")
            << sq("{'track':{'image':{'url':'https://img.bugs.example/','path':''}}}") << Device
            << QString();
        QTest::addRow("song album art wins")
            << sq("{'PLAY_TAG':'MUSIC','track':{'thumbnailUrl':'https://x.example/t.jpg',"
                  "'mMusicSongInfo':{'album_art':'0a/x.jpg'}}}")
            << Device << u"http://192.168.0.20:8000/v1/albumarts/0a/x.jpg"_s;
    }
    void buildsArtworkAddresses()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, device);
        QFETCH(QString, imageUrl);
        QCOMPARE(parseOne(entry, device).imageUrl(), imageUrl);
    }

    void leavesTidalAddressesAlone()
    {
        const Json id = "https://already.example/x.jpg";
        QCOMPARE(queue_artwork::tidalImage(&id), QString());
        // The leading slash and the doubled dash must not leave empty folders in the address: the
        // parts are 12, 34 and 56.
        const Json dashed = "/12-34--56";
        QCOMPARE(queue_artwork::tidalImage(&dashed),
            u"https://resources.tidal.com/images/12/34/56/320x320.jpg"_s);
    }
};

ORVIA_TEST(QueueItemParserTest)

} // namespace orvia::test

#include "queue_item_parser_test.moc"
