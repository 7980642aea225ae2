/*
 * Pins how raw Qobuz and cloud JSON turns into labels, ids, ContentItem values and ContentModule
 * rows, using in-memory data alone. Most slots walk a table of named cases and pass the case name
 * to QVERIFY2, so a failure points at its entry in the table. Some start from a ContentItem built
 * by itemOf; others feed JSON to the mapping and inspect what comes back, including the raw map an
 * item carries. The slots share no state, so their order does not matter.
 */
#include "test_registry.h"

#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"

#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem itemOf(ContentItemKind kind, const QString &id, Json raw)
{
    return ContentItem{.kind = kind, .id = id, .raw = std::move(raw)};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test calls the private slots one after another. A failed QVERIFY2 or QCOMPARE returns from
// its slot, so the first failing case hides those after it in the same table, while the other
// slots still run.
class QobuzDtoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Numbers and texts that read as numbers share one format: two fraction digits at most and no
    // trailing zeros, so 2.8224 gives 2.82 and "96.0" gives 96. Other text keeps its wording and
    // still gets the unit, as DSD does. The text "0" means no rate, yet "0.0" is shown just as
    // written.
    void samplingRateLabels()
    {
        struct Case
        {
            const char *name;
            // An empty optional stands for a missing value, which is passed as a null pointer, and
            // Json() for a JSON null. Both must give the empty label.
            std::optional<Json> value;
            QString label;
        };
        const std::vector<Case> cases{
            {"a fraction", Json(44.1), u"44.1 kHz"_s},
            {"a whole number", Json(96), u"96 kHz"_s},
            {"a whole number as text", Json("96.0"), u"96 kHz"_s},
            {"a real that is whole", Json(192.0), u"192 kHz"_s},
            {"two fraction digits at most", Json(2.8224), u"2.82 kHz"_s},
            {"a padded text", Json(" 88.2 "), u"88.2 kHz"_s},
            {"nothing", std::nullopt, u""_s},
            {"null", Json(), u""_s},
            {"the empty text", Json(""), u""_s},
            {"zero text", Json("0"), u""_s},
            {"the word null", Json("null"), u""_s},
            {"a text that is no number", Json("DSD"), u"DSD kHz"_s},
            {"a zero in another spelling", Json("0.0"), u"0.0 kHz"_s},
            // Past every integer: a plain cast of it would be undefined.
            {"1e103", Json(1e103), u"1e+103 kHz"_s},
            {"-1e103 as text", Json("-1e103"), u"-1e+103 kHz"_s},
        };
        for (const Case &c : cases) {
            const Json *value = c.value ? &*c.value : nullptr;
            QVERIFY2(qobuzSamplingRateLabel(value) == c.label, c.name);
        }
    }

    // In a cloud record, id may be the record's own number, so 1234 yields to the qobuz_id inside
    // data, whether data is a map or JSON text. Id 555 stands because clientKey is 555 too. A
    // plain Qobuz album has neither clientKey nor data and keeps its id, leading zeros included.
    void catalogueKeys()
    {
        struct Case
        {
            const char *name;
            ContentItem item;
            QString key;
        };
        // Candidates are trimmed, so " 31 " gives 31, and an empty text, "0" or the word null in
        // either case counts as absent. With clientKey "0" and qobuz_id "null" the track falls
        // through to its item id 77.
        const std::vector<Case> cases{
            {"a cloud album: its record id gives way to the Qobuz id in its data",
                itemOf(ContentItemKind::album, u"1234"_s,
                    Json{{"id", 1234}, {"clientKey", ""}, {"data", Json{{"qobuz_id", "q1"}}}}),
                u"q1"_s},
            {"a cloud album whose data is JSON text",
                itemOf(ContentItemKind::album, u"1234"_s,
                    Json{{"id", "1234"}, {"data", Json{{"qobuz_id", "q2"}}.dump()}}),
                u"q2"_s},
            {"a cloud album whose record id is its client key",
                itemOf(ContentItemKind::album, u"x"_s, Json{{"id", 555}, {"clientKey", "555"}}),
                u"555"_s},
            {"a Qobuz album: its own id",
                itemOf(ContentItemKind::album, u"0060253780"_s, Json{{"id", "0060253780"}}),
                u"0060253780"_s},
            {"a track: zero and null skipped, the item id",
                itemOf(ContentItemKind::track, u"77"_s,
                    Json{{"clientKey", "0"}, {"qobuz_id", "null"}}),
                u"77"_s},
            {"a track: the client key first",
                itemOf(ContentItemKind::track, u"9"_s, Json{{"clientKey", " 31 "}, {"id", 9}}),
                u"31"_s},
            {"nothing usable: the item id",
                itemOf(ContentItemKind::playlist, u""_s, Json{{"clientKey", "NULL"}}), u""_s},
        };
        for (const Case &c : cases)
            QVERIFY2(qobuzCatalogClientKey(c.item) == c.key, c.name);
    }

    // A candidate equal to the item's applemusic_id is skipped while a different one is left: item
    // id a1 gives way to 555. When qobuz_id is a1 as well, a1 is returned after all, rather than
    // nothing.
    void catalogueIdsForRequests()
    {
        struct Case
        {
            const char *name;
            ContentItem item;
            QString id;
        };
        const std::vector<Case> cases{
            {"the Apple Music id is passed over",
                itemOf(ContentItemKind::track, u"a1"_s,
                    Json{{"applemusic_id", "a1"}, {"qobuz_id", 555}}),
                u"555"_s},
            {"an album takes its catalogue key",
                itemOf(ContentItemKind::album, u"1234"_s,
                    Json{{"id", 1234}, {"data", Json{{"qobuz_id", "q1"}}}}),
                u"q1"_s},
            {"an artist takes its own id", itemOf(ContentItemKind::artist, u"42"_s, Json::object()),
                u"42"_s},
            {"a zero id falls to the client key",
                itemOf(ContentItemKind::artist, u"0"_s, Json{{"clientKey", "c7"}}), u"c7"_s},
            {"everything is the Apple Music id: the Qobuz id",
                itemOf(ContentItemKind::artist, u"a1"_s,
                    Json{{"applemusic_id", "a1"}, {"qobuz_id", "a1"}}),
                u"a1"_s},
        };
        for (const Case &c : cases)
            QVERIFY2(QobuzDto::catalogId(c.item) == c.id, c.name);
    }

    void cloudRecords()
    {
        QVERIFY(qobuzIsOrviaRecord(Json{{"clientKey", "x"}}));
        QVERIFY(qobuzIsOrviaRecord(Json{{"data", Json::object()}}));
        QVERIFY(qobuzIsOrviaRecord(Json{{"data", " {\"a\":1}"}}));
        // Both members are present and neither counts: " Null " is the word null once trimmed and
        // compared without case, and "[1]" is JSON text but holds an array, not a map.
        QVERIFY(!qobuzIsOrviaRecord(Json{{"clientKey", " Null "}, {"data", "[1]"}}));
        QVERIFY(!qobuzIsOrviaRecord(Json{{"id", 1}}));
    }

    // The subtitle depends on the kind: a track prefers performer to artist, an album reads its
    // artists list, a playlist its owner. Pictures go by size, large before small and small before
    // thumbnail; an empty list passes the choice on to the next member.
    void itemsOfEachKind()
    {
        struct Case
        {
            const char *name;
            ContentItemKind kind;
            Json map;
            QString title;
            QString subtitle;
            std::optional<QString> image;
        };
        const std::vector<Case> cases{
            {"a track names its performer", ContentItemKind::track,
                Json{{"id", 1}, {"title", "T"}, {"performer", Json{{"name", "A"}}},
                    {"artist", Json{{"name", "B"}}},
                    {"album", Json{{"image", Json{{"small", "s"}, {"large", "l"}}}}}},
                u"T"_s, u"A"_s, u"l"_s},
            {"a track's artist name given as a display map", ContentItemKind::track,
                Json{{"id", 1}, {"artist", Json{{"name", Json{{"display", "B"}}}}}}, u""_s, u"B"_s,
                std::nullopt},
            {"an album takes the larger image there is", ContentItemKind::album,
                Json{{"id", "a"}, {"title", "Al"}, {"artists", Json::array({Json{{"name", "C"}}})},
                    {"image", Json{{"small", "s"}, {"thumbnail", "t"}}}},
                u"Al"_s, u"C"_s, u"s"_s},
            {"an image map of nothing gives no image", ContentItemKind::album,
                Json{{"id", "a"}, {"image", Json{{"large", nullptr}}}}, u""_s, u""_s, std::nullopt},
            {"a playlist passes over an empty wide image list", ContentItemKind::playlist,
                Json{{"id", 5}, {"name", "P"}, {"owner", Json{{"name", "O"}}},
                    {"image_rectangle", Json::array()}, {"images300", Json::array({"i300"})}},
                u"P"_s, u"O"_s, u"i300"_s},
            {"an artist without an image map takes its picture", ContentItemKind::artist,
                Json{{"id", 0}, {"name", "N"}, {"picture", "pic"}}, u"N"_s, u""_s, u"pic"_s},
        };
        for (const Case &c : cases) {
            const std::optional<ContentItem> item = QobuzDto::item(c.map, c.kind);
            QVERIFY2(item, c.name);
            QVERIFY2(item->title == c.title, c.name);
            QVERIFY2(item->subtitle == c.subtitle, c.name);
            QVERIFY2(item->imageUrl == c.image, c.name);
            QVERIFY2(memberText(item->raw, "source") == u"QOBUZ"_s, c.name);
            // The raw id keeps its JSON type, so the number 1 stays a number although the item's
            // id is text. Reading c.map["id"] on a const map requires the key to exist, so a new
            // case needs an id.
            QVERIFY2(item->raw.value("id", Json()) == c.map["id"], c.name);
        }
        // A map without an id is dropped; the number 0 is an id.
        const QList<ContentItem> items = QobuzDto::items(
            {Json{{"title", "no id"}}, Json{{"id", 0}}, Json{{"id", ""}}}, ContentItemKind::track);
        // Of the three maps only the second survives: an empty id text is dropped like a missing
        // id.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().id, u"0"_s);
        // The id is usable, so the empty result is due to the kind alone.
        QVERIFY(!QobuzDto::item(Json{{"id", 1}}, ContentItemKind::mix));
    }

    // These maps carry no id, so the type serves as one, with "tailored" as the fallback when
    // there is no type either. A playlist is recognised later by its flag or by its type, which is
    // trimmed and compared without case.
    void personalisedPlaylists()
    {
        const ContentItem weekly = QobuzDto::tailored(Json{{"type", "weekly"}, {"title", "W"},
            {"description", "D"}, {"images", Json{{"small", "s"}}}});
        QCOMPARE(weekly.id, u"weekly"_s);
        QCOMPARE(weekly.imageUrl, std::optional(u"s"_s));
        QVERIFY(weekly.raw["tailored"] == Json(true));
        QVERIFY(QobuzDto::isTailoredPlaylist(weekly));
        QCOMPARE(QobuzDto::tailored(Json::object()).id, u"tailored"_s);
        QVERIFY(QobuzDto::isTailoredPlaylist(
            itemOf(ContentItemKind::playlist, u"x"_s, Json{{"type", " Weekly "}})));
        // The flag counts only as a JSON boolean; the text "true" is not enough.
        QVERIFY(!QobuzDto::isTailoredPlaylist(
            itemOf(ContentItemKind::playlist, u"x"_s, Json{{"tailored", "true"}})));
    }

    // The two lookups reach to different depths: collectionTotal finds albums inside the data
    // wrapper, while collectionItems does not and gives an empty list for the same answer.
    void collectionsAndRows()
    {
        const Json answer{{"data",
            Json{{"albums", Json{{"total", 12.0}, {"items", Json::array({Json{{"id", 1}}})}}}}}};
        QCOMPARE(QobuzDto::collectionTotal(answer, "albums"), std::optional<qint64>(12));
        QVERIFY(QobuzDto::collectionItems(answer, "albums").isEmpty());
        const Json direct{{"albums",
            Json{{"total", "3"}, {"items", Json::array({Json{{"id", 1}}, 2, Json{{"id", 3}}})}}}};
        // A real number such as 12.0 is accepted as a total, but the text "3" is not converted and
        // gives no total.
        QCOMPARE(QobuzDto::collectionTotal(direct, "albums"), std::nullopt);
        QCOMPARE(QobuzDto::collectionItems(direct, "albums").size(), 2);

        // Rows may come wrapped in items or as a bare array. Entries that are not maps drop out,
        // and a plain text as the whole reply gives an empty list.
        QCOMPARE(
            QobuzDto::trackRows(Json{{"items", Json::array({Json{{"id", 1}}, "x"})}}).size(), 1);
        QCOMPARE(QobuzDto::trackRows(Json::array({Json{{"id", 1}}, Json{{"id", 2}}})).size(), 2);
        QVERIFY(QobuzDto::trackRows(Json("text")).isEmpty());

        // The mini variant alone is enough, but the list must hold a non-empty entry, so [""]
        // counts as no landscape image.
        QVERIFY(QobuzDto::hasLandscapeImage(Json{{"image_rectangle_mini", Json::array({"m"})}}));
        QVERIFY(!QobuzDto::hasLandscapeImage(Json{{"image_rectangle", Json::array({""})}}));
    }

    // Each entry is the single item of one category, so the outcome is one row with one item or no
    // row at all. The id is taken from id, then qobuz_id, skipping zero and a value equal to
    // applemusic_id; such a value in id is used only when nothing else is left.
    void classicalReleaseRows()
    {
        // The mapping fills in the {w} and {h} placeholders: 600 each for a release, 320 each when
        // the entry's type is Artist.
        const QString appleArt = u"https://is1-ssl.mzstatic.com/image/thumb/a/{w}x{h}bb.jpg"_s;
        struct Case
        {
            const char *name;
            Json entry;
            std::optional<QString> id; // none: the entry gives no item
            std::optional<QString> image;
        };
        const std::vector<Case> cases{
            {"the own id first", Json{{"id", "q1"}, {"qobuz_id", "q2"}}, u"q1"_s, std::nullopt},
            {"the Qobuz id when the own id is zero", Json{{"id", 0}, {"qobuz_id", "q2"}}, u"q2"_s,
                std::nullopt},
            {"an own id that is the Apple Music id yields to the Qobuz id",
                Json{{"id", "a9"}, {"applemusic_id", "a9"}, {"qobuz_id", "q3"}}, u"q3"_s,
                std::nullopt},
            {"the Apple Music id only as a last resort",
                Json{{"id", "a9"}, {"applemusic_id", "a9"}}, u"a9"_s, std::nullopt},
            {"no id at all", Json{{"applemusic_id", "a9"}, {"title", "T"}}, std::nullopt,
                std::nullopt},
            {"the Qobuz thumbnail before the Apple Music one",
                Json{{"id", "q"}, {"qobuz_thumbnail", " https://q.example/c.jpg "},
                    {"applemusic_thumbnail", appleArt}},
                u"q"_s, u"https://q.example/c.jpg"_s},
            {"an Apple Music thumbnail at the release width",
                Json{{"id", "q"}, {"qobuz_thumbnail", ""}, {"applemusic_thumbnail", appleArt}},
                u"q"_s, u"https://is1-ssl.mzstatic.com/image/thumb/a/600x600bb.jpg"_s},
            {"an artist entry at the thumbnail width",
                Json{{"id", "q"}, {"type", "Artist"}, {"applemusic_thumbnail", appleArt}}, u"q"_s,
                u"https://is1-ssl.mzstatic.com/image/thumb/a/320x320bb.jpg"_s},
        };
        for (const Case &c : cases) {
            // The case is const, so the title is set on a copy. Every entry gets one, so an entry
            // can only be left out for want of an id, not of a title.
            Json entry = c.entry;
            entry["title"] = "T";
            const Json reply{{"new",
                Json{{"category",
                    Json::array({Json{{"name", "Piano"}, {"items", Json::array({entry})}}})}}}};
            const QList<ContentModule> rows = QobuzDto::classicModules(reply);
            if (!c.id) {
                QVERIFY2(rows.isEmpty(), c.name);
                continue;
            }
            QVERIFY2(rows.size() == 1 && rows.first().items.size() == 1, c.name);
            QVERIFY2(rows.first().title == u"Piano"_s, c.name);
            const ContentItem &item = rows.first().items.first();
            QVERIFY2(item.id == *c.id, c.name);
            QVERIFY2(item.imageUrl == c.image, c.name);
            QVERIFY2(memberText(item.raw, "source") == u"QOBUZ"_s, c.name);
            // The chosen id is also written back into raw: with id 0 and qobuz_id q2, raw reads q2
            // too.
            QVERIFY2(memberText(item.raw, "id") == *c.id, c.name);
        }
    }

    // An artist entry needs both a name and an id, taken from id or qobuz_id. The pictures sit
    // under other names than for releases, qobuz_thumb and apple_thumb, and a null in the first
    // lets the second through.
    void classicalArtists()
    {
        struct Case
        {
            const char *name;
            Json entry;
            std::optional<QString> id;
            std::optional<QString> image;
        };
        const std::vector<Case> cases{
            {"the Qobuz thumbnail first",
                Json{{"id", 7}, {"name", "N"}, {"qobuz_thumb", "https://q.example/n.jpg"},
                    {"apple_thumb", "https://a.example/n.jpg"}},
                u"7"_s, u"https://q.example/n.jpg"_s},
            {"the Apple Music thumbnail when Qobuz has none",
                Json{{"qobuz_id", "q7"}, {"name", "N"}, {"qobuz_thumb", nullptr},
                    {"apple_thumb", "https://a.example/n.jpg"}},
                u"q7"_s, u"https://a.example/n.jpg"_s},
            {"an Apple Music key is no Qobuz id", Json{{"apple_id", "a7"}, {"name", "N"}},
                std::nullopt, std::nullopt},
            {"an artist without a name", Json{{"id", 7}}, std::nullopt, std::nullopt},
        };
        for (const Case &c : cases) {
            // The second element is a text, so each case also shows that a stray entry neither
            // adds an item nor spoils the one beside it.
            const QList<ContentItem> items
                = QobuzDto::classicArtistItems(Json::array({c.entry, "not an entry"}));
            if (!c.id) {
                QVERIFY2(items.isEmpty(), c.name);
                continue;
            }
            QVERIFY2(items.size() == 1, c.name);
            QVERIFY2(items.first().kind == ContentItemKind::artist, c.name);
            QVERIFY2(items.first().id == *c.id, c.name);
            QVERIFY2(items.first().imageUrl == c.image, c.name);
            QVERIFY2(memberText(items.first().raw, "source") == u"QOBUZ"_s, c.name);
        }
        QVERIFY(QobuzDto::classicArtistItems(Json::object()).isEmpty());
    }
};

ORVIA_TEST(QobuzDtoTest)

} // namespace orvia::test

#include "qobuz_dto_test.moc"
