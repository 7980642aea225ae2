#include "sources/folder/streamer_storage.h"
#include "sources/music/music_view_all_path.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(orvia::MusicViewAllPath)

namespace orvia::test::music_view_all_path_detail {

using Kind = MusicViewAllKind;

std::optional<MusicQualityFilter> filter(const QString &type, const QString &value)
{
    return MusicQualityFilter{.type = type, .value = value};
}

MusicViewAllPath list(Kind kind, const QString &sort, const QString &order,
    std::optional<QString> letter = std::nullopt, MusicQualityFilters filters = {},
    const QString &folder = {})
{
    return MusicViewAllPath{.kind = kind,
        .sort = sort,
        .order = order,
        .firstLetter = std::move(letter),
        .filters = std::move(filters),
        .folder = folder};
}

QString describe(const MusicViewAllPath &path)
{
    QStringList filters;
    for (const auto &f : path.filters)
        filters.append(f ? f->type + u'=' + f->value : u"-"_s);
    return u"kind %1 sort '%2' order '%3' letter '%4' filters [%5] folder '%6' genre '%7' desc %8"_s
        .arg(int(path.kind))
        .arg(path.sort, path.order, path.firstLetter.value_or(u"(none)"_s), filters.join(u','),
            path.folder, path.genreId)
        .arg(path.descendingByDefault);
}

} // namespace orvia::test::music_view_all_path_detail

namespace orvia::test {

using namespace music_view_all_path_detail;

// The one grammar of the library's view-all paths: what each path names, defaults included,
// and that what the writer writes the reader reads back.
class MusicViewAllPathTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryKindWithItsDefaults_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<MusicViewAllPath>("expected");

        QTest::addRow("albums alone") << u"albums"_s << list(Kind::albums, u"album"_s, u"asc"_s);
        MusicViewAllPath desc = list(Kind::albums, u"album"_s, u"desc"_s);
        desc.descendingByDefault = true;
        QTest::addRow("albums:desc orders descending") << u"albums:desc"_s << desc;
        MusicViewAllPath descThenAsc = desc;
        descThenAsc.order = u"asc"_s;
        QTest::addRow("a written order wins over :desc")
            << u"albums:desc|album|asc"_s << descThenAsc;
        QTest::addRow("album letter")
            << u"albums|album|asc|K||||"_s << list(Kind::albums, u"album"_s, u"asc"_s, u"K"_s);
        QTest::addRow("album sort by artist, empty order takes asc")
            << u"albums|album_artist|"_s << list(Kind::albums, u"album_artist"_s, u"asc"_s);
        QTest::addRow("filters without a colon or a type leave their slot empty")
            << u"albums|album|asc||lossless|:1|bitdepth:24|/storage/usb/Music"_s
            << list(Kind::albums, u"album"_s, u"asc"_s, std::nullopt,
                   {std::nullopt, std::nullopt, filter(u"bitdepth"_s, u"24"_s)},
                   u"/storage/usb/Music"_s);
        QTest::addRow("a filter keeps its position after an empty one")
            << u"albums|||||lossless:1"_s
            << list(Kind::albums, u"album"_s, u"asc"_s, std::nullopt,
                   {std::nullopt, filter(u"lossless"_s, u"1"_s), std::nullopt});
        QTest::addRow("a value is split at the first colon only")
            << u"albums||||samplerate:88200:x"_s
            << list(Kind::albums, u"album"_s, u"asc"_s, std::nullopt,
                   {filter(u"samplerate"_s, u"88200:x"_s), std::nullopt, std::nullopt});
        QTest::addRow("a folder holding the separator is read whole")
            << u"albums|album|asc|||||/storage/usb/Live|Studio"_s
            << list(Kind::albums, u"album"_s, u"asc"_s, std::nullopt, {},
                   u"/storage/usb/Live|Studio"_s);
        QTest::addRow("an SMB folder stays as written")
            << u"albums|plays|desc|||||smb://nas/Music"_s
            << list(Kind::albums, u"plays"_s, u"desc"_s, std::nullopt, {}, u"smb://nas/Music"_s);

        QTest::addRow("tracks alone") << u"tracks"_s << list(Kind::tracks, u"title"_s, u"asc"_s);
        QTest::addRow("tracks sorted, lettered and filtered; a folder is not read")
            << u"tracks|artist|desc|C|samplerate:88200|||/x"_s
            << list(Kind::tracks, u"artist"_s, u"desc"_s, u"C"_s,
                   {filter(u"samplerate"_s, u"88200"_s), std::nullopt, std::nullopt});

        QTest::addRow("recommendation filters from field 2")
            << u"recommend|lossless:1||samplerate:176400"_s
            << list(Kind::recommend, {}, {}, std::nullopt,
                   {filter(u"lossless"_s, u"1"_s), std::nullopt,
                       filter(u"samplerate"_s, u"176400"_s)});
        QTest::addRow("recommendation alone") << u"recommend"_s << list(Kind::recommend, {}, {});

