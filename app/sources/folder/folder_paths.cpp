// Path rules of the streamer's storage and its network shares: normal forms, the playing-file
// tests, the three spellings of a network path, and the bridge from content items.
#include "sources/folder/folder_rules.h"

#include "core/lenient_json.h"
#include "models/content_item.h"
#include "models/playback_state.h"
#include "sources/folder/folder_text.h"
#include "sources/folder/smb_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;
using namespace orvia::folder_text;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The percent-decoded UTF-8 text, or none when the bytes are no UTF-8.
std::optional<QString> percentDecoded(const QString &text)
{
    // Bytes that are no UTF-8 raise no exception. They only set the decoder's error flag, so it is
    // read after the conversion: "caf%E9s" gives none, while "caf%C3%A9" gives the accented word.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(QByteArray::fromPercentEncoding(text.toUtf8()));
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// Blank members are skipped, so the list never gains an empty candidate. Key order is kept and
// duplicates stay, which does no harm to a search for the first hit.
void appendTrimmed(
    QStringList &paths, const Json &object, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        const QString text = memberText(object, key).trimmed();
        if (!text.isEmpty())
            paths.append(text);
    }
}

// The SMB path as the streamer's UDP answers and queue name it: without an http(s) origin,
// under the share mount.
QString normalizeSmbUdpPath(const QString &path)
{
    static const QRegularExpression origin(
        u"^https?://[^/]+"_s, QRegularExpression::CaseInsensitiveOption);
    QString text = path.trimmed();
    // A blank path stays blank; with the prefix it would turn into the share mount itself.
    if (text.isEmpty())
        return text;
    text.remove(origin);
    if (text.startsWith(CifsPrefix) || text.startsWith(u'/'))
        return text;
    return CifsPrefix + text;
}

} // namespace ORVIA_UNIT
} // namespace

// Gives one spelling to a folder that may come as a web address, with backslashes, or under either
// storage prefix. Backslashes are turned first, because the address test and the prefix test look
// for forward slashes.
QString FolderRules::normalizeMediaDir(const QString &path)
{
    QString text = path.trimmed();
    text.replace(u'\\', u'/');
    if (text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive)) {
        // QUrl::path() also decodes percent escapes and drops the query. An address that does not
        // parse is kept as text.
        const QUrl url(text);
        if (url.isValid())
            text = url.path();
    }
    if (text.startsWith(StoragePrefix))
        text = MountPrefix + text.mid(StoragePrefix.size());
    // The size test keeps the root: "/a//" becomes "/a", but "//" stops at "/".
    while (text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    return text;
}

std::optional<QString> FolderRules::parentMediaDir(const QString &path)
{
    const QString normalised = normalizeMediaDir(path);
    if (normalised.isEmpty())
        return std::nullopt;
    const qsizetype slash = normalised.lastIndexOf(u'/');
    // "/a/b" gives "/a". For "/a" the slash is at 0, and for a name without a slash the index is
    // -1; both give "/". The root is therefore its own parent, and only a blank path has none.
    return slash <= 0 ? u"/"_s : normalised.left(slash);
}

QString FolderRules::deviceImagePath(const QString &path)
{
    const QString text = path.trimmed();
    if (!text.startsWith(u"/storage"_s))
        return text;
    // 8 is the length of "/storage". A bare "/storage" leaves an empty rest, which gets its slash
    // back and comes out as "/mnt/media_rw/".
    QString rest = text.mid(8);
    if (!rest.startsWith(u'/'))
        rest.prepend(u'/');
    return u"/mnt/media_rw"_s + rest;
}

// ---- Is this file playing ----

bool FolderRules::isUsbEntryPlaying(const FolderEntry &entry, const PlaybackState &state)
{
    if (entry.isDir)
        return false;
    const bool video = state.playType.trimmed().toUpper() == u"VIDEO"_s;
    // For anything but video only the state's own path counts. A video may be reported under
    // several paths, and one hit among them is enough.
    const QStringList candidates = video ? videoPlaybackPaths(state) : QStringList{state.path};
    for (const QString &candidate : candidates) {
        if (usbPathHitsFile(entry, candidate))
            return true;
    }
    // The title is the last resort, for a video whose reported paths all missed.
    return video && videoTitlesMatch(entry.name, state.title);
}

