// The fake streamer's storage tree for the folder browser's tests.
#include "fakes/fake_streamer.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

Json storedEntry(const QString &path, bool isFile, const QString &ext = {})
{
    const QString name = path.section(u'/', -1);
    return Json{{"path", path}, {"name", name}, {"uiPath", u"USB2"_s + path.mid(13)},
        {"isFile", isFile}, {"ext", ext}};
}

// The files of `folder`, their extension read from their names.
QList<Json> filesIn(const QString &folder, const QStringList &names)
{
    QList<Json> files;
    for (const QString &name : names) {
        const qsizetype dot = name.lastIndexOf(u'.');
        files.append(storedEntry(
            folder + u'/' + name, true, dot > 0 ? name.mid(dot + 1).toLower() : QString()));
    }
    return files;
}

QList<Json> foldersIn(const QString &folder, const QStringList &names)
{
    QList<Json> folders;
    for (const QString &name : names)
        folders.append(storedEntry(folder + u'/' + name, false));
    return folders;
}

} // namespace ORVIA_UNIT
} // namespace

FakeStreamerState FakeStreamerState::withStorage()
{
    using ORVIA_UNIT::filesIn;
    using ORVIA_UNIT::foldersIn;
    FakeStreamerState state = withLibrary();
    const QString usb2 = u"/storage/usb2"_s;
    const QString albums = usb2 + u"/Albums"_s;
    state.usbMounts = {u"/storage/usb1"_s, usb2};
    state.folders.insert(usb2,
        foldersIn(
            usb2, {u"Albums"_s, u"Raw"_s, u"Paged"_s, u"NoLast"_s, u"Elsewhere"_s, u"Movies"_s}));
    state.folders.insert(
        albums, foldersIn(albums, {u"Blue"_s, u"Red"_s, u"Green Room"_s, u"Plain"_s}));
    // Covers in several names and letter cases: only the listing finds Blue's (none of the
    // four usual names), Red holds a cover and a front picture, Green Room the usual folder
    // picture, Plain none.
    state.folders.insert(albums + u"/Blue"_s,
        filesIn(albums + u"/Blue"_s, {u"01 Intro.flac"_s, u"Cover.JPG"_s, u"FOLDER.PNG"_s}));
    state.folders.insert(albums + u"/Red"_s,
        filesIn(albums + u"/Red"_s, {u"a.flac"_s, u"front.jpg"_s, u"cover.jpg"_s}));
    state.folders.insert(albums + u"/Green Room"_s,
        filesIn(albums + u"/Green Room"_s, {u"track.flac"_s, u"folder.jpg"_s}));
    state.folders.insert(albums + u"/Plain"_s, filesIn(albums + u"/Plain"_s, {u"x.flac"_s}));
    // Files without an extension beside a music file.
    state.folders.insert(
        usb2 + u"/Raw"_s, filesIn(usb2 + u"/Raw"_s, {u"README"_s, u"song.FLAC"_s, u"notes"_s}));
    // Five files in pages of two, once with "isLast" and once without.
    state.folders.insert(usb2 + u"/Paged"_s,
        filesIn(usb2 + u"/Paged"_s,
            {u"p1.flac"_s, u"p2.flac"_s, u"p3.flac"_s, u"p4.flac"_s, u"p5.flac"_s}));
    state.folderPageSizes.insert(usb2 + u"/Paged"_s, 2);
    state.folders.insert(usb2 + u"/NoLast"_s,
        filesIn(usb2 + u"/NoLast"_s, {u"n1.flac"_s, u"n2.flac"_s, u"n3.flac"_s}));
    state.folderPageSizes.insert(usb2 + u"/NoLast"_s, 2);
    state.foldersWithoutIsLast.append(usb2 + u"/NoLast"_s);
    // Pages that repeat what was listed: the second page of two is the first again.
    state.folders.insert(usb2 + u"/Repeat"_s,
        filesIn(usb2 + u"/Repeat"_s, {u"r1.flac"_s, u"r2.flac"_s, u"r1.flac"_s, u"r2.flac"_s}));
    state.folderPageSizes.insert(usb2 + u"/Repeat"_s, 2);
    // A reply that names the cover of another folder.
    state.folders.insert(usb2 + u"/Elsewhere"_s, filesIn(usb2 + u"/Elsewhere"_s, {u"e.flac"_s}));
    state.folderCovers.insert(usb2 + u"/Elsewhere"_s, albums + u"/Red/cover.jpg"_s);
    state.folders.insert(
        usb2 + u"/Movies"_s, filesIn(usb2 + u"/Movies"_s, {u"Clip.mp4"_s, u"Concert.ISO"_s}));

    // Two shares the streamer mounted, and its USB stick beside them.
    state.networkShares
        = {Json{{"name", "//192.168.0.30"}, {"path", "Music/"}, {"ip", "192.168.0.30"},
               {"isServer", true}, {"id", "me"}, {"pw", "secret"}},
            Json{{"name", "//nas"}, {"path", "Video/"}, {"ip", "nas"}, {"isServer", "1"},
                {"id", ""}, {"pw", ""}},
            Json{{"name", "USB1"}, {"path", "/storage/usb1"}, {"ip", ""}, {"isServer", false}}};
    const QString share = u"/mnt/media_rw/cifs/192.168.0.30/Music"_s;
    state.folders.insert(share,
        {Json{{"path", share + u"/cover.jpg"_s}, {"name", "cover.jpg"}, {"isFile", true},
             {"ext", "jpg"}},
            Json{{"path", share + u"/a.flac"_s}, {"name", "a.flac"}, {"isFile", true},
                {"ext", "flac"}}});
    state.folderFavorites
        = {Json{{"albumFavName", "Blue"}, {"albumFavPath", (albums + u"/Blue"_s).toStdString()}}};
    state.scannerStatus
        = QList<Json>{Json{{"dir", "ALL"}, {"audios", "52"}, {"videos", "5"}, {"status", 3}},
            Json{{"dir", share.toStdString()}, {"audios", "12"}, {"videos", "3"}, {"status", 3}},
            Json{{"dir", usb2.toStdString()}, {"audios", "40"}, {"videos", "2"}, {"status", 3}}};
    return state;
}

} // namespace orvia::test
