/*
 * Checks how the kind of a content item is worked out from a type text and a path, and how items
 * are relabelled, copied and named. In the table-driven tests a _data method fills rows and Qt
 * Test runs the method of the same name once per row, with kinds carried as ints. The other tests
 * build their items with contentTestItem or walk the enum by number.
 */
#include "models/content_item.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// -1 stands for "no kind".
int contentKindOrNone(std::optional<ContentItemKind> kind)
{
    return kind ? int(*kind) : -1;
}

// The title, image and raw record are made from the id, so items with different ids differ in
// several fields: id "7" gives the title "Title 7".
ContentItem contentTestItem(ContentItemKind kind, const QString &id)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = u"Title "_s + id,
        .subtitle = u"Artist"_s,
        .imageUrl = u"https://img.example/"_s + id + u".jpg"_s,
        .raw = Json{{"source", "TIDAL"}, {"id", id.toStdString()}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindFromViewAllType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");

        const int none = -1;
        QTest::addRow("empty") << QString() << none;
        QTest::addRow("MIXED") << u"MIXED"_s << none;
        // TRACK_LIST holds the word TRACK yet expects no kind, while ALBUM_TRACKS below expects
        // track, so a plain search for the word would break this row.
        QTest::addRow("TRACK_LIST is a layout") << u"TRACK_LIST"_s << none;
        QTest::addRow("HORIZONTAL_LIST is a layout") << u"HORIZONTAL_LIST"_s << none;
        QTest::addRow("continue watching") << u"CONTINUE_WATCHING"_s << none;
        QTest::addRow("SONGS in lower case") << u"songs"_s << int(ContentItemKind::track);
        QTest::addRow("MIX") << u"MIX"_s << int(ContentItemKind::mix);
        QTest::addRow("MIXES") << u"Mixes"_s << int(ContentItemKind::mix);
        QTest::addRow("MIX token at the end") << u"DAILY_MIX"_s << int(ContentItemKind::mix);
        QTest::addRow("MIX inside a word") << u"REMIXER"_s << none;
        QTest::addRow("FAVORITE_ALBUM") << u"FAVORITE_ALBUM"_s << int(ContentItemKind::album);
        // Where two kind words meet, the rows fix which one wins: track over album, artist over
        // album, video over playlist.
        QTest::addRow("album and track is a track")
            << u"ALBUM_TRACKS"_s << int(ContentItemKind::track);
        QTest::addRow("artist and album is an artist")
            << u"ARTIST_ALBUMS"_s << int(ContentItemKind::artist);
        QTest::addRow("video and playlist is a video")
            << u"VIDEO_PLAYLIST"_s << int(ContentItemKind::video);
        QTest::addRow("PLAYLIST") << u"USER_PLAYLIST"_s << int(ContentItemKind::playlist);
        QTest::addRow("CATEGORY names no kind") << u"CATEGORY"_s << none;
        QTest::addRow("blanks are not trimmed") << u" MIX"_s << none;
    }

    void kindFromViewAllType()
    {
        QFETCH(QString, type);
        QFETCH(int, kind);
        QCOMPARE(contentKindOrNone(contentKindFromViewAllType(type)), kind);
    }

    void forcedKindFallsBackToTheRecentsPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");

        // The null type leaves the path to decide: its third part, album, names the kind, and
        // later parts are ignored.
        QTest::addRow("recent albums")
            << u"orvia|recent|album"_s << QString() << int(ContentItemKind::album);
        QTest::addRow("recent tracks with more parts")
            << u"orvia|recent|track|tidal"_s << QString() << int(ContentItemKind::track);
        QTest::addRow("two parts only") << u"orvia|recent"_s << QString() << -1;
        QTest::addRow("type wins over path")
            << u"orvia|recent|album"_s << u"PLAYLIST"_s << int(ContentItemKind::playlist);
        QTest::addRow("other path") << u"tidal|home|album"_s << u"TRACK_LIST"_s << -1;
        QTest::addRow("path is case-sensitive") << u"ORVIA|RECENT|album"_s << QString() << -1;
    }

    void forcedKindFallsBackToTheRecentsPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(int, kind);
        QCOMPARE(contentKindOrNone(forcedContentItemKind(path, type)), kind);
    }

    // If at least one item has the wanted kind, the others are dropped; if none has it, all stay
    // and take that kind.
    void forcingKeepsMatchesOrRelabelsAll()
    {
        const QList<ContentItem> items{contentTestItem(ContentItemKind::track, u"1"_s),
            contentTestItem(ContentItemKind::album, u"2"_s),
            contentTestItem(ContentItemKind::track, u"3"_s)};

        const auto albums = forceContentItemsKind(items, ContentItemKind::album);
        QCOMPARE(albums, QList<ContentItem>{items.at(1)});

        const auto playlists = forceContentItemsKind(items, ContentItemKind::playlist);
        QCOMPARE(playlists.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(playlists.at(i).kind, ContentItemKind::playlist);
            // Putting the old kind back must give the old item, which shows that nothing else was
            // changed.
            QCOMPARE(playlists.at(i).copyWith({.kind = items.at(i).kind}), items.at(i));
        }

        QCOMPARE(forceContentItemsKind(items, std::nullopt), items);
        // All of the kind already: the very same list.
        const QList<ContentItem> tracks{items.at(0), items.at(2)};
        // Compares buffer addresses rather than values: a QList copy shares its buffer until
        // written to, so equal addresses mean the list was not rebuilt.
        QCOMPARE(
            forceContentItemsKind(tracks, ContentItemKind::track).constData(), tracks.constData());
    }

    void copyWithReplacesOnlyWhatIsGiven()
    {
        const ContentItem item = contentTestItem(ContentItemKind::album, u"7"_s);
        // QString() is a value that is present, so it replaces the title; std::nullopt below means
        // not given.
        const ContentItem renamed = item.copyWith({.title = QString()});
        QCOMPARE(renamed.title, QString());
        QCOMPARE(renamed.imageUrl, item.imageUrl);
        QCOMPARE(renamed.copyWith({.title = item.title}), item);
        // An absent argument cannot clear the image.
        QCOMPARE(item.copyWith({.imageUrl = std::nullopt}).imageUrl, item.imageUrl);
    }

    void kindNamesRoundTrip()
    {
        // Counts on the enumerators running from 0 without gaps and on unknown being the last; a
        // kind placed after it would not be visited.
        for (int i = 0; i <= int(ContentItemKind::unknown); ++i) {
            const auto kind = ContentItemKind(i);
            QCOMPARE(contentItemKindFromName(contentItemKindName(kind)), kind);
        }
        // A round trip alone would pass with swapped names, so one name is pinned.
        QCOMPARE(contentItemKindName(ContentItemKind::composer), u"composer"_s);
        QCOMPARE(contentItemKindFromName(u"podcast"_s), ContentItemKind::unknown);
        QCOMPARE(contentItemKindFromName(u"Album"_s), ContentItemKind::unknown);
    }
};

} // namespace orvia::test

using orvia::test::ContentItemTest;
ORVIA_TEST(ContentItemTest)
#include "content_item_test.moc"
