/*
 * Builds a small record in the JSON shape of each service, puts the row's name in its title and
 * often its subtitle field, and checks that the decoded item carries the capped text. The data
 * functions share one set of rows, so every decoder meets the same three names. Title and subtitle
 * are compared with the same expected text, which holds as long as a decoder adds nothing around
 * the name. The tests check that an item came back before they read it.
 */
#include "core/capped_text.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/bugs_dto.h"
#include "data/dtos/kugou_dto.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/tidal_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "name_rows.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace name_rows;

// The names and titles of every streaming service's records are cut where the records are read.
class ServiceRecordCapsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds rows by the "_data" suffix, so each test needs its own member even though the
    // rows are shared. The longest name is 1,048,576 characters; its expected text is MaxNameChars
    // - 1 of them plus an ellipsis, exactly MaxNameChars in all.
    void cloudNamesAreCut_data() { addNameRows(); }
    void cloudNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Json::array is spelled out because plain braces become an object when every element is a
        // pair starting with a text.
        const Json playlists{{"playlists",
            Json::array({{{"id", 1}, {"title", text(name)}, {"ownerName", text(name)}}})}};
        // With ownerSubtitle set, the subtitle is expected to carry ownerName, so one record tests
        // both fields.
        const QList<ContentItem> lists
            = OrviaDto::playlists(playlists, u"ORVIA"_s, {.ownerSubtitle = true});
        // Must come before first(), which may not be called on an empty list; a failed QCOMPARE
        // returns from the test.
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.first().title, expected);
        QCOMPARE(lists.first().subtitle, expected);
        // Folder contents are decoded by another function, so the cut is checked there too. The
        // record names no type, hence the kind argument.
        const QList<ContentItem> albums = OrviaDto::folderContents(
            Json{{"contents", Json::array({{{"id", 2}, {"title", text(name)}}})}},
            ContentItemKind::album);
        QCOMPARE(albums.size(), 1);
        QCOMPARE(albums.first().title, expected);
    }

    void tidalNamesAreCut_data() { addNameRows(); }
    void tidalNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A single artist makes the subtitle exactly that name, with no joining to allow for. The
        // call passes no kind; the record brings its own type.
        const Json album{{"id", 1}, {"type", "ALBUM"}, {"title", text(name)},
            {"artists", Json::array({{{"id", 2}, {"name", text(name)}}})}};
        const std::optional<ContentItem> item = TidalDto::itemFromAny(album);
        // Returns on an empty optional, before the arrow reads through it.
        QVERIFY(item);
        QCOMPARE(item->title, expected);
        QCOMPARE(item->subtitle, expected);
    }

    void qobuzNamesAreCut_data() { addNameRows(); }
    void qobuzNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const Json album{{"id", "1"}, {"title", text(name)}, {"artist", {{"name", text(name)}}}};
        const std::optional<ContentItem> item = QobuzDto::item(album, ContentItemKind::album);
        QVERIFY(item);
        QCOMPARE(item->title, expected);
        QCOMPARE(item->subtitle, expected);
        // A playlist has its name under "name" and its owner's under "owner", where the album used
        // "title" and "artist", so both kinds need a check.
        const Json playlist{{"id", "2"}, {"name", text(name)}, {"owner", {{"name", text(name)}}}};
        const std::optional<ContentItem> list = QobuzDto::item(playlist, ContentItemKind::playlist);
        QVERIFY(list);
        QCOMPARE(list->title, expected);
        QCOMPARE(list->subtitle, expected);
    }

    void bugsNamesAreCut_data() { addNameRows(); }
    void bugsNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // No artist is given, so the title alone is compared.
        const Json album{{"album_id", 1}, {"title", text(name)}};
        const std::optional<ContentItem> item = BugsDto::item(album, ContentItemKind::album);
        QVERIFY(item);
        QCOMPARE(item->title, expected);
        // Tags have their own decoder and their own name key, "tag_nm".
        const QList<ContentItem> tags
            = BugsDto::tagItems({Json{{"tag_id", 3}, {"tag_nm", text(name)}}});
        QCOMPARE(tags.size(), 1);
        QCOMPARE(tags.first().title, expected);
    }

    void kugouNamesAreCut_data() { addNameRows(); }
    void kugouNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const Json track{{"song_id", "1"}, {"song_name", text(name)}, {"singer_name", text(name)}};
        const std::optional<ContentItem> item = KugouDto::track(track);
        QVERIFY(item);
        QCOMPARE(item->title, expected);
        QCOMPARE(item->subtitle, expected);
    }

    void appleMusicNamesAreCut_data() { addNameRows(); }
    void appleMusicNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Both names sit inside "attributes", while id and type stay at the top level.
        const Json album{{"id", "1"}, {"type", "albums"},
            {"attributes", {{"name", text(name)}, {"artistName", text(name)}}}};
        const std::optional<ContentItem> item = AppleMusicDto::item(album);
        QVERIFY(item);
        QCOMPARE(item->title, expected);
        QCOMPARE(item->subtitle, expected);
    }

    void videoNamesAreCut_data() { addNameRows(); }
    void videoNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QList<ContentItem> videos = ZiruzIruzDto::items(Json::array(
            {{{"videoId", "dQw4w9WgXcQ"}, {"title", text(name)}, {"uploaderName", text(name)}}}));
        QCOMPARE(videos.size(), 1);
        QCOMPARE(videos.first().title, expected);
        QCOMPARE(videos.first().subtitle, expected);
        // Playlists take another decoder and key, "playlistNm", so the video check above does not
        // cover them.
        const QList<ContentItem> playlists = ZiruzIruzDto::playlistItems(
            Json::array({{{"playlistId", "PL1"}, {"playlistNm", text(name)}}}));
        QCOMPARE(playlists.size(), 1);
        QCOMPARE(playlists.first().title, expected);
    }
};

} // namespace orvia::test

using orvia::test::ServiceRecordCapsTest;
ORVIA_TEST(ServiceRecordCapsTest)
#include "service_record_caps_test.moc"
