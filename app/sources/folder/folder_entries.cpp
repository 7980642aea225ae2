// Folder listings and their entries: the storage roots, folder pages, entries from listing
// maps, sibling and reply covers, and image URLs on the streamer's image port.
#include "sources/folder/folder_parts.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/dtos/mock_music_data_source.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "services/web_service_paths.h"
#include "sources/media_library/media_library_folders.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr quint16 ImagePort = 8080;

// The entry list of a listing reply: the first of its list keys that is present.
const Json *entryList(const Json &reply)
{
    // The first key present wins even when its value is no array; the callers check the type and
    // then treat the listing as empty.
    return firstPresentMember(reply, {"externalArr", "list", "items", "files", "mounts", "data"});
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

bool isWebUrl(const QString &text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

// A text that is the address of another scheme than http(s) (a local file, a data URL): never
// a path on the streamer.
bool namesAnotherScheme(const QString &text)
{
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]*:"_s);
    return !isWebUrl(text) && scheme.match(text).hasMatch();
}

// The extension of one name by the dot rule: a dot after the first character and before the
// last, the rest trimmed, lower-cased, one leading dot dropped.
std::optional<QString> extOfName(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.mp3" has its dot at 1 and passes; ".nomedia" (dot at 0) and "a." (dot at the end) have no
    // extension.
    if (dot <= 0 || dot == name.size() - 1)
        return std::nullopt;
    QString ext = name.mid(dot + 1).trimmed().toLower();
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    // "a. " passes the dot test but is blank after trimming, so it ends here as no extension.
    return ext.isEmpty() ? std::nullopt : std::optional<QString>(ext);
}

// Sets the picture in the field and in the raw map, so that readers of either see the same one. A
// raw value that is no object is replaced first, since a text key on an array or a number would
// throw.
FolderEntry withThumbnail(FolderEntry entry, const QString &url)
{
    entry.thumbnailUrl = url;
    if (!entry.raw.is_object())
        entry.raw = Json::object();
    entry.raw["thumbnail"] = url;
    return entry;
}

// The folder of a file path's normal form: before its last "/", "/" for the root.
QString folderOfNormalised(const QString &normalised)
{
    const qsizetype slash = normalised.lastIndexOf(u'/');
    return slash <= 0 ? u"/"_s : normalised.left(slash);
}

} // namespace ORVIA_UNIT
} // namespace

FolderListings::FolderListings(FolderSourceContext &context) : m_ctx(context)
{ }

// ---- Listings ----

QCoro::Task<QList<FolderEntry>> FolderListings::listRoots(QString mediaType)
{
    const std::optional<QString> base = m_ctx.controlBase();
    if (!base) {
        co_return QList<FolderEntry>{FolderEntry{.path = u"/mnt/usb1"_s,
            .uiPath = u"USB Drive 1"_s,
            .name = u"USB Drive 1"_s,
            .isDir = true}};
    }
    // entriesFromResponse() reads the context through this object, so it may run only if the
    // object outlived the wait.
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<Json> mounts = m_ctx.services.music.fetchFolderMounts(*base, mediaType);
    const Json reply = co_await std::move(mounts);
    if (!alive)
        co_return QList<FolderEntry>{};
    co_return entriesFromResponse(reply);
}