// Compares whole paths first and file names after that, so a file of the same name in another
// folder is a hit too. Blank candidates and blank base names are turned away early, so an entry's
// empty uiPath cannot match them.
bool FolderRules::usbPathHitsFile(const FolderEntry &entry, const QString &candidate)
{
    const QString path = candidate.trimmed();
    if (path.isEmpty())
        return false;
    if (pathsMatch(entry.path, path) || (!entry.uiPath.isEmpty() && pathsMatch(entry.uiPath, path)))
        return true;
    const QString base = fileBaseName(path);
    if (base.isEmpty())
        return false;
    return base == entry.name || base == fileBaseName(entry.path)
        || base == fileBaseName(entry.uiPath);
}

QString FolderRules::fileBaseName(const QString &path)
{
    QString text = path;
    text.replace(u'\\', u'/');
    text = withoutTrailingSlashes(text);
    // Without a slash lastIndexOf gives -1, so the whole text is the name. Trailing slashes went
    // before, so "/a/b/" gives "b" and not an empty text.
    return text.mid(text.lastIndexOf(u'/') + 1);
}

bool FolderRules::pathsMatch(const QString &a, const QString &b)
{
    // Two empty paths do not match: an unknown path must not mark an entry as playing.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || stripStoragePath(a) == stripStoragePath(b);
}

// Makes a comparison key, not a usable path: "/storage/USB1/A.mp3" and "/mnt/media_rw/usb1/a.mp3"
// both become "usb1/a.mp3". Leading slashes go first because the prefixes are written without one,
// and at most one prefix is removed.
QString FolderRules::stripStoragePath(const QString &path)
{
    QString text = path;
    while (text.startsWith(u'/'))
        text.remove(0, 1);
    for (const QString &prefix : {u"storage/"_s, u"mnt/media_rw/"_s}) {
        if (text.startsWith(prefix, Qt::CaseInsensitive)) {
            text.remove(0, prefix.size());
            break;
        }
    }
    return text.toLower();
}

QStringList FolderRules::videoPlaybackPaths(const PlaybackState &state)
{
    QStringList paths;
    if (const QString own = state.path.trimmed(); !own.isEmpty())
        paths.append(own);
    if (state.subAppJson.trimmed().isEmpty())
        return paths;
    // The record may be wrapped twice, as a JSON string whose text is JSON again. A blank inner
    // text leaves the string in place, and the object test below then ends with the state's own
    // path alone.
    std::optional<Json> record = parseJson(state.subAppJson.toUtf8());
    if (record && record->is_string()) {
        const std::string inner = record->get<std::string>();
        if (!QString::fromStdString(inner).trimmed().isEmpty())
            record = parseJson(QByteArray::fromStdString(inner));
    }
    if (!record || !record->is_object())
        return paths;
    ORVIA_UNIT::appendTrimmed(paths, *record, {"path", "uiPath", "#pat", "#path", "playUrl"});
    // The "name" member may hold a bare file name. It still works as a candidate, since
    // usbPathHitsFile compares base names after whole paths.
    if (const Json *direct = presentObjectMember(*record, "mDirectFileInfo"))
        ORVIA_UNIT::appendTrimmed(paths, *direct, {"path", "uiPath", "#pat", "name"});
    if (const Json *song = presentObjectMember(*record, "mMusicSongInfo"))
        ORVIA_UNIT::appendTrimmed(paths, *song, {"data", "path"});
    return paths;
}

bool FolderRules::videoTitlesMatch(const QString &a, const QString &b)
{
    const QString key = videoTitleKey(a);
    // Both titles go through the same key, and an empty key matches nothing, so two untitled items
    // are not taken for one.
    return !key.isEmpty() && key == videoTitleKey(b);
}

QString FolderRules::videoTitleKey(const QString &title)
{
    QString key = title.trimmed().toLower();
    const qsizetype dot = key.lastIndexOf(u'.');
    // Up to four characters after the last dot count as an extension: "Film.webm" becomes "film",
    // while "Dr. Strange" has eight after its dot and stays whole. A leading dot is no extension,
    // so ".mkv" is kept.
    if (dot > 0 && key.size() - dot - 1 <= 4)
        key.truncate(dot);
    return key;
}

bool FolderRules::isSmbDevicePath(const QString &path)
{
    const QString lower = path.toLower();
    return lower.contains(u"/cifs/"_s) || lower.contains(u"smb:"_s);
}

