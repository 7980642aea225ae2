/*
 * Checks how a Qobuz track becomes the map sent to a streamer: it is unwrapped, cleaned of bulky
 * members, given a title and thumbnail, and a list is filtered down to what may be played. The
 * functions under test take values and return new ones, so no source or server is needed. The
 * table tests loop over named cases inside one slot and pass the name to QVERIFY2, which then
 * tells which case failed.
 */
#include "test_registry.h"

#include "core/lenient_json.h"
#include "sources/qobuz/qobuz_device_tracks.h"

#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace tracks = qobuz_device_tracks;

namespace {
namespace ORVIA_UNIT {

// The order is kept, so comparing the ids also checks that filtering does not reorder the tracks.
QStringList idsOf(const QList<Json> &maps)
{
    QStringList ids;
    for (const Json &map : maps)
        ids.append(memberText(map, "id"));
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class QobuzDeviceTracksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same raw map goes through sanitized alone and then through deviceTrack, which must clean
    // it in the same way and also apply the item's title and image.
    void theStreamerGetsACleanedMap()
    {
        const Json raw{{"id", 1}, {"title", "T"}, {"source", "QOBUZ"}, {"tracks", Json::array()},
            {"albums_same_artist", 1}, {"albumsFromSameArtist", 1}, {"description", "d"},
            {"articles", 1}, {"isrc", "X"},
            {"album",
                Json{{"id", "a"}, {"description", "d"}, {"tracks", 1}, {"articles", 1},
                    {"image", Json{{"large", "old"}}}}}};
        const Json clean = tracks::sanitized(raw);
        // The whole map is compared, so a member left behind fails the test as surely as one lost.
        // Descriptions, articles and tracks go from the album too, while its id and image stay.
        QVERIFY(clean
            == (Json{{"id", 1}, {"title", "T"}, {"isrc", "X"},
                {"album", Json{{"id", "a"}, {"image", Json{{"large", "old"}}}}}}));
        // The item's image replaces the album image and becomes the thumbnail.
        const Json shown = tracks::deviceTrack(ContentItem{.kind = ContentItemKind::track,
            .id = u"1"_s,
            .title = u"Shown"_s,
            .imageUrl = u"img"_s,
            .raw = raw});
        QVERIFY(shown["title"] == Json("Shown"));
        QVERIFY(shown["thumbnailUrl"] == Json("img"));
        // The item's image fills all three sizes, so the old large image does not survive beside
        // the new ones.
        QVERIFY(shown["album"]["image"]
            == (Json{{"large", "img"}, {"small", "img"}, {"thumbnail", "img"}}));
        QVERIFY(shown["album"]["id"] == Json("a"));
        QVERIFY(!shown.contains("source") && !shown["album"].contains("description"));
    }

    void aWrappedRecordIsUnwrappedOnlyWhenTheMapIsNoTrack()
    {
        struct Case
        {
            const char *name;
            Json raw;
            QString sentId;
        };
        // A map counts as a track when it has isrc or an album map, even an empty one, and is then
        // left wrapped. Otherwise the map under data is taken, or the one under item, provided it
        // really is a map.
        const std::vector<Case> cases{
            {"a cloud record holding the track under data",
                Json{{"id", "cloud"}, {"source", "QOBUZ"}, {"data", Json{{"id", "q"}}}}, u"q"_s},
            {"under item when there is no data", Json{{"id", "cloud"}, {"item", Json{{"id", "q"}}}},
                u"q"_s},
            {"a track with isrc keeps its own map",
                Json{{"id", "own"}, {"isrc", "X"}, {"data", Json{{"id", "q"}}}}, u"own"_s},
            {"an album map marks a track",
                Json{{"id", "own"}, {"album", Json::object()}, {"data", Json{{"id", "q"}}}},
                u"own"_s},
            {"data that is no map", Json{{"id", "own"}, {"data", "text"}}, u"own"_s},
        };
        for (const Case &c : cases) {
            // The item id x is in none of the expected results: the id sent comes from the raw
            // map.
            const Json sent = tracks::deviceTrack(
                ContentItem{.kind = ContentItemKind::track, .id = u"x"_s, .raw = c.raw});
            QVERIFY2(memberText(sent, "id") == c.sentId, c.name);
            // The item has no title or image, and such members must be absent rather than sent
            // empty.
            QVERIFY2(!sent.contains("thumbnailUrl") && !sent.contains("title"), c.name);
        }
    }

    // Besides choosing the thumbnail, withThumbnail cleans the map, which the check for source
    // covers. The album's image wins over the fallback, and medium wins over small.
    void thumbnails()
    {
        struct Case
        {
            const char *name;
            Json map;
            std::optional<QString> fallback;
            std::optional<QString> thumbnail;
        };
        const std::vector<Case> cases{
            {"the album's largest image",
                Json{{"album", Json{{"image", Json{{"small", "s"}, {"medium", "m"}}}}}}, u"fb"_s,
                u"m"_s},
            {"an image given as text", Json{{"album", Json{{"image", "t"}}}}, std::nullopt, u"t"_s},
            {"no album image: the fallback", Json{{"album", Json{{"id", 1}}}}, u"fb"_s, u"fb"_s},
            {"nothing at all", Json{{"id", 1}, {"source", "QOBUZ"}}, std::nullopt, std::nullopt},
        };
        for (const Case &c : cases) {
            const Json done = tracks::withThumbnail(c.map, c.fallback);
            QVERIFY2(!done.contains("source"), c.name);
            const std::optional<QString> thumbnail = presentMemberText(done, "thumbnailUrl");
            QVERIFY2(thumbnail == c.thumbnail, c.name);
            // The chosen thumbnail is also written back to the album's image. In the first case
            // small changes from s to m.
            if (c.thumbnail)
                QVERIFY2(done["album"]["image"]["small"] == Json(toStd(*c.thumbnail)), c.name);
        }
    }

    // A track is dropped only when streamable is the boolean false and sampleable is not the
    // boolean true. A missing key or a text value refuses nothing.
    void onlyPlayableTracksAreSent()
    {
        struct Case
        {
            const char *name;
            QList<Json> maps;
            QStringList sent;
        };
        // The flag is looked up at the top level first and then inside data, so a true at the top
        // overrides a false below it.
        const std::vector<Case> cases{
            {"a sample, a refused one and one without the key",
                {Json{{"id", "1"}, {"streamable", false}, {"sampleable", true}},
                    Json{{"id", "2"}, {"streamable", false}}, Json{{"id", "3"}}},
                {u"1"_s, u"3"_s}},
            {"the key inside data",
                {Json{{"id", "1"}, {"data", Json{{"streamable", false}}}},
                    Json{{"id", "2"}, {"data", Json{{"streamable", true}}}}},
                {u"2"_s}},
            {"the top level first",
                {Json{{"id", "1"}, {"streamable", true}, {"data", Json{{"streamable", false}}}}},
                {u"1"_s}},
            {"a sampleable flag that is only text",
                {Json{{"id", "1"}, {"streamable", false}, {"sampleable", "true"}}}, {}},
            {"nobody has the key: all sent", {Json{{"id", "1"}}, Json{{"id", "2"}}},
                {u"1"_s, u"2"_s}},
            {"streamable as text is no refusal", {Json{{"id", "1"}, {"streamable", "false"}}},
                {u"1"_s}},
        };
        for (const Case &c : cases)
            QVERIFY2(idsOf(tracks::streamable(c.maps)) == c.sent, c.name);
    }
};

// The registration is inside the namespace here, so the class name needs no using declaration.
ORVIA_TEST(QobuzDeviceTracksTest)

} // namespace orvia::test

#include "qobuz_device_tracks_test.moc"