        QTest::addRow("genres alone") << u"genres"_s << list(Kind::genres, {}, u"asc"_s);
        QTest::addRow("genres descending, no letter")
            << u"genres|desc|"_s << list(Kind::genres, {}, u"desc"_s);
        QTest::addRow("genres letter")
            << u"genres|asc|B"_s << list(Kind::genres, {}, u"asc"_s, u"B"_s);

        QTest::addRow("artists alone")
            << u"artists"_s << list(Kind::artists, u"artist"_s, u"asc"_s);
        QTest::addRow("artists with an order only")
            << u"artists|asc|"_s << list(Kind::artists, u"artist"_s, u"asc"_s);
        QTest::addRow("artists order and letter")
            << u"artists|desc|M"_s << list(Kind::artists, u"artist"_s, u"desc"_s, u"M"_s);
        QTest::addRow("artists sort, order and letter")
            << u"artists|artist|desc|M"_s << list(Kind::artists, u"artist"_s, u"desc"_s, u"M"_s);
        QTest::addRow("artists empty sort and order take the defaults")
            << u"artists|||Z"_s << list(Kind::artists, u"artist"_s, u"asc"_s, u"Z"_s);
        QTest::addRow("composers alone")
            << u"composers"_s << list(Kind::composers, u"composer"_s, u"asc"_s);
        QTest::addRow("composers by another sort")
            << u"composers|album_count|desc"_s
            << list(Kind::composers, u"album_count"_s, u"desc"_s);

        MusicViewAllPath genre = list(Kind::genreTracks, u"title"_s, u"asc"_s);
        genre.genreId = u"12"_s;
        QTest::addRow("one genre") << u"genre:12"_s << genre;
        genre.genreId = u"Drum|Bass"_s;
        QTest::addRow("one genre whose id holds the separator") << u"genre:Drum|Bass"_s << genre;