QCoro::Task<FolderListingPage> FolderListings::listChildrenPage(
    QStringList extensions, Json folder, int page, QString path)
{
    // Read once, so that the base address and the token belong to the same streamer even if the
    // connection changes during the call.
    const DeviceConnection connection = m_ctx.device();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base) {
        co_return FolderListingPage{.entries
            = filterByExt(m_ctx.services.demo.folderChildren(extensions, path), extensions),
            .isLast = true};
    }
    // Without a usable listing map, a minimal one is made from the path: "/mnt/usb1/Jazz/" gets
    // the name "Jazz".
    Json record = folder.is_object() && !folder.empty()
        ? folder
        : Json{{"path", path}, {"name", lastSegment(path)}};
    const Lifetime::Guard alive = m_lifetime.guard();
    // The service sets the record's page one below the request's, never retries, and bounds
    // the wait by the folder's kind (10 s for a network folder, 60 s otherwise).
    QCoro::Task<Json> listing = m_ctx.services.music.fetchFolderChildren(
        *base, std::move(record), extensions, page, connection.orviaToken);
    const Json reply = co_await std::move(listing);
    if (!alive)
        co_return FolderListingPage{};
    const QList<FolderEntry> entries = entriesFromResponse(reply);
    // Counted from the raw list, before entries are dropped or filtered. If a page of 50 has no
    // file of the wanted kinds and "isLast" is false, the count 50 lets paging go on; a count of
    // the 0 entries kept would end the folder early.
    qsizetype listed = 0;
    if (const Json *list = ORVIA_UNIT::entryList(reply))
        listed = list->is_array() ? qsizetype(list->size()) : 0;
    co_return FolderListingPage{.entries = filterByExt(entries, extensions, true),
        .isLast = usbListingIsLast(reply, listed)};
}

bool FolderRules::usbListingIsLast(const Json &reply, qsizetype count)
{
    // An empty page ends the folder whatever its flag says, so a caller that pages until the last
    // one cannot go round on empty pages.
    if (count > 0 && hasMember(reply, "isLast"))
        return boolValue(reply.is_object() ? &reply.at("isLast") : nullptr);
    return true;
}

QList<FolderEntry> FolderRules::filterByExt(
    const QList<FolderEntry> &entries, const QStringList &extensions, bool keepUnknownExt)
{
    if (extensions.isEmpty())
        return entries;
    QSet<QString> wanted;
    for (const QString &ext : extensions)
        wanted.insert(ext.toLower());
    QList<FolderEntry> kept;
    for (const FolderEntry &entry : entries) {
        // An entry without an extension becomes the empty text here, which `keepUnknownExt`
        // decides on instead of the set.
        const QString ext = entry.ext.value_or(QString()).toLower();
        if (entry.isDir || (ext.isEmpty() ? keepUnknownExt : wanted.contains(ext)))
            kept.append(entry);
    }
    return kept;
}

// ---- Entries ----

bool FolderRules::boolValue(const Json *value)
{
    return MediaLibraryFolders::looseFlag(value);
}

QString FolderRules::lastSegment(const QString &path)
{
    // One trailing "/" is dropped: "/a/b/" gives "b", while "/a/b//" gives an empty text. Without
    // any "/", lastIndexOf() is -1 and the whole text is returned.
    const QString text = path.endsWith(u'/') ? path.chopped(1) : path;
    return text.mid(text.lastIndexOf(u'/') + 1);
}

std::optional<QString> FolderRules::extOf(
    const std::optional<QString> &ext, const QString &path, const QString &name)
{
    // The listing's own extension comes first, then the name's, then the path's. " .FLAC" becomes
    // "flac"; a blank or lone "." says nothing and falls through to the name.
    if (ext) {
        QString given = ext->trimmed().toLower();
        if (given.startsWith(u'.'))
            given.remove(0, 1);
        if (!given.isEmpty())
            return given;
    }
    if (const std::optional<QString> fromName = ORVIA_UNIT::extOfName(name))
        return fromName;
    return ORVIA_UNIT::extOfName(lastSegment(path));
}

bool FolderRules::hasParentStep(const QString &path)
{
    QString text = path;
    text.replace(u'\\', u'/');
    for (const QString &segment : text.split(u'/')) {
        // Each segment is compared whole, as written and decoded: "a/%2e%2e/b" and "a\..\b" step
        // up, while "Live.." is an ordinary name.
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8()).trimmed();
        if (segment.trimmed() == u".."_s || decoded == u".."_s)
            return true;
    }
    return false;
}

