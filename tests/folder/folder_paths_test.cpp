#include "core/json.h"
#include "models/playback_state.h"
#include "sources/folder/smb_text.h"
#include "sources/folder/streamer_storage.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using OptText = std::optional<QString>;

// The path rules of the streamer's storage and its shares, with the worked examples.
class FolderPathsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extensionsFollowTheDotRule_data()
    {
        QTest::addColumn<OptText>("ext");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<OptText>("expected");
        QTest::addRow("given, trimmed and lower-cased, one dot dropped")
            << OptText(u" .FLAC "_s) << u"/a/b.mp3"_s << u"b.mp3"_s << OptText(u"flac"_s);
        QTest::addRow("a blank given one falls back to the name")
            << OptText(u"  "_s) << QString() << u"Song.WAV"_s << OptText(u"wav"_s);
        QTest::addRow("the name before the path")
            << OptText() << u"/a/b.mp3"_s << u"b.dsf"_s << OptText(u"dsf"_s);
        QTest::addRow("the path's last segment without a name")
            << OptText() << u"/a/b.Ogg/"_s << QString() << OptText(u"ogg"_s);
        QTest::addRow(".hidden has none") << OptText() << QString() << u".hidden"_s << OptText();
        QTest::addRow("track. has none") << OptText() << QString() << u"track."_s << OptText();
        QTest::addRow("no dot") << OptText() << u"/a/README"_s << u"README"_s << OptText();
    }
    void extensionsFollowTheDotRule()
    {
        QFETCH(OptText, ext);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QTEST(StreamerStorage::extOf(ext, path, name), "expected");
    }

    void segmentsAndBaseNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("base");
        QTest::addRow("a file") << u"/a/b.flac"_s << u"b.flac"_s << u"b.flac"_s;
        QTest::addRow("one trailing slash") << u"/a/b/"_s << u"b"_s << u"b"_s;
        QTest::addRow("two trailing slashes: the last segment is empty")
            << u"/a/b//"_s << QString() << u"b"_s;
        QTest::addRow("no slash") << u"b"_s << u"b"_s << u"b"_s;
        QTest::addRow("backslashes count for the base name only")
            << u"C:\\a\\b.flac"_s << u"C:\\a\\b.flac"_s << u"b.flac"_s;
    }
    void segmentsAndBaseNames()
    {
        QFETCH(QString, path);
        QTEST(StreamerStorage::lastSegment(path), "last");
        QTEST(StreamerStorage::fileBaseName(path), "base");
    }

    void storageFoldersHaveOneNormalForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<OptText>("parent");
        QTest::addRow("the root stays") << u"/"_s << u"/"_s << OptText(u"/"_s);
        QTest::addRow("storage becomes the mount form")
            << u" /storage/usb1/Music/ "_s << u"/mnt/media_rw/usb1/Music"_s
            << OptText(u"/mnt/media_rw/usb1"_s);
        QTest::addRow("an http URL gives its path")
            << u"http://10.0.0.2:8080/storage/usb1/A/"_s << u"/mnt/media_rw/usb1/A"_s
            << OptText(u"/mnt/media_rw/usb1"_s);
        QTest::addRow("backslashes") << u"\\storage\\usb1\\x.jpg"_s << u"/mnt/media_rw/usb1/x.jpg"_s
                                     << OptText(u"/mnt/media_rw/usb1"_s);
        QTest::addRow("no slash: the root is its parent")
            << u"cover.jpg"_s << u"cover.jpg"_s << OptText(u"/"_s);
        QTest::addRow("empty") << u"  "_s << QString() << OptText();
    }
    void storageFoldersHaveOneNormalForm()
    {
        QFETCH(QString, path);
        QTEST(StreamerStorage::normalizeMediaDir(path), "normal");
        QTEST(StreamerStorage::parentMediaDir(path), "parent");
    }

    void storageAndMountFormsMatchInAnyCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("strippedA");
        QTest::addColumn<bool>("match");
        QTest::addRow("storage against mount form, any letter case")
            << u"/storage/usb1/Music/A.flac"_s << u"/MNT/media_rw/USB1/music/a.FLAC"_s
            << u"usb1/music/a.flac"_s << true;
        QTest::addRow("leading slashes") << u"///storage/x"_s << u"x"_s << u"x"_s << true;
        QTest::addRow("another file")
            << u"/storage/usb1/a.flac"_s << u"/storage/usb1/b.flac"_s << u"usb1/a.flac"_s << false;
        QTest::addRow("empty never matches") << QString() << QString() << QString() << false;
    }
    void storageAndMountFormsMatchInAnyCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(StreamerStorage::stripStoragePath(a), "strippedA");
        QTEST(StreamerStorage::pathsMatch(a, b), "match");
    }

    void thumbnailChannelNamesBecomeStoragePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addRow("relative") << u"usb1/a.flac"_s << u"/storage/usb1/a.flac"_s;
        QTest::addRow("mount form") << u"/mnt/media_rw/usb1/a.flac"_s << u"/storage/usb1/a.flac"_s;
        QTest::addRow("storage form unchanged")
            << u" /storage/usb1/a.flac"_s << u"/storage/usb1/a.flac"_s;
        QTest::addRow("another absolute path") << u"/data/a.flac"_s << u"/data/a.flac"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void thumbnailChannelNamesBecomeStoragePaths()
    {
        QFETCH(QString, name);
        QTEST(StreamerStorage::normalizeUdpFilenameToStoragePath(name), "expected");
    }

    void imagePathSegmentsAreEncodedOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addRow("a blank") << u"/mnt/media_rw/usb1/Green Room/folder.jpg"_s
                                 << u"/mnt/media_rw/usb1/Green%20Room/folder.jpg"_s;
        QTest::newRow("already encoded %20 stays")
            << u"/a/Green%20Room/x.jpg"_s << u"/a/Green%20Room/x.jpg"_s;
        QTest::addRow("? and # are kept inside their segment")
            << u"/a/What?#1.jpg"_s << u"/a/What%3F%231.jpg"_s;
        QTest::addRow("URI component marks stay") << u"/a/(x)!'*~.jpg"_s << u"/a/(x)!'*~.jpg"_s;
        QTest::addRow("a malformed escape is encoded as written")
            << u"/a/100%.jpg"_s << u"/a/100%25.jpg"_s;
        QTest::addRow("empty segments and no leading slash") << u"a//b c"_s << u"a//b%20c"_s;
        QTest::addRow("non-ASCII") << u"/가/é.jpg"_s << u"/%EA%B0%80/%C3%A9.jpg"_s;
    }
    void imagePathSegmentsAreEncodedOnce()
    {
        QFETCH(QString, path);
        QTEST(StreamerStorage::encodeImagePathSegments(path), "expected");
    }

    void coverFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cover");
        QTest::addRow("folder.jpg") << u"folder.jpg"_s << true;
        QTest::addRow("upper case") << u" FOLDER.PNG "_s << true;
        QTest::addRow("Cover.Webp") << u"Cover.Webp"_s << true;
        QTest::addRow("front.gif") << u"front.gif"_s << true;
        QTest::addRow("album.jpeg") << u"album.jpeg"_s << true;
        QTest::addRow("another base") << u"back.jpg"_s << false;
        QTest::addRow("another kind") << u"cover.bmp"_s << false;
        QTest::addRow("no base") << u".jpg"_s << false;
    }
    void coverFileNames()
    {
        QFETCH(QString, name);
        QTEST(StreamerStorage::isFolderCoverFileName(name), "cover");
    }

    void coversAreSearchedInTheFilesFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<OptText>("expected");
        QTest::addRow("a file") << u"/storage/usb1/Video/Live.mkv"_s
                                << OptText(u"/storage/usb1/Video"_s);
        QTest::addRow("a folder with a trailing slash")
            << u"/storage/usb1/Video/"_s << OptText(u"/storage/usb1/Video"_s);
        QTest::addRow("a file in the root") << u"/a.mp4"_s << OptText();
        QTest::addRow("empty") << QString() << OptText();
    }
    void coversAreSearchedInTheFilesFolder()
    {
        QFETCH(QString, path);
        QTEST(StreamerStorage::coverSearchDir(path), "expected");
        QCOMPARE(StreamerStorage::deviceImagePath(u"/storage/usb1/A"_s), u"/mnt/media_rw/usb1/A"_s);
    }

    void smbUrlsBecomeMountPaths_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<OptText>("cifs");
        QTest::addColumn<QString>("favourite");
        QTest::addRow("host, share, folder and a trailing slash")
            << u"smb://host/Share/Dir/"_s << OptText(u"/mnt/media_rw/cifs/host/Share/Dir"_s)
            << u"/mnt/media_rw/cifs/host/Share/Dir"_s;
        QTest::addRow("an upper-case scheme has no favourite form, only a mount path")
            << u"SMB://me:p%40ss@host/Share/My%20Dir"_s
            << OptText(u"/mnt/media_rw/cifs/host/Share/My Dir"_s)
            << u"SMB://me:p%40ss@host/Share/My%20Dir"_s;
        QTest::addRow("with a login: the favourite keeps all after the first @, undecoded")
            << u"smb://me:pw@host/Share/My%20Dir"_s
            << OptText(u"/mnt/media_rw/cifs/host/Share/My Dir"_s)
            << u"/mnt/media_rw/cifs/host/Share/My%20Dir"_s;
        QTest::addRow("only a host") << u"smb://host"_s << OptText() << u"smb://host"_s;
        QTest::addRow("storage paths are not SMB")
            << u"/storage/usb1"_s << OptText() << u"/storage/usb1"_s;
    }
    void smbUrlsBecomeMountPaths()
    {
        QFETCH(QString, url);
        QTEST(StreamerStorage::smbUrlToCifsPath(url), "cifs");
        QTEST(StreamerStorage::albumFavQueryPath(url), "favourite");
    }

    void pathsAreShownAsUsersReadThem_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("smb");
        QTest::addRow("a share") << u"/mnt/media_rw/cifs/host/Music"_s << u"smb://host/Music"_s
                                 << true;
        QTest::addRow("mount form") << u"/mnt/media_rw/usb1/A"_s << u"/storage/usb1/A"_s << false;
        QTest::addRow("an smb URL") << u" smb://host/A "_s << u"smb://host/A"_s << true;
        QTest::addRow("empty") << QString() << QString() << false;
    }
    void pathsAreShownAsUsersReadThem()
    {
        QFETCH(QString, path);
        QTEST(StreamerStorage::displayUserPath(path), "shown");
        QTEST(StreamerStorage::isSmbDevicePath(path), "smb");
    }

    void theSmbFilePlayingIsFound_data()
    {
        QTest::addColumn<QString>("playing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        QTest::addRow("its mount path, another case and a trailing slash")
            << u"/MNT/media_rw/cifs/nas/music/jazz/A.flac/"_s << u"a.flac"_s << true;
        QTest::addRow("over http")
            << u"http://10.0.0.2:8080/mnt/media_rw/cifs/nas/Music/Jazz/a.flac"_s << u"a.flac"_s
            << true;
        QTest::addRow("its smb URL with a login")
            << u"smb://me:pw@nas/Music/Jazz/a.flac"_s << u"a.flac"_s << true;
        QTest::addRow("the folder and the name")
            << u"x/Music/Jazz/a.flac?t=1"_s << u"a.flac"_s << true;
        QTest::addRow("decomposed Hangul composes")
            << u"/elsewhere/\uD55C.flac"_s << u"\u1112\u1161\u11AB.flac"_s << true;
        QTest::addRow("another file")
            << u"/mnt/media_rw/cifs/nas/Music/Jazz/b.flac"_s << u"a.flac"_s << false;
        QTest::addRow("nothing playing") << u"  "_s << u"a.flac"_s << false;
    }
    void theSmbFilePlayingIsFound()
    {
        QFETCH(QString, playing);
        QFETCH(QString, name);
        QTEST(StreamerStorage::isSmbFilePlaying(
                  u"/mnt/media_rw/cifs/nas/Music/Jazz/a.flac"_s, name, playing, u"Music/Jazz"_s),
            "expected");
    }

    void theUsbFilePlayingIsFound_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("subApp");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("expected");
        QTest::addRow("music by its mount path")
            << u"MUSIC"_s << u"/mnt/media_rw/usb1/V/Clip.mp4"_s << QString() << QString() << true;
        QTest::addRow("music by its base name")
            << u"MUSIC"_s << u"/elsewhere/Clip.mp4"_s << QString() << QString() << true;
        QTest::addRow("music never by its title")
            << u"MUSIC"_s << QString() << QString() << u"Clip"_s << false;
        QTest::addRow("a video from its sub-app record, given as JSON text twice")
            << u" video"_s << QString()
            << u"\"{\\\"mDirectFileInfo\\\":{\\\"path\\\":\\\"/storage/usb1/V/Clip.mp4\\\"}}\""_s
            << QString() << true;
        QTest::addRow("a video by its title without extension")
            << u"VIDEO"_s << QString() << u"{broken"_s << u"CLIP"_s << true;
        QTest::addRow("another video")
            << u"VIDEO"_s << u"/storage/usb1/V/Other.mp4"_s << QString() << u"Other.mp4"_s << false;
    }
    void theUsbFilePlayingIsFound()
    {
        QFETCH(QString, playType);
        QFETCH(QString, path);
        QFETCH(QString, subApp);
        QFETCH(QString, title);
        const FolderEntry entry{.path = u"/storage/usb1/V/Clip.mp4"_s,
            .uiPath = u"USB1/V/Clip.mp4"_s,
            .name = u"Clip.mp4"_s,
            .ext = u"mp4"_s};
        PlaybackState state;
        state.playType = playType;
        state.path = path;
        state.subAppJson = subApp;
        state.title = title;
        QTEST(StreamerStorage::isUsbEntryPlaying(entry, state), "expected");
        QVERIFY(!StreamerStorage::isUsbEntryPlaying(
            FolderEntry{.path = entry.path, .name = entry.name, .isDir = true}, state));
    }

    void videoTitlesMatchWithoutShortEndings_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("match");
        QTest::addRow("three-letter upper-case extension") << u"Live.MKV"_s << u"live"_s << true;
        QTest::addRow("five letters stay part of the title")
            << u"Live.intro"_s << u"Live"_s << false;
        QTest::addRow("an empty title never matches") << u" "_s << QString() << false;
    }
    void videoTitlesMatchWithoutShortEndings()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(StreamerStorage::videoTitlesMatch(a, b), "match");
    }

    void sharedPlaybackPathsStopQuietlyAtABrokenRecord()
    {
        PlaybackState state;
        state.path = u" /storage/a.mp4 "_s;
        state.subAppJson = u"{\"path\":\"/p\",\"#pat\":\" \",\"playUrl\":\"http://x/y\","
                           "\"mMusicSongInfo\":{\"data\":\"/d\"}}"_s;
        QCOMPARE(StreamerStorage::videoPlaybackPaths(state),
            (QStringList{u"/storage/a.mp4"_s, u"/p"_s, u"http://x/y"_s, u"/d"_s}));
        state.subAppJson = u"{not json"_s;
        QCOMPARE(StreamerStorage::videoPlaybackPaths(state), QStringList{u"/storage/a.mp4"_s});
    }

    void smbLoginsAreEscapedForTheUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("percent first, then separators")
            << u"p%w@d:/?#"_s << u"p%25w%40d%3A%2F%3F%23"_s;
        QTest::addRow("letters, blanks and non-ASCII stay") << u"a b é-_.*"_s << u"a b é-_.*"_s;
        QTest::addRow("every special character")
            << u"!$^&()+=[]{};'\"\\|,<>~`"_s
            << u"%21%24%5E%26%28%29%2B%3D%5B%5D%7B%7D%3B%27%22%5C%7C%2C%3C%3E%7E%60"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void smbLoginsAreEscapedForTheUrl()
    {
        QFETCH(QString, text);
        QTEST(encodeSmbAuth(text), "expected");
    }
};

} // namespace orvia::test

using orvia::test::FolderPathsTest;
ORVIA_TEST(FolderPathsTest)
#include "folder_paths_test.moc"