        QTest::addRow("videos name no list") << u"videos"_s << MusicViewAllPath{};
        QTest::addRow("empty path") << QString() << MusicViewAllPath{};
        QTest::addRow("a longer first word") << u"albumsX|album"_s << MusicViewAllPath{};
        QTest::addRow("upper case is another word") << u"Albums"_s << MusicViewAllPath{};
    }
    void readsEveryKindWithItsDefaults()
    {
        QFETCH(QString, path);
        QFETCH(MusicViewAllPath, expected);
        const MusicViewAllPath read = readMusicViewAllPath(path);
        QVERIFY2(read == expected,
            qPrintable(describe(read) + u"\n   expected "_s + describe(expected)));
        if (expected.kind == Kind::none)
            return;
        // What the writer makes of it reads back the same.
        const QString written = writeMusicViewAllPath(read);
        const MusicViewAllPath again = readMusicViewAllPath(written);
        QVERIFY2(again == read, qPrintable(written + u" -> "_s + describe(again)));
    }

    void writesFilterValuesWithoutTheSeparator_data()
    {
        QTest::addColumn<MusicViewAllPath>("list");
        QTest::addColumn<QString>("path");

        QTest::addRow("bit depth and sample rate as the album filter gives them")
            << list(Kind::albums, u"album"_s, u"desc"_s, std::nullopt,
                   {filter(u"lossless"_s, u"1"_s), filter(u"bitdepth"_s, u"24|"_s),
                       filter(u"samplerate"_s, u"88200|"_s)},
                   u"/storage/usb/Live|Studio"_s)
            << u"albums|album|desc||lossless:1|bitdepth:24|samplerate:88200|/storage/usb/Live|Studio"_s;
        QTest::addRow("tracks with one filter in slot 2")
            << list(Kind::tracks, u"title"_s, u"asc"_s, u"A"_s,
                   {std::nullopt, filter(u"samplerate"_s, u"176400|"_s), std::nullopt})
            << u"tracks|title|asc|A||samplerate:176400|"_s;
        QTest::addRow("a filter without a type is no field") << list(Kind::recommend, {}, {},
            std::nullopt, {filter({}, u"1"_s), filter(u"bit:depth"_s, u"24"_s), std::nullopt})
                                                             << u"recommend||bitdepth:24|"_s;
        QTest::addRow("artists in the short form")
            << list(Kind::artists, u"artist"_s, u"desc"_s) << u"artists|desc|"_s;
        QTest::addRow("composers by another sort") << list(Kind::composers, u"album_count"_s,
            u"asc"_s, u"K"_s) << u"composers|album_count|asc|K"_s;
        QTest::addRow("genres") << list(Kind::genres, {}, u"asc"_s, u"B"_s) << u"genres|asc|B"_s;
        QTest::addRow("nothing") << MusicViewAllPath{} << QString();
    }
    void writesFilterValuesWithoutTheSeparator()
    {
        QFETCH(MusicViewAllPath, list);
        QFETCH(QString, path);
        const QString written = writeMusicViewAllPath(list);
        QCOMPARE(written, path);
        if (list.kind == Kind::albums) {
            // Every field after the filters stays where it was written.
            const MusicViewAllPath read = readMusicViewAllPath(written);
            QCOMPARE(read.folder, list.folder);
            QCOMPARE(read.filters[2], filter(u"samplerate"_s, u"88200"_s));
        }
    }

    void setsTheFirstLetterWhereEachListHasIt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<std::optional<QString>>("expected");

        QTest::addRow("genres") << u"genres|asc|"_s << u"B"_s
                                << std::optional<QString>(u"genres|asc|B"_s);
        QTest::addRow("tracks alone grows to field 4")
            << u"tracks"_s << u"C"_s << std::optional<QString>(u"tracks|||C"_s);
        QTest::addRow("artists with a sort") << u"artists|artist|desc|"_s << u"M"_s
                                             << std::optional<QString>(u"artists|artist|desc|M"_s);
        QTest::addRow("artists with an order only")
            << u"artists|asc|"_s << u"M"_s << std::optional<QString>(u"artists|asc|M"_s);
        QTest::addRow("a letter already there is replaced")
            << u"albums|album|asc|A|lossless:1"_s << u"K"_s
            << std::optional<QString>(u"albums|album|asc|K|lossless:1"_s);
        QTest::addRow("the folder keeps its separator")
            << u"albums|album|asc|||||/a|b"_s << u"K"_s
            << std::optional<QString>(u"albums|album|asc|K||||/a|b"_s);
        QTest::addRow("albums:desc")
            << u"albums:desc"_s << u"D"_s << std::optional<QString>(u"albums:desc|||D"_s);
        QTest::addRow("the recommendation has no letter")
            << u"recommend|lossless:1"_s << u"K"_s << std::optional<QString>();
        QTest::addRow("one genre has no letter")
            << u"genre:12"_s << u"K"_s << std::optional<QString>();
        QTest::addRow("videos have no letter") << u"videos"_s << u"K"_s << std::optional<QString>();
    }
    void setsTheFirstLetterWhereEachListHasIt()
    {
        QFETCH(QString, path);
        QFETCH(QString, letter);
        QTEST(musicPathWithLetter(path, letter), "expected");
    }

    void foldersBecomeTheStreamersPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");

        QTest::addRow("a storage path, trimmed")
            << u"  /storage/usb/Music "_s << u"/storage/usb/Music"_s;
        QTest::addRow("an SMB share, decoded, no trailing slash")
            << u"smb://nas/My%20Music/Jazz//"_s << u"/mnt/media_rw/cifs/nas/My Music/Jazz"_s;
        QTest::addRow("an SMB share with credentials")
            << u"smb://me:secret@nas/Music"_s << u"/mnt/media_rw/cifs/nas/Music"_s;
        QTest::addRow("bytes that are no UTF-8 stay as written")
            << u"smb://nas/A%FF"_s << u"/mnt/media_rw/cifs/nas/A%FF"_s;
        QTest::addRow("an SMB text without a path") << u"smb://nas"_s << u"smb://nas"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void foldersBecomeTheStreamersPaths()
    {
        QFETCH(QString, folder);
        QTEST(StreamerStorage::albumFavQueryPath(folder), "expected");
    }

    void coversAreSearchedInTheFilesFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("expected");

        QTest::addRow("a file") << u"/storage/usb1/Video/Live.mkv"_s
                                << std::optional<QString>(u"/storage/usb1/Video"_s);
        QTest::addRow("a folder, trailing slash dropped")
            << u"/storage/usb1/Video/"_s << std::optional<QString>(u"/storage/usb1/Video"_s);
        QTest::addRow("a hidden folder is a folder")
            << u"/storage/usb1/.thumbs"_s << std::optional<QString>(u"/storage/usb1/.thumbs"_s);
        QTest::addRow("backslashes")
            << u"C:\\Videos\\a.mp4"_s << std::optional<QString>(u"C:/Videos"_s);
        QTest::addRow("a file without a folder") << u"a.mp4"_s << std::optional<QString>();
        QTest::addRow("empty") << QString() << std::optional<QString>();
    }
    void coversAreSearchedInTheFilesFolder()
    {
        QFETCH(QString, path);
        QTEST(StreamerStorage::coverSearchDir(path), "expected");
    }
};

} // namespace orvia::test

using orvia::test::MusicViewAllPathTest;
ORVIA_TEST(MusicViewAllPathTest)
#include "music_view_all_path_test.moc"