FolderEntry FolderListings::entryFromMap(const Json &map) const
{
    FolderEntry entry;
    entry.raw = map.is_object() ? map : Json::object();
    entry.path = memberText(entry.raw, "path");
    // A name that is present is used even when empty; only a missing one is replaced by the last
    // path segment.
    QString name = presentMember(entry.raw, "name") ? memberText(entry.raw, "name")
                                                    : lastSegment(entry.path);
    name.remove(QChar(0xFFFD));
    entry.name = name;
    const auto flag
        = [&entry](std::string_view key) { return boolValue(presentMember(entry.raw, key)); };
    // The first flag present decides. With none, the extension does: "/mnt/usb1/Jazz" becomes a
    // folder and "/mnt/usb1/a.flac" a file. This must come before the extension is stored, as
    // folders get none.
    if (hasMember(entry.raw, "isDir"))
        entry.isDir = flag("isDir");
    else if (hasMember(entry.raw, "isDirectory"))
        entry.isDir = flag("isDirectory");
    else if (hasMember(entry.raw, "isFile"))
        entry.isDir = !flag("isFile");
    else
        entry.isDir = !extOf(std::nullopt, entry.path, entry.name);
    if (!entry.isDir)
        entry.ext = extOf(presentMemberText(entry.raw, "ext"), entry.path, entry.name);
    const QString thumbnail = firstPresentMemberText(entry.raw, {"thumbnail", "thumbnailUrl"});
    // Empty when the picture is refused or no streamer is connected. The covers applied later fill
    // only such blanks.
    entry.thumbnailUrl = encodedAbsoluteImageUrl(thumbnail);
    entry.uiPath
        = presentMember(entry.raw, "uiPath") ? memberText(entry.raw, "uiPath") : entry.path;
    // The name is only shown (the path addresses the entry): cut once its kind is known.
    entry.name = cappedText(std::move(entry.name));
    return entry;
}

QList<FolderEntry> FolderListings::entriesFromResponse(const Json &reply) const
{
    const Json *list = ORVIA_UNIT::entryList(reply);
    if (!list || !list->is_array())
        return {};
    QList<FolderEntry> entries;
    for (const Json &item : *list) {
        if (!item.is_object())
            continue;
        FolderEntry entry = entryFromMap(item);
        // Both paths are checked, since either alone could carry the step up. The logged path is
        // cut to 200 characters, which bounds the line whatever the listing sends.
        if (hasParentStep(entry.path) || hasParentStep(entry.uiPath)) {
            Logging::w(u"folder listing: dropped an entry that steps up a folder: "_s
                + entry.path.left(200));
            continue;
        }
        entries.append(std::move(entry));
    }
    // The sibling cover goes first and therefore wins: the reply's own cover below fills only
    // files that still have no picture.
    entries = applySiblingCover(std::move(entries));

    const QString cover = firstPresentMemberText(reply, {"coverImg", "cover_img"}).trimmed();
    // The reply's cover is used only if it lies in the one folder that the listed files share;
    // otherwise files would show the picture of another folder.
    if (cover.isEmpty() || !coverImgBelongsToListedFolder(cover, entries))
        return entries;
    const std::optional<QString> url = encodedAbsoluteImageUrl(cover);
    if (!url)
        return entries;
    for (FolderEntry &entry : entries) {
        if (!entry.isDir && ORVIA_UNIT::isBlank(entry.thumbnailUrl))
            entry = ORVIA_UNIT::withThumbnail(std::move(entry), *url);
    }
    return entries;
}

QList<FolderEntry> FolderListings::applySiblingCover(QList<FolderEntry> entries) const
{
    const std::optional<FolderEntry> cover = siblingCoverEntry(entries);
    if (!cover)
        return entries;
    // The URL is made once, before the loop. If it is refused, the entries go back unchanged.
    const std::optional<QString> url = encodedAbsoluteImageUrl(cover->path);
    if (!url || url->isEmpty())
        return entries;
    for (FolderEntry &entry : entries) {
        if (!entry.isDir && ORVIA_UNIT::isBlank(entry.thumbnailUrl))
            entry = ORVIA_UNIT::withThumbnail(std::move(entry), *url);
    }
    return entries;
}

// A picture with a usual cover name beats the first JPEG, wherever it stands. Among several such
// names the last one listed is kept: "a.jpg", "cover.png", "folder.jpg" gives "folder.jpg";
// "a.jpg", "b.jpg" gives "a.jpg".
std::optional<FolderEntry> FolderRules::siblingCoverEntry(const QList<FolderEntry> &entries)
{
    std::optional<FolderEntry> named;
    std::optional<FolderEntry> firstJpeg;
    for (const FolderEntry &entry : entries) {
        if (entry.isDir)
            continue;
        if (isFolderCoverFileName(entry.name))
            named = entry;
        const QString ext = entry.ext.value_or(QString()).toLower();
        if (!firstJpeg && (ext == u"jpg"_s || ext == u"jpeg"_s))
            firstJpeg = entry;
    }
    return named ? named : firstJpeg;
}

