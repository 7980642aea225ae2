#include "test_registry.h"

#include "sources/cloud/orvia_home_paths.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// "list type sort filter id kind tag" of a read path, "-" for an absent id.
QString described(const OrviaHomePath &read)
{
    static const QStringList lists{u"favorites"_s, u"homeMyPlaylist"_s, u"libraryMyPlaylist"_s,
        u"libraryFolder"_s, u"memberPlaylist"_s, u"tagPlaylist"_s, u"popularPlaylist"_s,
        u"linked"_s};
    return QStringList{lists.at(int(read.list)), read.type, read.sort,
        read.myPlaylistFilter ? u"mine"_s : u"home"_s, read.id ? QString::number(*read.id) : u"-"_s,
        contentItemKindName(read.folderKind), u"["_s + read.tag + u"]"_s}
        .join(u' ');
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class OrviaHomePathsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grammar_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("read");
        const auto row = [](const char *name, QString path, QString read) {
            QTest::newRow(name) << path << read;
        };
        row("favourite tracks", u"favorite_track"_s, u"favorites track _RECENT home - track []"_s);
        row("favourite artists sorted", u"favorite_artist:TITLE_DESC"_s,
            u"favorites artist TITLE_DESC home - track []"_s);
        row("favourite sort keeps later colons", u"favorite_album:_A:B"_s,
            u"favorites album _A:B home - track []"_s);
        row("favourite empty sort", u"favorite_album:"_s,
            u"favorites album _RECENT home - track []"_s);
        row("home my playlists", u"home_my_playlist"_s,
            u"homeMyPlaylist  _RECENT home - track []"_s);
        row("home my playlists, own filter", u"home_my_playlist|x:_TITLE"_s,
            u"homeMyPlaylist  _TITLE mine - track []"_s);
        row("a bar after the sort is not the filter", u"home_my_playlist:_A|B"_s,
            u"homeMyPlaylist  _A|B home - track []"_s);
        row("library my playlists", u"library_my_playlist:PLAYLIST_TITLE_ASC"_s,
            u"libraryMyPlaylist  PLAYLIST_TITLE_ASC home - track []"_s);
        row("folder with only an id", u"library_folder:17"_s,
            u"libraryFolder  _RECENT home 17 track []"_s);
        row("folder of albums sorted", u"library_folder:17:album:_TITLE_ASC"_s,
            u"libraryFolder  _TITLE_ASC home 17 album []"_s);
        row("folder of an unknown kind lists tracks", u"library_folder:3:video"_s,
            u"libraryFolder  _RECENT home 3 track []"_s);
        row("folder of artists, any case", u"library_folder:3:Artist"_s,
            u"libraryFolder  _RECENT home 3 artist []"_s);
        row("folder id not a number", u"library_folder:abc:album"_s,
            u"libraryFolder  _RECENT home - album []"_s);
        row("member playlists", u"member_playlist:42:Mina"_s,
            u"memberPlaylist   home 42 track []"_s);
        row("member id not a number", u"member_playlist:x"_s,
            u"memberPlaylist   home - track []"_s);
        row("tag decoded and trimmed", u"playlist/tag|%20Jazz%20%26%20Soul%20"_s,
            u"tagPlaylist   home - track [Jazz & Soul]"_s);
        row("empty tag", u"playlist/tag|%20"_s, u"tagPlaylist   home - track []"_s);
        row("popular", u"home_popular_playlist_more"_s, u"popularPlaylist   home - track []"_s);
        row("recent lists go to the linked sections", u"orvia|recent|track||"_s,
            u"linked   home - track []"_s);
        row("a prefix must start the path", u"x_favorite_track"_s, u"linked   home - track []"_s);
    }
    void grammar()
    {
        QFETCH(QString, path);
        QFETCH(QString, read);
        QCOMPARE(described(OrviaHomePaths::parse(path)), read);
    }

    void sorts_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("sent");
        const auto row = [](const char *name, QString list, QString type, QString sort,
                             QString sent) { QTest::newRow(name) << list << type << sort << sent; };
        row("favourite tracks default", u"favorites"_s, u"track"_s, u"_RECENT"_s,
            u"TRACK_RECENT"_s);
        row("favourite albums suffix", u"favorites"_s, u"album"_s, u"_TITLE_ASC"_s,
            u"ALBUM_TITLE_ASC"_s);
        row("favourite artists by title down", u"favorites"_s, u"artist"_s, u"TITLE_DESC"_s,
            u"ARTIST_NAME_DESC"_s);
        row("favourite artists by title up", u"favorites"_s, u"artist"_s, u"TITLE_ASC"_s,
            u"ARTIST_NAME_ASC"_s);
        row("favourite artists other sort", u"favorites"_s, u"artist"_s, u"PLAY_COUNT"_s,
            u"PLAY_COUNT"_s);
        row("title sort of tracks unchanged", u"favorites"_s, u"track"_s, u"TITLE_DESC"_s,
            u"TITLE_DESC"_s);
        row("home my playlists default", u"home"_s, {}, u"_RECENT"_s, u"PLAYLIST_RECENT"_s);
        row("home my playlists suffix", u"home"_s, {}, u"_TITLE"_s, u"PLAYLIST_TITLE"_s);
        row("home my playlists full sort", u"home"_s, {}, u"X_Y"_s, u"X_Y"_s);
        row("library default", u"library"_s, {}, u"_RECENT"_s, u"PLAYLIST_RECENT"_s);
        row("library filtered default sends none", u"libraryFiltered"_s, {}, u"_RECENT"_s,
            QString());
        row("library filtered suffix", u"libraryFiltered"_s, {}, u"_TITLE"_s, u"PLAYLIST_TITLE"_s);
        row("folder default sends none", u"folder"_s, u"track"_s, u"_RECENT"_s, u"<none>"_s);
        row("folder albums suffix", u"folder"_s, u"album"_s, u"_TITLE_ASC"_s, u"ALBUM_TITLE_ASC"_s);
        row("folder full sort", u"folder"_s, u"artist"_s, u"NAME"_s, u"NAME"_s);
    }
    void sorts()
    {
        QFETCH(QString, list);
        QFETCH(QString, type);
        QFETCH(QString, sort);
        QFETCH(QString, sent);
        QString actual;
        if (list == u"favorites")
            actual = OrviaHomePaths::favoritesSort(type, sort);
        else if (list == u"home")
            actual = OrviaHomePaths::homeMyPlaylistSort(sort);
        else if (list.startsWith(u"library"))
            actual = OrviaHomePaths::libraryMyPlaylistSort(sort, list == u"libraryFiltered");
        else
            actual = OrviaHomePaths::libraryFolderSort(contentItemKindFromName(type), sort)
                         .value_or(u"<none>"_s);
        QCOMPARE(actual, sent);
    }

    void paging_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("page");
        QTest::newRow("first") << 20 << 0 << 0;
        QTest::newRow("third") << 20 << 40 << 2;
        QTest::newRow("inside a page") << 20 << 45 << 2;
        QTest::newRow("limit 0") << 0 << 40 << 0;
        QTest::newRow("negative limit") << -5 << 40 << 0;
    }
    void paging()
    {
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(int, page);
        QCOMPARE(OrviaHomePaths::pageNumber(limit, offset), page);
    }

    void endOfList_data()
    {
        QTest::addColumn<int>("total"); // -1: none
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("last");
        QTest::newRow("no total, full page") << -1 << 30 << 30 << 0 << false;
        QTest::newRow("no total, short page") << -1 << 29 << 30 << 0 << true;
        QTest::newRow("total 0 reads as none") << 0 << 30 << 30 << 0 << false;
        QTest::newRow("total reached") << 45 << 15 << 30 << 30 << true;
        QTest::newRow("total not reached") << 45 << 14 << 30 << 30 << false;
        QTest::newRow("full page ends at the total") << 60 << 30 << 30 << 30 << true;
        QTest::newRow("short page before the total") << 100 << 10 << 30 << 0 << false;
    }
    void endOfList()
    {
        QFETCH(int, total);
        QFETCH(int, length);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(bool, last);
        const std::optional<int> known = total < 0 ? std::nullopt : std::optional(total);
        QCOMPARE(OrviaHomePaths::isLastPage(known, length, limit, offset), last);
    }
};

} // namespace orvia::test

using orvia::test::OrviaHomePathsTest;
ORVIA_TEST(OrviaHomePathsTest)
#include "orvia_home_paths_test.moc"