QString FolderRules::normalizeUdpFilenameToStoragePath(const QString &name)
{
    const QString text = name.trimmed();
    if (text.isEmpty() || text.startsWith(u"/storage"_s))
        return text;
    if (text.startsWith(MountPrefix))
        return StoragePrefix + text.mid(MountPrefix.size());
    if (text.startsWith(u'/'))
        return text;
    // What is left is a relative name, such as "usb1/a.mp3", and is taken to start at the storage
    // root.
    return StoragePrefix + text;
}

// ---- Network paths ----

std::optional<QString> FolderRules::smbUrlToCifsPath(const QString &url)
{
    // The user part before "@" is matched but not captured, so credentials never reach the result.
    // A host alone does not match: something must follow it.
    static const QRegularExpression smb(
        u"^smb://(?:[^@/]+@)?([^/]+)/(.+)$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = smb.match(url.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString rest = withoutTrailingSlashes(match.captured(2));
    if (rest.isEmpty())
        return std::nullopt;
    return CifsPrefix + match.captured(1) + u'/' + ORVIA_UNIT::percentDecoded(rest).value_or(rest);
}

QString FolderRules::albumFavQueryPath(const QString &path)
{
    const QString text = path.trimmed();
    if (text.isEmpty() || !text.contains(u"smb://"_s))
        return text;
    // With a user part, what follows the first "@" is used as it stands, without percent-decoding.
    // Other addresses go through smbUrlToCifsPath, and one that names nothing below the host comes
    // back unchanged.
    if (const qsizetype at = text.indexOf(u'@'); at >= 0)
        return CifsPrefix + text.mid(at + 1);
    return smbUrlToCifsPath(text).value_or(text);
}

QString FolderRules::displayUserPath(const QString &path)
{
    const QString text = path.trimmed();
    if (text.startsWith(CifsPrefix))
        return u"smb://"_s + text.mid(CifsPrefix.size());
    if (text.startsWith(MountPrefix))
        return StoragePrefix + text.mid(MountPrefix.size());
    return text;
}

bool FolderRules::smbPathsMatch(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // An http origin, a missing mount prefix, trailing slashes and letter case make no difference
    // here; percent escapes do.
    return withoutTrailingSlashes(ORVIA_UNIT::normalizeSmbUdpPath(a)).toLower()
        == withoutTrailingSlashes(ORVIA_UNIT::normalizeSmbUdpPath(b)).toLower();
}

// Goes from the strictest test to the loosest: whole path, smb address turned into a mount path,
// folder and name inside the playing path, and last the file name alone. A blank playing path or
// name never matches.
bool FolderRules::isSmbFilePlaying(const QString &entryCifsPath, const QString &entryName,
    const QString &playingPath, const QString &folderPath)
{
    const QString playing = playingPath.trimmed();
    const QString name = toSmbNfc(entryName).trimmed();
    if (playing.isEmpty() || name.isEmpty())
        return false;
    if (smbPathsMatch(playing, entryCifsPath))
        return true;
    if (const std::optional<QString> cifs = smbUrlToCifsPath(playing);
        cifs && smbPathsMatch(*cifs, entryCifsPath))
        return true;
    const QString folder = folderPath.trimmed();
    if (!folder.isEmpty() && playing.contains(folder + u'/' + name))
        return true;
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    // Also accepts the reversed form, name before folder: "song.flac/Album" for song.flac in
    // "/nas/Music/Album".
    if (!parts.isEmpty() && playing == name + u'/' + parts.last())
        return true;
    return fileBaseName(playing) == name;
}

// ---- Content items ----

FolderEntry folderEntryFromContentItem(const ContentItem &item)
{
    FolderEntry entry;
    // An item without an object as raw data gets an empty object, so the member lookups below find
    // nothing and the fallbacks apply: the id as path, then the path as uiPath.
    entry.raw = item.raw.is_object() ? item.raw : Json::object();
    entry.path = presentMember(entry.raw, "path") ? memberText(entry.raw, "path") : item.id;
    entry.uiPath
        = presentMember(entry.raw, "uiPath") ? memberText(entry.raw, "uiPath") : entry.path;
    entry.name = item.title;
    entry.isDir = false;
    // A blank extension leaves ext unset instead of holding an empty text.
    if (const QString ext = memberText(entry.raw, "ext"); !ext.trimmed().isEmpty())
        entry.ext = ext;
    entry.thumbnailUrl = item.imageUrl;
    return entry;
}

} // namespace orvia
