/*
 * Feeds hand-written JSON to the static readers of ZiruzIruzDto and checks what they make of it,
 * without a server. The categories of a reply become rows of content, and a separate list of
 * entries becomes artist items; unusable entries must vanish on the way. The artwork slots fix the
 * order in which the image sources are tried, which differs between the two readers.
 */
#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ZiruzIruzClassicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsOnlyPlayableEntriesAndRows()
    {
        // The first category holds a station and a playlist and nothing else, so it must leave no
        // row at all, not an empty one. In the second, STATION falls whatever its case and the
        // tidal_id "0" counts as no id, which leaves two of its four entries.
        const Json reply = Json::parse(R"({"new":{"category":[
            {"name":"Radio","items":[
                {"type":"station","title":"Radio","tidal_id":"1"},
                {"type":"Playlist","title":"List","tidal_id":"2"}]},
            {"name":"Mixed","items":[
                {"type":"STATION","title":"Radio 2","tidal_id":"3"},
                {"type":"album","title":"Kept","tidal_id":"4"},
                {"type":"video playlist","title":"Also kept","id":"5"},
                {"type":"album","title":"No id","tidal_id":"0"}]}]}})");
        const QList<ContentModule> rows = ZiruzIruzDto::classicModules(reply);

        QCOMPARE(rows.size(), 1);
        const ContentModule &row = rows[0];
        QCOMPARE(row.title, u"Mixed"_s);
        QCOMPARE(row.chipRows, 1);
        QCOMPARE(row.trackLimit, std::optional(10));
        QCOMPARE(row.carouselLimit, std::optional(10));
        QCOMPARE(row.rawTitle, false);
        QCOMPARE(row.headerCircle, false);
        QCOMPARE(row.items.size(), 2);
        QCOMPARE(row.items[0].title, u"Kept"_s);
        // The reply carries no source member, so the reader itself must have written this tag into
        // raw.
        QCOMPARE(memberText(row.items[0].raw, "source"), u"ZIRUZIRUZ"_s);
        // Only the exact words drop an entry; "video playlist" is read as a playlist and kept.
        QCOMPARE(row.items[1].kind, ContentItemKind::playlist);
        QCOMPARE(row.items[1].id, u"5"_s);
    }

    void picksReleaseArtwork_data()
    {
        QTest::addColumn<Json>("entry");
        QTest::addColumn<QString>("image");

        const std::string apple = "https://is1-ssl.mzstatic.com/a/{w}x{h}bb.jpg";
        const std::string qobuz = "https://q.example.com/q.jpg";
        // The {w}x{h} template is filled with 600 for this album and with 320 for the artist in
        // the next row.
        QTest::addRow("Apple artwork first, at the recommendation width") << Json::object(
            {{"type", "album"}, {"applemusic_thumbnail", apple}, {"tidal_thumbnail", "aa-bb"},
                {"qobuz_thumbnail", qobuz}}) << u"https://is1-ssl.mzstatic.com/a/600x600bb.jpg"_s;
        QTest::addRow("Apple artwork of an artist at the default width")
            << Json::object({{"type", "artist"}, {"applemusic_thumbnail", apple}})
            << u"https://is1-ssl.mzstatic.com/a/320x320bb.jpg"_s;
        // A thumbnail of one space counts as missing, and the dash of the Tidal id turns into a
        // path slash: aa-bb gives aa/bb.
        QTest::addRow("Tidal image id next")
            << Json::object({{"type", "album"}, {"applemusic_thumbnail", " "},
                   {"tidal_thumbnail", "aa-bb"}, {"qobuz_thumbnail", qobuz}})
            << u"https://resources.tidal.com/images/aa/bb/320x320.jpg"_s;
        // The text "null" counts as no Tidal image, just as a blank does for Apple.
        QTest::addRow("Qobuz last") << Json::object(
            {{"type", "album"}, {"tidal_thumbnail", "null"}, {"qobuz_thumbnail", qobuz}})
                                    << QString::fromStdString(qobuz);
        QTest::addRow("none") << Json::object({{"type", "album"}}) << QString();
    }

    void picksReleaseArtwork()
    {
        QFETCH(Json, entry);
        QFETCH(QString, image);
        Json item = entry;
        // The rows of the table carry no id; without one the entry would be dropped and there
        // would be no row to look at.
        item["tidal_id"] = "7";
        const Json reply
            = {{"new", {{"category", Json::array({{{"items", Json::array({item})}}})}}}};
        const QList<ContentModule> rows = ZiruzIruzDto::classicModules(reply);
        QCOMPARE(rows.size(), 1);
        // The empty text in the image column stands for no image, which the reader reports as
        // nullopt.
        QCOMPARE(rows[0].items[0].imageUrl,
            image.isEmpty() ? std::nullopt : std::optional<QString>(image));
    }

    void buildsArtistItemsWithTheirArtwork()
    {
        const std::string apple = "https://is1-ssl.mzstatic.com/a/{w}x{h}bb.jpg";
        // Here Tidal comes before Apple, the reverse of the release order: Gould has both and gets
        // cc/dd, Argerich has an empty Tidal id and falls back to Apple.
        const Json entries = Json::array({
            Json::object({{"name", "Gould"}, {"tidal_id", "1"}, {"tidal_thumb", "cc-dd"},
                {"apple_thumb", apple}}),
            Json::object(
                {{"name", "Argerich"}, {"id", "2"}, {"tidal_thumb", ""}, {"apple_thumb", apple}}),
            Json::object(
                {{"name", "Pires"}, {"id", "3"}, {"qobuz_thumb", "https://q.example.com/p.jpg"}}),
            Json::object({{"name", "Nobody"}, {"applemusic_id", "4"}}),
        });
        const QList<ContentItem> items = ZiruzIruzDto::classicArtistItems(entries);

        // Nobody has just an applemusic_id, which is not enough to keep an entry, so four entries
        // give three items.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].imageUrl,
            std::optional(u"https://resources.tidal.com/images/cc/dd/320x320.jpg"_s));
        QCOMPARE(
            items[1].imageUrl, std::optional(u"https://is1-ssl.mzstatic.com/a/320x320bb.jpg"_s));
        QCOMPARE(items[2].imageUrl, std::optional(u"https://q.example.com/p.jpg"_s));
        for (const ContentItem &item : items) {
            QCOMPARE(item.kind, ContentItemKind::artist);
            QCOMPARE(memberText(item.raw, "source"), u"ZIRUZIRUZ"_s);
        }
    }
};

} // namespace orvia::test

using orvia::test::ZiruzIruzClassicTest;
ORVIA_TEST(ZiruzIruzClassicTest)
#include "ziruz_iruz_dto_classic_test.moc"
