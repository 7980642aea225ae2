/*
 * Checks the demo music source, which makes up its records from a small catalogue of titles and
 * names, and checks how that catalogue is read. Tracks, albums and artists come in fixed numbers,
 * 30, 12 and 12, and reuse the catalogue's texts in turn, while genres are only as many as the
 * catalogue lists. A record depends on its index alone, so pages fit together and repeated calls
 * agree. Loading a bad catalogue file logs a message and gives an empty catalogue.
 */
#include "captured_log.h"
#include "data/dtos/mock_music_data_source.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace mock_music_detail {

QStringList trackIds(const QList<MusicTrack> &tracks)
{
    QStringList ids;
    for (const MusicTrack &track : tracks)
        ids.append(track.id);
    return ids;
}

// `to` is not included: from 25 to 30 gives the five ids 25 to 29, and equal bounds give an empty
// list.
QStringList range(const QString &prefix, int from, int to)
{
    QStringList ids;
    for (int i = from; i < to; ++i)
        ids.append(prefix + QString::number(i));
    return ids;
}

// The catalogue the app ships, read from its resources.
const MockMusicDataSource &shipped()
{
    // Loaded at the first call and then shared by the tests, which only read from it.
    static const MockMusicDataSource source(MockMusicCatalogue::load());
    return source;
}

} // namespace mock_music_detail

class MockMusicDataSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shipsItsCatalogueInTheResources()
    {
        // The log has to be captured before loading. A missing or broken file does not stop
        // load(), so the empty log is what shows that the resource was found and read.
        CapturedLog log;
        const MockMusicCatalogue catalogue = MockMusicCatalogue::load();
        QCOMPARE(log.lines(), QStringList());
        // The expected records further down rest on these counts: 8 titles and 7 names decide
        // which text an index gets. Adding a title or a name to the catalogue moves them.
        QCOMPARE(catalogue.albumTitles.size(), 8);
        QCOMPARE(catalogue.artistNames.size(), 7);
        QCOMPARE(catalogue.genreNames,
            (QStringList{
                u"Jazz"_s, u"Classical"_s, u"Blues"_s, u"Rock"_s, u"Folk"_s, u"Electronic"_s}));
        QVERIFY(catalogue.imageOrigin.startsWith(u"https://"_s));
        for (const QString &text : catalogue.albumTitles + catalogue.artistNames)
            QVERIFY2(!text.trimmed().isEmpty(), "a blank demo text");
    }

    void pagesTracks_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("ids");

        const QString prefix = u"mock-track-"_s;
        QTest::addRow("first page") << 10 << 0 << mock_music_detail::range(prefix, 0, 10);
        // Ten tracks from 25 on would reach past the total of 30, so the page ends after five.
        QTest::addRow("last, short page") << 10 << 25 << mock_music_detail::range(prefix, 25, 30);
        QTest::addRow("offset at the end") << 10 << 30 << QStringList();
        QTest::addRow("offset past the end") << 10 << 31 << QStringList();
        QTest::addRow("all") << 100 << 0 << mock_music_detail::range(prefix, 0, 30);
        QTest::addRow("limit 0") << 0 << 3 << QStringList();
        // A negative limit gives an empty page and does not mean "no limit".
        QTest::addRow("negative limit") << -1 << 0 << QStringList();
        // A negative offset counts as 0 and does not shorten the page: limit 2 still gives tracks
        // 0 and 1.
        QTest::addRow("negative offset") << 2 << -5 << mock_music_detail::range(prefix, 0, 2);
    }

    void pagesTracks()
    {
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QStringList, ids);
        QCOMPARE(
            mock_music_detail::trackIds(mock_music_detail::shipped().tracks(limit, offset)), ids);
    }

    void generatesTracksFromTheCatalogue()
    {
        const MockMusicDataSource &source = mock_music_detail::shipped();
        const QStringList &albums = source.catalogue().albumTitles;
        const QStringList &artists = source.catalogue().artistNames;
        const QList<MusicTrack> tracks = source.tracks(30, 0);
        QCOMPARE(tracks.size(), 30);
        // Index 11 wraps around both lists: 11 mod 8 is 3 for the album and 11 mod 7 is 4 for the
        // artist. The title shows the index plus one, #12, and the track number runs from 1 to 10,
        // here 11 mod 10 plus 1, which is 2.
        QCOMPARE(tracks[11],
            (MusicTrack{.id = u"mock-track-11"_s,
                .title = albums[3] + u" #12"_s,
                .artist = artists[4],
                .album = albums[3],
                .trackNumber = 2,
                .isFavorite = false}));
        // The last track checks the upper end: 29 mod 10 plus 1 is 10, 29 mod 8 is 5 and 29 mod 7
        // is 1.
        QCOMPARE(tracks[29].trackNumber, std::optional(10));
        QCOMPARE(tracks[29].title, albums[5] + u" #30"_s);
        QCOMPARE(tracks[29].artist, artists[1]);
        // The same call gives the same records.
        QCOMPARE(source.tracks(30, 0), tracks);
    }

    void pagesGenresInTheirOrder()
    {
        const MockMusicDataSource &source = mock_music_detail::shipped();
        const QList<MusicGenre> first = source.genres(3, 0);
        QCOMPARE(first.size(), 3);
        QCOMPARE(first[0], (MusicGenre{.id = u"mock-genre-0"_s, .name = u"Jazz"_s}));
        QCOMPARE(first[1].name, u"Classical"_s);
        QCOMPARE(first[2].name, u"Blues"_s);
        const QList<MusicGenre> rest = source.genres(10, 4);
        // Six genres less an offset of 4 leave two. Genres are not repeated to fill the limit of
        // 10, and their ids count from the start of the list, not of the page.
        QCOMPARE(rest.size(), 2);
        QCOMPARE(rest[1], (MusicGenre{.id = u"mock-genre-5"_s, .name = u"Electronic"_s}));
    }

    void generatesAlbumsWithUnpaddedDates()
    {
        const MockMusicDataSource &source = mock_music_detail::shipped();
        const QString origin = source.catalogue().imageOrigin;
        const QList<MusicAlbum> albums = source.recentAlbums(100);
        QCOMPARE(albums.size(), 12);
        // The day is the index plus one without a leading zero, so this is not the padded ISO
        // form. Sorted as text, day 12 would come before day 2.
        QCOMPARE(albums[0].dateAdded, std::optional(u"2026-06-1"_s));
        // The texts wrap as they do for tracks, giving title 3 and artist 4. The picture's address
        // uses the index itself, 11, while the day is 12.
        QCOMPARE(albums[11],
            (MusicAlbum{.id = u"mock-album-11"_s,
                .title = source.catalogue().albumTitles[3],
                .artist = source.catalogue().artistNames[4],
                .imageUrl = origin + u"/seed/orviaalbum11/300/300"_s,
                .dateAdded = u"2026-06-12"_s,
                .favorite = false}));
        // The offset picks albums 10 and 11, the last two of the twelve.
        QCOMPARE(source.recentAlbums(2, 10).size(), 2);
        QCOMPARE(source.recentAlbums(2, 10)[1].id, u"mock-album-11"_s);
    }

    void generatesArtistsWithPlaceholderPictures()
    {
        const MockMusicDataSource &source = mock_music_detail::shipped();
        const QList<MusicArtist> artists = source.recommendedArtists(20);
        QCOMPARE(artists.size(), 12);
        // With seven names, artist 8 takes name 1 again (8 mod 7), while its id and picture keep
        // the index 8, so the records stay distinct.
        QCOMPARE(artists[8],
            (MusicArtist{.id = u"mock-artist-8"_s,
                .name = source.catalogue().artistNames[1],
                .imageUrl = source.catalogue().imageOrigin + u"/seed/orviaartist8/300/300"_s}));
        QCOMPARE(source.recommendedArtists(5, 10).size(), 2);
    }

    void listsFolderChildren_data()
    {
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QString>("ext");

        // Without a list of wanted extensions the tracks are mp3 files; otherwise they take the
        // first extension of the list and ignore the rest.
        QTest::addRow("no extensions") << QStringList() << u"mp3"_s;
        QTest::addRow("first of several") << QStringList{u"flac"_s, u"wav"_s} << u"flac"_s;
    }

    void listsFolderChildren()
    {
        QFETCH(QStringList, extensions);
        QFETCH(QString, ext);
        const QList<FolderEntry> entries
            = mock_music_detail::shipped().folderChildren(extensions, u"/usb/Music"_s);
        // Three folders come first, then five tracks. Both are numbered from 1, so folder n is at
        // n - 1 and track n at n + 2, positions 3 to 7.
        QCOMPARE(entries.size(), 8);
        for (int n = 1; n <= 3; ++n) {
            const QString name = u"Folder "_s + QString::number(n);
            // Both paths are the parent folder, a slash and the name. A folder leaves its
            // extension at the default.
            QCOMPARE(entries[n - 1],
                (FolderEntry{.path = u"/usb/Music/"_s + name,
                    .uiPath = u"/usb/Music/"_s + name,
                    .name = name,
                    .isDir = true}));
        }
        for (int n = 1; n <= 5; ++n) {
            const QString name = u"Track "_s + QString::number(n) + u'.' + ext;
            QCOMPARE(entries[n + 2],
                (FolderEntry{.path = u"/usb/Music/"_s + name,
                    .uiPath = u"/usb/Music/"_s + name,
                    .name = name,
                    .isDir = false,
                    .ext = ext}));
        }
    }

    void readsACatalogueLeniently()
    {
        Json document = Json::parse(R"({"albumTitles":["A",3,null,"B"],"artistNames":"not a list",
            "genreNames":["G"]})");
        document["imageOrigin"] = "https://img.example.com:8443";
        const MockMusicCatalogue catalogue = MockMusicCatalogue::read(document);
        // The number and the null are dropped from the titles and the rest keep their order. A
        // text where a list belongs reads as an empty list and does not spoil the other fields.
        // The port is part of the origin and is kept.
        QCOMPARE(catalogue,
            (MockMusicCatalogue{.albumTitles = {u"A"_s, u"B"_s},
                .artistNames = {},
                .genreNames = {u"G"_s},
                .imageOrigin = u"https://img.example.com:8443"_s}));
    }

    // Only an https scheme with a host, and perhaps a port, is accepted. The path of the picture
    // is appended to the origin directly, so an origin with a path of its own is refused, as is
    // one with user info.
    void acceptsOnlyASecureImageOrigin_data()
    {
        QTest::addColumn<Json>("origin");
        QTest::addColumn<bool>("kept");

        QTest::addRow("https origin") << Json("https://img.example.com") << true;
        QTest::addRow("plain http") << Json("http://img.example.com") << false;
        QTest::addRow("with a path") << Json("https://img.example.com/x") << false;
        QTest::addRow("with user info") << Json("https://u@img.example.com") << false;
        QTest::addRow("not a text") << Json(12) << false;
        QTest::addRow("no host") << Json("https://") << false;
    }

    void acceptsOnlyASecureImageOrigin()
    {
        QFETCH(Json, origin);
        QFETCH(bool, kept);
        const Json document = Json::object({{"imageOrigin", origin}});
        const MockMusicDataSource source(MockMusicCatalogue::read(document));
        // The origin is judged by its effect: a refused one leaves the album without a picture
        // address. Reading the first album works although the catalogue has no titles, because the
        // number of albums does not depend on it.
        const std::optional<QString> image = source.recentAlbums(1)[0].imageUrl;
        QCOMPARE(image.has_value(), kept);
    }

    void anEmptyCatalogueStillGivesRecords()
    {
        // With empty lists there is no count to wrap the index by, so the texts must come out
        // empty and not be looked up. The fixed numbers of records stay the same.
        const MockMusicDataSource source{MockMusicCatalogue{}};
        const QList<MusicTrack> tracks = source.tracks(30, 0);
        QCOMPARE(tracks.size(), 30);
        // An empty album title followed by the number leaves the space in front.
        QCOMPARE(tracks[0].title, u" #1"_s);
        QCOMPARE(tracks[0].artist, QString());
        // Genres are the catalogue's own entries, so none listed means none returned.
        QCOMPARE(source.genres(10, 0).size(), 0);
        QCOMPARE(source.recentAlbums(100).size(), 12);
        QCOMPARE(source.recentAlbums(100)[0].imageUrl, std::nullopt);
    }

    void aMissingOrBrokenFileIsLoggedAndReadsEmpty()
    {
        CapturedLog log;
        // A file that cannot be found gives an empty catalogue and one log line, so a caller gets
        // a usable value either way.
        QCOMPARE(MockMusicCatalogue::load(u":/no/such/demo.json"_s), MockMusicCatalogue{});
        QCOMPARE(log.count(u"[demo] no demo music file"_s), 1);
        // Any resource that is not a JSON object, such as this area's own source.
        QCOMPARE(MockMusicCatalogue::load(
                     QStringLiteral(QT_TESTCASE_SOURCEDIR) + u"/classic_records/CMakeLists.txt"_s),
            MockMusicCatalogue{});
        // This is a second message, not the one for a missing file. The source folder has to exist
        // where the test runs; if it did not, the load would report a missing file and this count
        // would be 0.
        QCOMPARE(log.count(u"[demo] demo music file is not a JSON object"_s), 1);
    }
};

} // namespace orvia::test

using orvia::test::MockMusicDataSourceTest;
ORVIA_TEST(MockMusicDataSourceTest)
#include "mock_music_data_source_test.moc"
