/*
 * Feeds small JSON records to the converter and compares the queue entries, channel ids, durations
 * and list items it returns. Most checks are tables in which a row holds a record as text and the
 * expected value, and the test body parses the record and reads one field of the result. Ids,
 * thumbnails, channel names and clock durations are checked through the queue entry, so these rows
 * also depend on the entry keeping its key names. Many rows hold several candidate values at once,
 * and the expected one shows which key wins.
 */
#include "data/dtos/ziruz_iruz_dto.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using streamer_test_support::sq;

namespace {
namespace ORVIA_UNIT {

// A record written with single quotes.
Json record(const char *text)
{
    // Text that does not parse becomes a null value instead of stopping the test, so a typing slip
    // in a record shows up as a failed comparison.
    return parseJson(sq(text)).value_or(Json());
}

// Both sides of a comparison are written by the same function, so spacing cannot make them differ.
QString text(const Json &value)
{
    return toJsonText(value);
}

// Joins id and title as id|title, so one comparison covers the order, the dropped records and
// which title was kept.
QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id + u'|' + item.title);
    return ids;
}

// The address contains the video id dQw4w9WgXcQ, so a row that expects this image must use a
// record with that id.
const QString SiteThumbnail = u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The video service's records as the search proxy, the cloud, the web app and the site's links
// give them.
class ZiruzIruzDtoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognisesVideoIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isId");

        QTest::addRow("letters, digits, _ and -") << u"dQw4w9W_-cQ"_s << true;
        QTest::addRow("blanks around") << u"  dQw4w9WgXcQ \t"_s << true;
        // The length is right, but an id made of digits alone is refused.
        QTest::addRow("eleven digits") << u"12345678901"_s << false;
        QTest::addRow("ten characters") << u"dQw4w9WgXc"_s << false;
        QTest::addRow("twelve characters") << u"dQw4w9WgXcQQ"_s << false;
        QTest::addRow("another character") << u"dQw4w9W.XcQ"_s << false;
        // Eleven characters counting the blank, so the row fails on the blank and not on the
        // length. Blanks are dropped at the ends but not inside.
        QTest::addRow("blank inside") << u"dQw4w 9gXcQ"_s << false;
        QTest::addRow("empty") << QString() << false;
    }
    void recognisesVideoIds()
    {
        QFETCH(QString, text);
        QFETCH(bool, isId);
        QCOMPARE(ZiruzIruzDto::isYoutubeVideoId(text), isId);
    }

    void findsTheVideoIdAlongItsKeys_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("id");

        // The id here is also a well-formed video id, so the row proves that clientKey is read
        // first.
        QTest::addRow("clientKey")
            << sq("{'clientKey':'dQw4w9WgXcQ','id':'aaaaaaaaaaa'}") << u"dQw4w9WgXcQ"_s;
        QTest::addRow("watch link with parameters before v=") << sq(
            "{'clientKey':'https://www.youtube.com/watch?list=PL1&index=2&v=dQw4w9WgXcQ&t=5'}")
                                                              << u"dQw4w9WgXcQ"_s;
        QTest::addRow("shorts link under url")
            << sq("{'url':'https://youtube.com/shorts/abcdefghijk?feature=share'}")
            << u"abcdefghijk"_s;
        QTest::addRow("short link in the data object")
            << sq("{'data':{'videoId':'https://youtu.be/dQw4w9WgXcQ?t=3'}}") << u"dQw4w9WgXcQ"_s;
        QTest::addRow("embed link under webpageUrl")
            << sq("{'webpageUrl':'https://www.youtube.com/embed/dQw4w9WgXcQ?autoplay=1'}")
            << u"dQw4w9WgXcQ"_s;
        // The link has an app's own scheme, so the id is found by the watch?v= part and ends at
        // the #.
        QTest::addRow("a bare watch?v= tail, cut at #")
            << sq("{'originalUrl':'app://open/watch?v=dQw4w9WgXcQ#t=1'}") << u"dQw4w9WgXcQ"_s;
        // A placeholder text does not end the search; the next key is tried, and its blanks are
        // trimmed.
        QTest::addRow("(null) skipped for the next key")
            << sq("{'clientKey':'(null)','videoId':' dQw4w9WgXcQ '}") << u"dQw4w9WgXcQ"_s;
        QTest::addRow("the record's id last") << sq("{'id':'dQw4w9WgXcQ'}") << u"dQw4w9WgXcQ"_s;
        QTest::addRow("id null") << sq("{'id':'null'}") << QString();
        // A number of eleven digits is refused just like the same digits written as text.
        QTest::addRow("id of digits only") << sq("{'id':12345678901}") << QString();
        // The data object is searched for an id, but JSON packed into a text is not opened here.
        // The channel snippet further down is read from such a text.
        QTest::addRow("data as a text does not count")
            << sq("{'data':'{\\'videoId\\':\\'dQw4w9WgXcQ\\'}'}") << QString();
        QTest::addRow("a channel link")
            << sq("{'url':'https://www.youtube.com/channel/UCabc'}") << QString();
    }
    void findsTheVideoIdAlongItsKeys()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, id);
        // The id is checked through the whole queue entry, where a record without a usable id
        // still has the key, holding an empty text.
        const Json entry = ZiruzIruzDto::queueItem(parseJson(record).value_or(Json()));
        QCOMPARE(fromStd(entry.at("id").get<std::string>()), id);
    }

    // One search-proxy record as the streamer's video queue takes it, keys in its order.
    void buildsTheQueueEntry()
    {
        // Several fields are derived: 213 seconds is 3 * 60 + 33 and becomes 3:33, the channel id
        // is cut from uploaderUrl, and the thumbnail comes from the list. The record has no like
        // figure, so the percentage is 0.
        const Json entry = ZiruzIruzDto::queueItem(
            record("{'videoId':'dQw4w9WgXcQ','title':'Never Gonna','uploaderName':'Rick',"
                   "'uploaderUrl':'https://www.youtube.com/channel/UCuAXFkgsw1L7xaCfnd5JJOw',"
                   "'duration':213,'thumbnails':[{'url':'https://img.example.invalid/t.jpg'}],"
                   "'favorite':true,'streamType':'VIDEO_STREAM'}"));
        QCOMPARE(text(entry),
            text(record("{'channelId':'UCuAXFkgsw1L7xaCfnd5JJOw','channelName':'Rick',"
                        "'duration':'3:33','id':'dQw4w9WgXcQ','isFavorite':true,"
                        "'isLiveStream':false,'thumbnailUrl':'https://img.example.invalid/t.jpg',"
                        "'thumbsUpPercentage':0,'title':'Never Gonna'}")));

        // Nothing readable: every key still there with its default.
        QCOMPARE(text(ZiruzIruzDto::queueItem(record("{'favorite':'true'}"))),
            text(record("{'channelId':'','channelName':'','duration':'00:00','id':'',"
                        "'isFavorite':false,'isLiveStream':false,'thumbnailUrl':'',"
                        "'thumbsUpPercentage':0,'title':''}")));
        // A value that is not an object gives an entry as well. The expected text includes the
        // quotes because the id is compared as written JSON.
        QCOMPARE(text(ZiruzIruzDto::queueItem(Json::array()).at("id")), u"\"\""_s);
    }

    // Durations are written as m:ss, or h:mm:ss from 3600 seconds on, with the first part
    // unpadded. Zero, live and unreadable values all become 00:00.
    void writesQueueDurations_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("duration");

        // The stream type outweighs the 300 seconds given beside it.
        QTest::addRow("live stream")
            << sq("{'streamType':'LIVE_STREAM','duration':300}") << u"00:00"_s;
        QTest::addRow("seconds") << sq("{'duration':65}") << u"1:05"_s;
        // 3725 is 3600 + 2 * 60 + 5, and the minutes gain a leading zero once hours are shown.
        QTest::addRow("from an hour") << sq("{'duration':3725}") << u"1:02:05"_s;
        QTest::addRow("one hour") << sq("{'duration':3600}") << u"1:00:00"_s;
        QTest::addRow("under a minute") << sq("{'duration':5}") << u"0:05"_s;
        QTest::addRow("zero") << sq("{'duration':0}") << u"00:00"_s;
        // 245.9 is cut to 245, not rounded to 246, which gives 4 * 60 + 5.
        QTest::addRow("a real number, truncated") << sq("{'duration':245.9}") << u"4:05"_s;
        QTest::addRow("digits") << sq("{'duration':' 245 '}") << u"4:05"_s;
        QTest::addRow("ISO text") << sq("{'duration':'PT4M5S'}") << u"4:05"_s;
        // The half second is dropped: 3 * 60 + 20 leaves 200 seconds.
        QTest::addRow("ISO with a fraction of a second")
            << sq("{'duration':'PT3M20.5S'}") << u"3:20"_s;
        QTest::addRow("ISO hours only") << sq("{'duration':'PT1H'}") << u"1:00:00"_s;
        QTest::addRow("clock text") << sq("{'duration':'4:05'}") << u"4:05"_s;
        QTest::addRow("clock text with hours") << sq("{'duration':'1:02:05'}") << u"1:02:05"_s;
        QTest::addRow("negative clock part") << sq("{'duration':'4:-5'}") << u"00:00"_s;
        QTest::addRow("four clock parts") << sq("{'duration':'1:2:3:4'}") << u"00:00"_s;
        QTest::addRow("words") << sq("{'duration':'abc'}") << u"00:00"_s;
        QTest::addRow("absent") << sq("{}") << u"00:00"_s;
        // 1e300 fits no integer type, and C++ leaves such a conversion undefined, so the value has
        // to be turned away before it is converted.
        QTest::addRow("a huge real number") << sq("{'duration':1e300}") << u"00:00"_s;
        // 999999999 hours is about 3.6e12 seconds, more than a 32-bit integer holds, and the
        // result is the default instead of a wrapped number.
        QTest::addRow("huge ISO groups") << sq("{'duration':'PT999999999H'}") << u"00:00"_s;
    }
    void writesQueueDurations()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, duration);
        const Json entry = ZiruzIruzDto::queueItem(parseJson(record).value_or(Json()));
        QCOMPARE(fromStd(entry.at("duration").get<std::string>()), duration);
        // The expected flag is taken from the record's own text, which saves a column. A new row
        // must not contain LIVE_STREAM unless it describes a live stream.
        QCOMPARE(entry.at("isLiveStream").get<bool>(), record.contains("LIVE_STREAM"));
    }

    void picksTheThumbnail_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("thumbnail");

        // The scheme is matched without regard to case and the address keeps its spelling; just
        // the blanks around it go. It also beats the usable imgUrl.
        QTest::addRow("thumbnailUrl, trimmed")
            << sq("{'thumbnailUrl':' HTTPS://a.invalid/1.jpg ','imgUrl':'https://a.invalid/2.jpg'}")
            << u"HTTPS://a.invalid/1.jpg"_s;
        // An address without a scheme does not count, and the search moves on to the data object.
        QTest::addRow("not a web address, then the data object's imgUrl")
            << sq("{'thumbnailUrl':'//a.invalid/1.jpg','data':{'imgUrl':'http://a.invalid/2.jpg'}}")
            << u"http://a.invalid/2.jpg"_s;
        // Elements may be texts or objects with a url. The empty text and the ftp address are
        // passed over until a web address turns up.
        QTest::addRow("first usable of thumbnails") << sq(
            "{'thumbnails':['',{'url':'ftp://a.invalid/x'},{'url':'https://a.invalid/3.jpg'}]}")
                                                    << u"https://a.invalid/3.jpg"_s;
        QTest::addRow("the data object's thumbnails")
            << sq("{'thumbnails':[],'data':{'thumbnails':['https://a.invalid/4.jpg']}}")
            << u"https://a.invalid/4.jpg"_s;
        QTest::addRow("thumbnail list's first object")
            << sq("{'thumbnail':[{'url':'https://a.invalid/5.jpg'}]}")
            << u"https://a.invalid/5.jpg"_s;
        QTest::addRow("thumbnail text")
            << sq("{'thumbnail':'https://a.invalid/6.jpg'}") << u"https://a.invalid/6.jpg"_s;
        // Unlike `thumbnails`, this list is judged by its first element alone: x is unusable,
        // 7.jpg is not tried, and the image is built from the video id.
        QTest::addRow("thumbnail list with an unusable first element, then the site's")
            << sq("{'videoId':'dQw4w9WgXcQ','thumbnail':['x','https://a.invalid/7.jpg']}")
            << SiteThumbnail;
        QTest::addRow("the site's still image") << sq("{'videoId':'dQw4w9WgXcQ'}") << SiteThumbnail;
        // Without a video id no site image can be built either, so the text stays empty.
        QTest::addRow("nothing at all") << sq("{'title':'x'}") << QString();
    }
    void picksTheThumbnail()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, thumbnail);
        const Json entry = ZiruzIruzDto::queueItem(parseJson(record).value_or(Json()));
        QCOMPARE(fromStd(entry.at("thumbnailUrl").get<std::string>()), thumbnail);
    }

    void namesTheChannel_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("channelId");

        // The data value is a text that itself holds JSON, hence the doubled escapes. Its snippet
        // beats uploaderName and the record's own channelId, and the blanks around UC1 are
        // trimmed.
        QTest::addRow("snippet in a data text") << sq(
            "{'data':'{\\'snippet\\':{\\'channelTitle\\':\\'Chan\\',\\'channelId\\':\\' UC1 \\'}}',"
            "'uploaderName':'Other','channelId':'UC2'}")
                                                << u"Chan"_s << u"UC1"_s;
        // The word null and an empty text both count as missing, so the third key supplies the
        // name.
        QTest::addRow("null names skipped")
            << sq("{'uploaderName':'null','channelName':'','channelNm':'Nm','channelId':'UC3'}")
            << u"Nm"_s << u"UC3"_s;
        // Names come from name, a plain text or artist_nm, and are joined with a comma. The title
        // null and the number 7 add nothing. For the channel, the data object's UC4 goes before
        // the record's UC5.
        QTest::addRow("artists list")
            << sq("{'artists':[{'name':'A'},' B ',{'artist_nm':'C'},{'title':'null'},7],"
                  "'data':{'channelId':'UC4'},'channelId':'UC5'}")
            << u"A, B, C"_s << u"UC4"_s;
        // Artists may also be a single text, and the channel id ends at the next slash, so /videos
        // is left off.
        QTest::addRow("the data object's artists, channel from /channel/")
            << sq("{'data':{'artists':'  Solo '},"
                  "'uploaderUrl':'https://www.youtube.com/channel/UC6/videos'}")
            << u"Solo"_s << u"UC6"_s;
        // A handle serves as the channel id without its @, while the channel name stays empty.
        QTest::addRow("handle") << sq("{'uploaderUrl':'https://www.youtube.com/@someone'}")
                                << QString() << u"someone"_s;
        // The link holds both a handle and a /channel/ part, and the latter decides.
        QTest::addRow("last /channel/ wins")
            << sq("{'uploaderUrl':'https://x.invalid/@h/channel/UC7'}") << QString() << u"UC7"_s;
        QTest::addRow("nothing") << sq("{'uploaderUrl':'https://x.invalid/user/u'}") << QString()
                                 << QString();
    }
    void namesTheChannel()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, name);
        QFETCH(QString, channelId);
        const Json value = parseJson(record).value_or(Json());
        QCOMPARE(
            fromStd(ZiruzIruzDto::queueItem(value).at("channelName").get<std::string>()), name);
        QCOMPARE(ZiruzIruzDto::channelId(value), channelId);
    }

    // Play-all takes the length as a text of whole seconds, so 4:05 and PT4M5S both become 245,
    // where the queue entry has clock text.
    void readsPlayAllDurations_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("duration");

        QTest::addRow("seconds") << sq("{'duration':245}") << u"245"_s;
        QTest::addRow("ISO") << sq("{'duration':'PT4M5S'}") << u"245"_s;
        QTest::addRow("clock") << sq("{'duration':'4:05'}") << u"245"_s;
        // An ISO zero gives 00:00, while the number zero further down gives 0.
        QTest::addRow("PT0S") << sq("{'duration':'PT0S'}") << u"00:00"_s;
        QTest::addRow("live") << sq("{'duration':245,'streamType':'LIVE_STREAM'}") << u"00:00"_s;
        QTest::addRow("detail contents")
            << sq("{'data':{'detailContents':{'duration':'PT1M'}}}") << u"60"_s;
        // Zero counts as not known, so the detail contents are tried next, and 1:00 becomes 60. If
        // they offer nothing, the result is 0.
        QTest::addRow("zero, then detail contents in clock form")
            << sq("{'duration':0,'data':{'detailContents':{'duration':'1:00'}}}") << u"60"_s;
        QTest::addRow("zero") << sq("{'duration':0}") << u"0"_s;
        QTest::addRow("absent everywhere") << sq("{'data':{'detailContents':{}}}") << u"0"_s;
        // Text that cannot be read as a duration passes through unchanged here, whereas the queue
        // entry turns it into 00:00.
        QTest::addRow("words kept") << sq("{'duration':'abc'}") << u"abc"_s;
    }
    void readsPlayAllDurations()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, duration);
        QCOMPARE(ZiruzIruzDto::playAllDuration(parseJson(record).value_or(Json())), duration);
    }

    void tellsItsOwnRecords()
    {
        QVERIFY(ZiruzIruzDto::isZiruzIruz(record("{'source':'ZIRUZIRUZ'}")));
        // The name must match in case, stand under source and belong to an object; the next two
        // checks cover the other key and the bare text.
        QVERIFY(!ZiruzIruzDto::isZiruzIruz(record("{'source':'ziruziruz'}")));
        QVERIFY(!ZiruzIruzDto::isZiruzIruz(record("{'type':'ZIRUZIRUZ'}")));
        QVERIFY(!ZiruzIruzDto::isZiruzIruz(Json("ZIRUZIRUZ")));
    }

    void listsVideos()
    {
        // Six elements give two items. The second repeats an id already listed. The third has no
        // title and is dropped without claiming its id, so the fifth can still be listed under it.
        // The bare text and the record without an id are left out.
        const QList<ContentItem> items = ZiruzIruzDto::items(record(
            "[{'clientKey':'dQw4w9WgXcQ','title':'First','source':'YOUTUBE','uploaderName':'Rick'},"
            "{'videoId':'dQw4w9WgXcQ','title':'Duplicate'},"
            "{'videoId':'abcdefghijk'},"
            "'not a record',"
            "{'url':'https://youtu.be/abcdefghijk','name':'Named later'},"
            "{'title':'No id'}]"));
        QCOMPARE(idsOf(items), (QStringList{u"dQw4w9WgXcQ|First"_s, u"abcdefghijk|Named later"_s}));
        const ContentItem &first = items.first();
        QCOMPARE(first.kind, ContentItemKind::video);
        QCOMPARE(first.subtitle, u"Rick"_s);
        QCOMPARE(first.imageUrl, std::optional(SiteThumbnail));
        // The source is overwritten, YOUTUBE becoming ZIRUZIRUZ, and the other keys are kept, so
        // isZiruzIruz will accept the raw record later.
        QCOMPARE(text(first.raw),
            text(record("{'clientKey':'dQw4w9WgXcQ','title':'First','source':'ZIRUZIRUZ',"
                        "'uploaderName':'Rick'}")));
        // This record came without a source, so the key is added and not just replaced.
        QCOMPARE(text(items.last().raw.at("source")), u"\"ZIRUZIRUZ\""_s);

        // A single record outside an array is not treated as a list of one.
        QVERIFY(ZiruzIruzDto::items(record("{'videoId':'dQw4w9WgXcQ','title':'x'}")).isEmpty());
    }

    void listsPlaylists()
    {
        // playlistId goes before id, and playlistNm before title. The number 12 is a valid
        // playlist id, although digits alone are refused for videos. The untitled PL2 does not
        // block the titled one after it, while the second PL1 is dropped as a duplicate.
        const QList<ContentItem> items = ZiruzIruzDto::playlistItems(
            record("[{'playlistId':'PL1','id':'x','playlistNm':'Mine','title':'t',"
                   "'thumbnailUrl':'https://a.invalid/p.jpg'},"
                   "{'id':12,'name':'Numbered'},"
                   "{'clientKey':'PL2'},"
                   "{'clientKey':'PL2','title':'Titled later'},"
                   "{'id':'PL1','title':'Duplicate'},"
                   "{'playlistId':'','id':'','clientKey':'','title':'No id'}]"));
        QCOMPARE(
            idsOf(items), (QStringList{u"PL1|Mine"_s, u"12|Numbered"_s, u"PL2|Titled later"_s}));
        QCOMPARE(items.first().kind, ContentItemKind::playlist);
        QCOMPARE(items.first().subtitle, QString());
        QCOMPARE(items.first().imageUrl, std::optional(u"https://a.invalid/p.jpg"_s));
        // A playlist without a picture has no image value at all; there is no site image to fall
        // back on as there is for videos.
        QCOMPARE(items.at(1).imageUrl, std::nullopt);
        QCOMPARE(text(items.at(2).raw.at("source")), u"\"ZIRUZIRUZ\""_s);
    }
};

} // namespace orvia::test

using orvia::test::ZiruzIruzDtoTest;
// As the class with Q_OBJECT is defined in this source file, its moc output has to be included
// after it.
ORVIA_TEST(ZiruzIruzDtoTest)
#include "ziruz_iruz_dto_test.moc"
