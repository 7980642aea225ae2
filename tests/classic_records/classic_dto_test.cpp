/*
 * Checks how ClassicDto turns JSON replies of music services into ContentModule rows and
 * ContentItem records. The small rules come first: resizing artwork URLs, building Tidal image
 * URLs and taking the first usable thumbnail. Then modules() and artistItems() are run on whole
 * replies; both take id keys in order of preference, an optional thumbnail rule and a source name.
 * Entries without a usable id are dropped, and wrongly shaped parts are skipped without an error.
 * Each _data slot fills the table for the slot of the same name.
 */
#include "data/dtos/classic_dto.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace classic_dto_detail {

Json parse(const char *text)
{
    return Json::parse(text);
}

// The order is the preference: `id` is looked at only when `tidal_id` gives nothing usable.
const QStringList TidalKeys = {u"tidal_id"_s, u"id"_s};

// A thumbnail rule that names the category, to show which category an entry was read in.
std::optional<QString> categoryThumb(const Json &entry, const QString &category)
{
    // The separator keeps an empty category visible: title Goldberg in a nameless category gives
    // "|Goldberg".
    return category + u'|' + QString::fromStdString(entry.value("title", std::string()));
}

} // namespace classic_dto_detail

class ClassicDtoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two forms are resized, both only in the last segment of the path. A {w}x{h} template is
    // filled in on any host, while a written pixel size is replaced only on the Apple image host.
    // Whatever does not match comes back unchanged, and the text after the size and the query are
    // kept.
    void resizesArtworkUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");

        QTest::addRow("template, Apple host")
            << u"https://is1-ssl.mzstatic.com/image/thumb/Music/ab/{w}x{h}bb.jpg"_s << 320
            << u"https://is1-ssl.mzstatic.com/image/thumb/Music/ab/320x320bb.jpg"_s;
        QTest::addRow("template, any host") << u"https://img.example.com/a/{w}x{h}bb.jpg"_s << 320
                                            << u"https://img.example.com/a/320x320bb.jpg"_s;
        // The placeholders and the extension match in either case, and the suffix -999 and the
        // extension .PNG stay as they were written.
        QTest::addRow("template in upper case, query kept")
            << u"https://img.example.com/a/{W}X{H}-999.PNG?v=2"_s << 600
            << u"https://img.example.com/a/600x600-999.PNG?v=2"_s;
        // The last segment is "more", so the template before it is left unfilled.
        QTest::addRow("template not at the end of the path")
            << u"https://img.example.com/{w}x{h}bb.jpg/more"_s << 320
            << u"https://img.example.com/{w}x{h}bb.jpg/more"_s;
        // The extension decides as well: jpg and png templates are filled, webp is not.
        QTest::addRow("template with another extension")
            << u"https://img.example.com/{w}x{h}bb.webp"_s << 320
            << u"https://img.example.com/{w}x{h}bb.webp"_s;
        QTest::addRow("pixel size on the Apple host, query kept")
            << u"https://is3-ssl.mzstatic.com/image/thumb/x/1200x1200bb.png?t=1"_s << 600
            << u"https://is3-ssl.mzstatic.com/image/thumb/x/600x600bb.png?t=1"_s;
        // The same path as in the row above is left alone here, because on a foreign host nothing
        // says that another size exists under that name.
        QTest::addRow("pixel size on another host")
            << u"https://img.example.com/x/1200x1200bb.png?t=1"_s << 600
            << u"https://img.example.com/x/1200x1200bb.png?t=1"_s;
        // The host is compared without regard to case, but it is not rewritten, so the result
        // keeps its capitals.
        QTest::addRow("pixel size on an upper-case Apple host")
            << u"https://IS1-SSL.MZSTATIC.COM/x/100x100.jpg"_s << 320
            << u"https://IS1-SSL.MZSTATIC.COM/x/320x320.jpg"_s;
        // The folder named 100x100bb.jpg stays; only the final 200x200 becomes 320x320.
        QTest::addRow("only the size segment at the end of the path")
            << u"https://is1-ssl.mzstatic.com/100x100bb.jpg/200x200bb.jpg"_s << 320
            << u"https://is1-ssl.mzstatic.com/100x100bb.jpg/320x320bb.jpg"_s;
        QTest::addRow("Apple host without a size segment")
            << u"https://is1-ssl.mzstatic.com/image/cover.jpg"_s << 320
            << u"https://is1-ssl.mzstatic.com/image/cover.jpg"_s;
        QTest::addRow("not a URL") << u"cover"_s << 320 << u"cover"_s;
    }

    void resizesArtworkUrls()
    {
        QFETCH(QString, url);
        QFETCH(int, size);
        QFETCH(QString, expected);
        QCOMPARE(ClassicDto::resizeMzstatic(url, size), expected);
    }

    void buildsTidalImageUrls_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<std::optional<QString>>("expected");

        // The dashes of the id become slashes in the path, so its five parts make five folders,
        // followed by a fixed 320x320.jpg.
        QTest::addRow("image id")
            << Json("ab12cd34-56ef-7890-abcd-ef1234567890")
            << std::optional(
                   u"https://resources.tidal.com/images/ab12cd34/56ef/7890/abcd/ef1234567890/320x320.jpg"_s);
        // Empty parts between dashes are left out. "-ab--cd" gives ab/cd, without doubled slashes.
        QTest::addRow("image id with doubled and leading dashes") << Json(
            "-ab--cd") << std::optional(u"https://resources.tidal.com/images/ab/cd/320x320.jpg"_s);
        // A value that is already a web address is only trimmed; its dashes are not split.
        QTest::addRow("full address, trimmed") << Json("  https://img.example.com/t.jpg ")
                                               << std::optional(u"https://img.example.com/t.jpg"_s);
        // Some replies carry the word null as text. After trimming it counts as no image, as blank
        // text does.
        QTest::addRow("null text") << Json(" null ") << std::optional<QString>();
        QTest::addRow("blank") << Json("  ") << std::optional<QString>();
        // Nothing is left once the empty parts are dropped, so there is no image and not an
        // address with an empty path.
        QTest::addRow("only dashes") << Json("---") << std::optional<QString>();
        // Only text is read as an image id; a number is not converted, unlike an entry id further
        // down.
        QTest::addRow("number") << Json(1234) << std::optional<QString>();
        QTest::addRow("JSON null") << Json() << std::optional<QString>();
    }

    void buildsTidalImageUrls()
    {
        QFETCH(Json, value);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(ClassicDto::tidalThumb(&value), expected);
    }

    // A null pointer stands for a field that the entry does not have, and it must not be followed.
    void tidalThumbOfAnAbsentValueIsNone()
    {
        QCOMPARE(ClassicDto::tidalThumb(nullptr), std::nullopt);
    }

    void firstThumbTakesTheFirstUsableValueResized()
    {
        const Json blank = "  ";
        const Json null;
        const Json apple = " https://is1-ssl.mzstatic.com/a/1000x1000bb.jpg ";
        const Json other = "https://img.example.com/b.jpg";
        // The null pointer, the JSON null and the blank text are passed over. The Apple address is
        // the first usable value, so it is trimmed and resized to the default 320, and `other` is
        // not reached.
        QCOMPARE(ClassicDto::firstThumb({nullptr, &null, &blank, &apple, &other}),
            std::optional(u"https://is1-ssl.mzstatic.com/a/320x320bb.jpg"_s));
        QCOMPARE(ClassicDto::firstThumb({&apple}, 100),
            std::optional(u"https://is1-ssl.mzstatic.com/a/100x100bb.jpg"_s));
        // The recommendation variant follows the same rule with 600 in place of 320.
        QCOMPARE(ClassicDto::recommendThumb({&blank, &apple}),
            std::optional(u"https://is1-ssl.mzstatic.com/a/600x600bb.jpg"_s));
        QCOMPARE(ClassicDto::firstThumb({nullptr, &null, &blank}), std::nullopt);
        QCOMPARE(ClassicDto::firstThumb({}), std::nullopt);
    }

    void moduleThumbIsSmallerForArtists()
    {
        const Json art = "https://is1-ssl.mzstatic.com/a/{w}x{h}bb.jpg";
        // An artist's picture is asked for at 320. Any other type tried here, and an entry without
        // a type, gets 600.
        QCOMPARE(ClassicDto::moduleMzstaticThumb(
                     classic_dto_detail::parse(R"({"type":"Artist"})"), {&art}),
            std::optional(u"https://is1-ssl.mzstatic.com/a/320x320bb.jpg"_s));
        QCOMPARE(ClassicDto::moduleMzstaticThumb(
                     classic_dto_detail::parse(R"({"type":"album"})"), {&art}),
            std::optional(u"https://is1-ssl.mzstatic.com/a/600x600bb.jpg"_s));
        QCOMPARE(ClassicDto::moduleMzstaticThumb(classic_dto_detail::parse(R"({})"), {&art}),
            std::optional(u"https://is1-ssl.mzstatic.com/a/600x600bb.jpg"_s));
    }

    // An entry's id is the first usable value among the given keys. Null, empty text and zero, as
    // text or number, are skipped. A value equal to the entry's `applemusic_id` is put off until
    // no other key helps, unless the keys are Apple's own. An empty expected id means that the
    // entry is dropped.
    void choosesTheEntryId_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("id");

        const QStringList tidal = classic_dto_detail::TidalKeys;
        const QStringList apple = {u"applemusic_id"_s, u"apple_id"_s, u"id"_s};
        QTest::addRow("first key") << R"({"tidal_id":"77","id":"5"})"_ba << tidal << u"77"_s;
        QTest::addRow("zero and empty skipped")
            << R"({"tidal_id":"0","id":""})"_ba
            << QStringList{u"tidal_id"_s, u"id"_s, u"qobuz_id"_s} << QString();
        // Ids are text in the records, so the number 123 is read as "123".
        QTest::addRow("number zero skipped, number id read")
            << R"({"tidal_id":0,"id":123})"_ba << tidal << u"123"_s;
        // With `tidal_id` zero, the only value left equals the Apple id. It is used after all,
        // because the entry would otherwise be lost.
        QTest::addRow("Apple id only as the last resort")
            << R"({"tidal_id":"0","id":"1440","applemusic_id":"1440"})"_ba << tidal << u"1440"_s;
        QTest::addRow("an id that differs from the Apple id")
            << R"({"tidal_id":"0","id":"99","applemusic_id":"1440"})"_ba << tidal << u"99"_s;
        // `tidal_id` comes first but repeats the Apple id 1440, so it is put off and the later key
        // `id` wins with 99.
        QTest::addRow("a later key beats a value equal to the Apple id")
            << R"({"tidal_id":"1440","id":"99","applemusic_id":"1440"})"_ba << tidal << u"99"_s;
        QTest::addRow("Apple keys take the Apple id")
            << R"({"applemusic_id":"1440","id":"99"})"_ba << apple << u"1440"_s;
        // The keys leave out `applemusic_id`, yet `apple_id` is enough to mark them as Apple's.
        // Without that, 1440 would be put off and 99 chosen.
        QTest::addRow("apple_id key alone also counts as Apple's")
            << R"({"apple_id":"1440","applemusic_id":"1440","id":"99"})"_ba
            << QStringList{u"apple_id"_s, u"id"_s} << u"1440"_s;
        QTest::addRow("null values skipped")
            << R"({"tidal_id":null,"id":"8"})"_ba << tidal << u"8"_s;
        QTest::addRow("no id") << R"({"title":"x"})"_ba << tidal << QString();
    }

    void choosesTheEntryId()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, keys);
        QFETCH(QString, id);
        // The entry is wrapped in a whole reply because the id rule is checked through modules().
        // Json::array is written out where a list is meant, since a braced list of key and value
        // pairs would become an object.
        const Json reply = {{"new",
            {{"category",
                Json::array({{{"name", "c"}, {"items", Json::array({Json::parse(entry)})}}})}}}};
        const QList<ContentModule> rows = ClassicDto::modules(reply, keys, {}, u"TIDAL"_s);
        if (id.isEmpty()) {
            // An entry without an id is dropped, and a category left without items gives no row,
            // so the whole result is empty. The test has to return here, before it reads the first
            // row.
            QVERIFY(rows.isEmpty());
            return;
        }
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].items.size(), 1);
        QCOMPARE(rows[0].items[0].id, id);
        // The chosen id is also written into `raw` as text, even when the entry had it as a number
        // or under another key.
        QCOMPARE(QString::fromStdString(rows[0].items[0].raw.at("id").get<std::string>()), id);
    }

    void buildsRowsFromCategories()
    {
        // The first category covers the entry types, and the last is a plain, complete one. Those
        // between them must vanish: one without a usable entry, one whose items are an object, and
        // one that is not an object at all.
        const Json reply = classic_dto_detail::parse(R"({"new":{"category":[
            {"name":"","items":[
                {"type":"Album","title":"Goldberg","artist":"Gould","tidal_id":"1","extra":7},
                {"type":"Playlist","name":"Baroque","id":"2"},
                {"type":"ARTIST","title":"Argerich","tidal_id":"3"},
                {"type":"track","title":"Aria","tidal_id":4},
                {"type":"station","title":"Radio","tidal_id":"5"},
                {"title":"Untyped","tidal_id":"6"}]},
            {"name":"Empty","items":[{"title":"no id"},"text",3]},
            {"name":"Not a list","items":{"title":"x","tidal_id":"9"}},
            "not an object",
            {"name":"Strings","items":[{"type":"Album","title":"Bolero","id":"10"}]}]}})");
        const QList<ContentModule> rows = ClassicDto::modules(
            reply, classic_dto_detail::TidalKeys, &classic_dto_detail::categoryThumb, u"QOBUZ"_s);

        QCOMPARE(rows.size(), 2);
        const ContentModule &first = rows[0];
        // A category with an empty name gets this fixed title, while a named one such as Strings
        // keeps its own.
        QCOMPARE(first.title, u"New Releases"_s);
        QCOMPARE(first.rawTitle, false);
        QCOMPARE(first.chipRows, 1);
        QCOMPARE(first.trackLimit, std::optional(10));
        QCOMPARE(first.carouselLimit, std::optional(10));
        QCOMPARE(first.headerCircle, false);
        QCOMPARE(first.layout, std::nullopt);
        QCOMPARE(first.viewAll, std::nullopt);

        using K = ContentItemKind;
        // Types are read without regard to case, so Album and ARTIST are recognised. An unknown
        // type such as station, or none at all, becomes an album.
        const QList<K> kinds = {K::album, K::playlist, K::artist, K::track, K::album, K::album};
        QCOMPARE(first.items.size(), kinds.size());
        for (qsizetype i = 0; i < kinds.size(); ++i)
            QCOMPARE(first.items[i].kind, kinds[i]);

        const ContentItem &album = first.items[0];
        QCOMPARE(album.id, u"1"_s);
        QCOMPARE(album.title, u"Goldberg"_s);
        QCOMPARE(album.subtitle, u"Gould"_s);
        // The category's name goes to the thumbnail rule as it is, not as the row's title.
        QCOMPARE(album.imageUrl, std::optional(u"|Goldberg"_s));
        // `raw` keeps fields the record has no place for, such as `extra`, and gains the chosen
        // `id` and the `source`.
        QCOMPARE(toJsonText(album.raw),
            toJsonText(classic_dto_detail::parse(R"({"type":"Album","title":"Goldberg",
                     "artist":"Gould","tidal_id":"1","extra":7,"id":"1","source":"QOBUZ"})")));
        // This entry has no title, so its name is used; without an artist the subtitle is empty.
        QCOMPARE(first.items[1].title, u"Baroque"_s);
        QCOMPARE(first.items[1].subtitle, QString());
        QCOMPARE(first.items[3].id, u"4"_s);

        QCOMPARE(rows[1].title, u"Strings"_s);
        QCOMPARE(rows[1].items[0].imageUrl, std::optional(u"Strings|Bolero"_s));
    }

    void repliesOfAnotherShapeGiveNoRows_data()
    {
        QTest::addColumn<QByteArray>("reply");

        QTest::addRow("empty object") << R"({})"_ba;
        QTest::addRow("new is a list") << R"({"new":[{"category":[]}]})"_ba;
        // A single category that is not wrapped in a list is refused, although its entry would be
        // usable.
        QTest::addRow("category is an object")
            << R"({"new":{"category":{"name":"x","items":[{"id":"1"}]}}})"_ba;
        QTest::addRow("not an object") << R"([1,2])"_ba;
        QTest::addRow("no categories") << R"({"new":{"category":[]}})"_ba;
    }

    void repliesOfAnotherShapeGiveNoRows()
    {
        QFETCH(QByteArray, reply);
        QVERIFY(
            ClassicDto::modules(Json::parse(reply), classic_dto_detail::TidalKeys, {}, u"TIDAL"_s)
                .isEmpty());
    }

    void buildsArtistItems()
    {
        // Of these seven entries three remain: 11, 12 and 13. The others lack an id, lack both
        // name and title, are plain text, or have only zeros as ids.
        const Json entries = classic_dto_detail::parse(R"([
            {"name":"Glenn Gould","tidal_id":"11","apple_thumb":"a.jpg"},
            {"title":"Martha Argerich","id":"12"},
            {"name":"","title":"Titled","id":"13"},
            {"name":"No id"},
            {"id":"14"},
            "text",
            {"name":"Zero","tidal_id":"0","id":"0"}])");
        const QList<ContentItem> items = ClassicDto::artistItems(
            entries, classic_dto_detail::TidalKeys,
            [](const Json &entry) -> std::optional<QString> {
                // The key is looked up first because only one entry has it; the others get no
                // picture.
                if (const auto it = entry.find("apple_thumb"); it != entry.end())
                    return QString::fromStdString(it->get<std::string>());
                return std::nullopt;
            },
            u"TIDAL"_s);

        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0],
            (ContentItem{.kind = ContentItemKind::artist,
                .id = u"11"_s,
                .title = u"Glenn Gould"_s,
                .subtitle = {},
                .imageUrl = u"a.jpg"_s,
                .raw = classic_dto_detail::parse(R"({"name":"Glenn Gould",
                                  "tidal_id":"11","apple_thumb":"a.jpg","id":"11","source":"TIDAL"})")}));
        QCOMPARE(items[1].title, u"Martha Argerich"_s);
        QCOMPARE(items[1].imageUrl, std::nullopt);
        // The name comes first and the title stands in for it, also when the name is present but
        // empty.
        QCOMPARE(items[2].title, u"Titled"_s);
        QCOMPARE(items[2].id, u"13"_s);
    }

    void artistItemsOfANonListAreEmpty()
    {
        // The object would be a good entry by itself, but it is not taken as a list of one.
        QVERIFY(ClassicDto::artistItems(classic_dto_detail::parse(R"({"name":"x","id":"1"})"),
            classic_dto_detail::TidalKeys, {}, u"TIDAL"_s)
                    .isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::ClassicDtoTest;
ORVIA_TEST(ClassicDtoTest)
#include "classic_dto_test.moc"
