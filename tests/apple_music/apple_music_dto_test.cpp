#include "test_registry.h"

#include "core/json.h"
#include "data/dtos/apple_music_dto.h"
#include "services_streamer/streamer_test_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using streamer_test_support::sq;

namespace {
namespace ORVIA_UNIT {

Json js(const char *text)
{
    return parseJson(sq(text)).value_or(Json());
}

} // namespace ORVIA_UNIT
} // namespace

class AppleMusicDtoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resourcesBecomeItems_data()
    {
        QTest::addColumn<Json>("resource");
        QTest::addColumn<QString>("kind"); // "" for no item
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("libraryId");
        using ORVIA_UNIT::js;
        QTest::addRow("library song named by its catalogue song")
            << js("{'id':'i.7','type':'library-songs','attributes':{'name':'N','artistName':'A',"
                  "'playParams':{'catalogId':' 55 '}}}")
            << u"track"_s << u"55"_s << u"A"_s << QString() << u"i.7"_s;
        QTest::addRow("library song without a catalogue song")
            << js("{'id':'i.7','type':'library-songs','attributes':{'playParams':{}}}")
            << u"track"_s << u"i.7"_s << QString() << QString() << QString();
        QTest::addRow("catalogue song keeps its own id")
            << js("{'id':'12','type':'songs','attributes':{'playParams':{'catalogId':'55'}}}")
            << u"track"_s << u"12"_s << QString() << QString() << QString();
        QTest::addRow("album artwork at 320")
            << js("{'id':'1','type':'albums','attributes':{'artistName':'B','artwork':"
                  "{'url':'https://x/{w}x{h}.jpg'}}}")
            << u"album"_s << u"1"_s << u"B"_s << u"https://x/320x320.jpg"_s << QString();
        QTest::addRow("artist artwork at 400, no subtitle")
            << js("{'id':'2','type':'artists','attributes':{'artistName':'B','artwork':"
                  "{'url':'https://x/{w}x{h}.jpg'}}}")
            << u"artist"_s << u"2"_s << QString() << u"https://x/400x400.jpg"_s << QString();
        QTest::addRow("playlist by its curator, artwork without placeholders")
            << js("{'id':'pl.1','type':'library-playlists','attributes':{'curatorName':'C',"
                  "'artwork':{'url':'https://x/a.jpg'}}}")
            << u"playlist"_s << u"pl.1"_s << u"C"_s << u"https://x/a.jpg"_s << QString();
        QTest::addRow("music video") << js("{'id':'3','type':'music-videos'}") << u"video"_s
                                     << u"3"_s << QString() << QString() << QString();
        QTest::addRow("station") << js("{'id':'ra.1','type':'stations'}") << QString() << QString()
                                 << QString() << QString() << QString();
        QTest::addRow("curator") << js("{'id':'c','type':'apple-curators'}") << QString()
                                 << QString() << QString() << QString() << QString();
        QTest::addRow("no id") << js("{'type':'songs'}") << QString() << QString() << QString()
                               << QString() << QString();
    }

    void resourcesBecomeItems()
    {
        QFETCH(Json, resource);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, subtitle);
        QFETCH(QString, image);
        QFETCH(QString, libraryId);
        const std::optional<ContentItem> item = AppleMusicDto::item(resource);
        if (kind.isEmpty()) {
            QVERIFY(!item);
            return;
        }
        QVERIFY(item);
        QCOMPARE(contentItemKindName(item->kind), kind);
        QCOMPARE(item->id, id);
        QCOMPARE(item->subtitle, subtitle);
        QCOMPARE(item->imageUrl.value_or(QString()), image);
        QCOMPARE(fromStd(item->raw.value("id", "")), id);
        QCOMPARE(fromStd(item->raw.value("_libraryId", "")), libraryId);
        QCOMPARE(item->raw.value("source", ""), "APPLE_MUSIC");
    }

    void itemsKeepTheOrderOfTheOnesThatMap()
    {
        const QList<ContentItem> items
            = AppleMusicDto::items(ORVIA_UNIT::js("[{'id':'1','type':'songs'},{'id':'s','type':'"
                                                  "stations'},5,{'id':'2','type':'albums'}]"));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).id, u"1"_s);
        QCOMPARE(items.at(1).id, u"2"_s);
    }

    void viewsAndCharts()
    {
        const Json resource = ORVIA_UNIT::js("{'views':{'top-songs':{'attributes':{'title':'Top'},"
                                             "'data':[{'id':'1','type':'songs'}]}}}");
        QCOMPARE(AppleMusicDto::viewItems(resource, u"top-songs"_s).size(), 1);
        QVERIFY(AppleMusicDto::viewItems(resource, u"other"_s).isEmpty());
        QCOMPARE(AppleMusicDto::viewTitle(resource, u"top-songs"_s), std::optional(u"Top"_s));
        QVERIFY(!AppleMusicDto::viewTitle(resource, u"other"_s));
        const Json charts = ORVIA_UNIT::js(
            "{'results':{'songs':[{'data':[{'id':'1','type':'songs'}]}],'albums':[5]}}");
        QCOMPARE(AppleMusicDto::chartTypeItems(charts, u"songs"_s).size(), 1);
        QVERIFY(AppleMusicDto::chartTypeItems(charts, u"albums"_s).isEmpty());
        QVERIFY(AppleMusicDto::chartTypeItems(charts, u"playlists"_s).isEmpty());
    }

    void genresNeedAnIdAndAName()
    {
        const QList<Json> genres = AppleMusicDto::genres(ORVIA_UNIT::js(
            "{'data':[{'id':'34','attributes':{'name':'Music'}},{'id':'','attributes':"
            "{'name':'x'}},{'id':'2'}]}"));
        QCOMPARE(genres.size(), 1);
        QCOMPARE(toJsonText(genres.front()), u"{\"id\":\"34\",\"name\":\"Music\"}"_s);
    }

    void recommendationsBecomeSections()
    {
        const Json answer = ORVIA_UNIT::js(
            "{'data':["
            "{'attributes':{'title':{'stringForDisplay':'Made for you'}},'relationships':"
            "{'contents':{'data':[{'id':'1','type':'albums'}]}}},"
            "{'attributes':{'resourceTypes':['stations']},'relationships':{'contents':{'data':"
            "[{'id':'2','type':'albums'}]}}},"
            "{'attributes':{'title':{'stringForDisplay':''}},'relationships':{'contents':"
            "{'data':[{'id':'3','type':'playlists'}]}}},"
            "{'attributes':{'title':{'stringForDisplay':'Empty'}},'relationships':{'contents':"
            "{'data':[{'id':'4','type':'stations'}]}}}]}");
        const QList<ContentModule> modules = AppleMusicDto::recommendationModules(answer);
        QCOMPARE(modules.size(), 2);
        QCOMPARE(modules.at(0).title, u"Made for you"_s);
        QVERIFY(modules.at(0).rawTitle);
        QCOMPARE(modules.at(1).title, u"apple_music_recommendations"_s);
        QVERIFY(!modules.at(1).rawTitle);
    }

    void imagesAreResizedSquare()
    {
        QCOMPARE(AppleMusicDto::sizedUrl(u" https://is1-ssl.mzstatic.com/a/600x600bb.jpg "_s, 100),
            std::optional(u"https://is1-ssl.mzstatic.com/a/100x100bb.jpg"_s));
        QCOMPARE(AppleMusicDto::sizedUrl(u"  "_s, 100), std::nullopt);
        QCOMPARE(AppleMusicDto::detailHeaderUrl(u"https://x/{w}x{h}bb.png"_s),
            std::optional(u"https://x/400x400bb.png"_s));
    }

    void durationsInMilliseconds_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<qint64>("millis");
        QTest::addRow("milliseconds") << Json(215000) << qint64(215000);
        QTest::addRow("seconds as text") << Json("183") << qint64(183000);
        QTest::addRow("unusable") << Json("abc") << qint64(0);
        QTest::addRow("negative") << Json(-5) << qint64(0);
    }

    void durationsInMilliseconds()
    {
        QFETCH(Json, value);
        QFETCH(qint64, millis);
        QCOMPARE(AppleMusicDto::durationMillisFrom(&value), millis);
    }
};

ORVIA_TEST(AppleMusicDtoTest)

} // namespace orvia::test

#include "apple_music_dto_test.moc"