bool FolderRules::isFolderCoverFileName(const QString &name)
{
    static const QStringList bases{u"cover"_s, u"folder"_s, u"front"_s, u"album"_s};
    static const QStringList kinds{u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s, u"webp"_s};
    const QString text = name.trimmed();
    const qsizetype dot = text.lastIndexOf(u'.');
    // The text before the last dot must be the whole base name: "Cover.JPG" passes,
    // "cover.front.jpg" does not, and ".jpg" has no base at all.
    if (dot <= 0)
        return false;
    return bases.contains(text.left(dot).toLower()) && kinds.contains(text.mid(dot + 1).toLower());
}

bool FolderRules::coverImgBelongsToListedFolder(
    const QString &coverPath, const QList<FolderEntry> &entries)
{
    const std::optional<QString> coverFolder = parentMediaDir(coverPath);
    if (!coverFolder)
        return false;
    // The first file with a usable path sets the reference folder, and each later one must match
    // it. Files in "/mnt/usb1/A" and "/mnt/usb1/B" together give false. Folders are passed over,
    // and a listing without a usable file also gives false.
    std::optional<QString> reference;
    for (const FolderEntry &entry : entries) {
        if (entry.isDir || entry.path.isEmpty())
            continue;
        const QString normalised = normalizeMediaDir(entry.path);
        if (normalised.isEmpty())
            continue;
        const QString folder = normalizeMediaDir(ORVIA_UNIT::folderOfNormalised(normalised));
        if (!reference)
            reference = folder;
        else if (folder != *reference)
            return false;
    }
    return reference && normalizeMediaDir(*coverFolder) == *reference;
}

// ---- Image URLs ----

std::optional<QString> FolderListings::absoluteImageUrl(const std::optional<QString> &text) const
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<QString> ip = m_ctx.deviceIp();
    if (!ip)
        return std::nullopt;
    QString url;
    if (ORVIA_UNIT::isWebUrl(trimmed)) {
        // A listing names only the streamer's own pictures.
        const QUrl parsed(trimmed);
        if (!parsed.isValid() || !discovery::hostsMatch(parsed.host(), ip)
            || hasParentStep(parsed.path(QUrl::FullyEncoded)))
            return std::nullopt;
        url = trimmed;
    } else {
        if (hasParentStep(trimmed) || ORVIA_UNIT::namesAnotherScheme(trimmed))
            return std::nullopt;
        // A relative path gets its missing "/": "Music/a.jpg" would otherwise run straight into
        // the port number.
        url = u"http://"_s + DeviceConnection::normalizeHost(*ip) + u':'
            + QString::number(ORVIA_UNIT::ImagePort) + (trimmed.startsWith(u'/') ? u""_s : u"/"_s)
            + trimmed;
    }
    return url;
}

std::optional<QString> FolderListings::encodedAbsoluteImageUrl(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A full URL is passed on as it stands: encoding it as a path would treat its scheme and host
    // as segments.
    if (ORVIA_UNIT::isWebUrl(trimmed))
        return absoluteImageUrl(trimmed);
    // Tested on the raw text, before encoding can change the characters by which a scheme or a
    // step is recognised.
    if (hasParentStep(trimmed) || ORVIA_UNIT::namesAnotherScheme(trimmed))
        return std::nullopt;
    try {
        return absoluteImageUrl(encodeImagePathSegments(trimmed));
    } catch (const UnsafeServicePathError &) {
        return std::nullopt; // a "." step
    }
}

// Throws UnsafeServicePathError for a path it refuses, such as one with a "." step, so call it
// inside a try block.
QString FolderRules::encodeImagePathSegments(const QString &path)
{
    return encodedPathKeepingEscapes(path);
}

} // namespace orvia
