// The streamer's saved network shares, its favourite folders, and the scan counts of shares.
#include "sources/folder/folder_parts.h"

#include "core/app_error.h"
#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "services/http/body_reading.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "sources/folder/folder_text.h"
#include "sources/folder/smb_text.h"
#include "sources/media_library/media_library_folders.h"

#include <QHash>
#include <QUrl>

#include <stdexcept>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace orvia::folder_text;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The list under `key` of a reply: absent gives an empty list, anything but a list fails.
QList<Json> replyList(const Json &reply, std::string_view key)
{
    // Entries of the list that are not objects are dropped without an error, so the result can be
    // shorter than the reply's list: [{…}, 3, {…}] gives two items.
    const Json *list = presentMember(reply, key);
    if (!list)
        return {};
    if (!list->is_array())
        throw std::runtime_error("the streamer's \"" + std::string(key) + "\" is no list");
    QList<Json> items;
    for (const Json &item : *list) {
        if (item.is_object())
            items.append(item);
    }
    return items;
}

// The share record the streamer keeps, with every key it expects in its order.
Json shareRecordTemplate()
{
    // Texts start empty and flags false. addNetworkShare overwrites the ones it knows, and the
    // keys it leaves alone, such as "ext" or "isCloud", still go out with these defaults.
    Json record = Json::object();
    for (const char *key : {"name", "path", "uiPath", "ext", "ip", "id", "pw", "smbParamPath",
             "rcloneServe", "thumbnail", "albumKey"})
        record[key] = "";
    for (const char *key :
        {"isUp", "isDir", "isFile", "isDlna", "isServer", "isCloud", "isShare", "isNetworkAdd"})
        record[key] = false;
    return record;
}

// Uses the two keys listFavoriteFolders reads, so a listed favourite can be turned back into a
// record from its name and path alone.
Json favoriteRecord(const QString &name, const QString &path)
{
    Json record = Json::object();
    record["albumFavName"] = name;
    record["albumFavPath"] = path;
    return record;
}

} // namespace ORVIA_UNIT
} // namespace

FolderShares::FolderShares(FolderSourceContext &context) : m_ctx(context)
{ }

// Without a control API base this answers a fixed demo list and asks nothing of the network.
// Otherwise it fetches the reply and hands it to readNetworkFolders; a reply that function refuses
// reaches the caller as an exception.
QCoro::Task<NetworkFolders> FolderShares::listNetworkFolders()
{
    const DeviceConnection connection = m_ctx.device();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base) {
        // The demo's share and USB device.
        const QString address = u"192.168.0.20"_s;
        co_return NetworkFolders{.shares = {NetworkFolderEntry{.name = u"//"_s + address,
                                     .path = u"Music/"_s,
                                     .ip = address,
                                     .isServer = true,
                                     .audios = 0,
                                     .videos = 1}},
            .usbDevices = {NetworkFolderEntry{.name = u"USB Drive 1"_s}}};
    }
    // Taken before the first wait, because this object may be gone when the answer arrives. The
    // connection is a local copy and stays valid across the wait.
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<ResponseBody> root
        = m_ctx.services.music.fetchNetworkShareRoot(*base, connection.orviaToken);
    ResponseBody reply = co_await std::move(root);
    // A late answer is dropped as an empty result, not an error. The reading below needs no object
    // either: it is given a static function and owns the reply.
    if (!alive)
        co_return NetworkFolders{};
    // A large list is read, and its answer freed, on a worker.
    QCoro::Task<NetworkFolders> reading = readBody(std::move(reply), &readNetworkFolders);
    co_return co_await std::move(reading);
}

// Sorts the entries by their "isServer" flag: set means a share, anything else a USB device. A
// reply that is no object or has no "externalArr" gives empty lists, while an "externalArr" of
// another type throws.
NetworkFolders FolderShares::readNetworkFolders(const Json &reply)
{
    NetworkFolders folders;
    const Json *list = reply.is_object() ? presentMember(reply, "externalArr") : nullptr;
    if (!list)
        return folders;
    if (!list->is_array())
        throw std::runtime_error("the streamer's \"externalArr\" is no list");
    for (const Json &item : *list) {
        if (!item.is_object())
            continue;
        // The limit covers shares and USB devices together, in the order of the reply. The loop
        // goes on past it only to count: with a limit of 3, five objects would give 3 entries and
        // omitted = 2. Items that are no objects are not counted.
        if (folders.shares.size() + folders.usbDevices.size() >= MaxListedFolders) {
            ++folders.omitted;
            continue;
        }
        // The name is only shown; the path and the address go back to the streamer whole.
        NetworkFolderEntry entry{.name = cappedText(memberText(item, "name")),
            .path = memberText(item, "path"),
            .ip = memberText(item, "ip"),
            .isServer = boolValue(presentMember(item, "isServer")),
            .raw = item};
        (entry.isServer ? folders.shares : folders.usbDevices).append(std::move(entry));
    }
    return folders;
}

QCoro::Task<> FolderShares::addNetworkShare(QString user, QString password, QString url)
{
    const DeviceConnection connection = m_ctx.device();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    QString address = url.trimmed();
    if (address.startsWith(u"smb:"_s, Qt::CaseInsensitive))
        address = u"http:"_s + address.mid(4);
    // Only the host and the path are read from the URL; a port or a login written in it is
    // ignored. QUrl gives the host in lower case.
    const QUrl parsed(address);
    const QString host = parsed.host();
    // Decoded, so "My%20Music" is stored as "My Music" and the check for parent steps sees the
    // plain text. The leading "/" then goes because the record's path is relative to the host.
    QString folder = parsed.path(QUrl::FullyDecoded);
    if (folder.startsWith(u'/'))
        folder.remove(0, 1);
    if (folder.isEmpty() || host.isEmpty() || hasParentStep(folder))
        throw AppError(u"smb_folder_check"_s);

    // The login goes into the record in two ways: encoded inside smbParamPath and uiPath, and as
    // typed in "id" and "pw".
    const QString credentials = encodeSmbAuth(user) + u':' + encodeSmbAuth(password);
    const QString smbParamPath = u"smb://"_s + credentials + u'@' + host + u'/';
    const QString shareFolders = folder.split(u'/').mid(0, 2).join(u'/');
    Json fileInfo = ORVIA_UNIT::shareRecordTemplate();
    fileInfo["ip"] = host;
    fileInfo["id"] = user;
    fileInfo["pw"] = password;
    fileInfo["name"] = u"//"_s + host;
    fileInfo["path"] = folder.endsWith(u'/') ? folder : folder + u'/';
    fileInfo["smbParamPath"] = smbParamPath;
    fileInfo["uiPath"] = smbParamPath + shareFolders + u'/';
    fileInfo["isShare"] = true;
    QCoro::Task<> post = m_ctx.services.music.postNetworkShare(
        *base, std::move(fileInfo), u"DIRECT"_s, connection.orviaToken);
    co_await std::move(post);
}

// Sends back the raw record of the listing instead of rebuilding it, because the entry's name may
// have been shortened for display. The entry must therefore come from listNetworkFolders. The
// request is the one addNetworkShare uses, with "DELETE" in place of "DIRECT".
QCoro::Task<> FolderShares::deleteNetworkShare(NetworkFolderEntry entry)
{
    const DeviceConnection connection = m_ctx.device();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    QCoro::Task<> post = m_ctx.services.music.postNetworkShare(
        *base, entry.raw.json(), u"DELETE"_s, connection.orviaToken);
    co_await std::move(post);
}

// No streamer means an empty list here, whereas adding or removing a favourite then throws. A
// "data" member that is not a list also throws.
QCoro::Task<QList<NetworkFolderEntry>> FolderShares::listFavoriteFolders()
{
    const std::optional<QString> base = m_ctx.controlBase();
    if (!base)
        co_return QList<NetworkFolderEntry>{};
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<Json> favorites = m_ctx.services.music.fetchFolderFavorites(*base);
    const Json reply = co_await std::move(favorites);
    if (!alive)
        co_return QList<NetworkFolderEntry>{};
    QList<NetworkFolderEntry> entries;
    for (const Json &item : ORVIA_UNIT::replyList(reply, "data")) {
        entries.append(NetworkFolderEntry{.name = memberText(item, "albumFavName"),
            .path = memberText(item, "albumFavPath"),
            .raw = item});
    }
    co_return entries;
}

QCoro::Task<> FolderShares::addFavoriteFolder(QString name, QString path)
{
    const std::optional<QString> base = m_ctx.controlBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    QCoro::Task<> add = m_ctx.services.music.addFolderFavorite(*base, name, path);
    co_await std::move(add);
}

QCoro::Task<> FolderShares::removeFavoriteFolders(QList<NetworkFolderEntry> entries)
{
    // Comes before the device check, so removing nothing succeeds even with no streamer connected.
    if (entries.isEmpty())
        co_return;
    const std::optional<QString> base = m_ctx.controlBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    // All favourites go in one request, each reduced to its name and path; the raw record is not
    // sent.
    QList<Json> records;
    for (const NetworkFolderEntry &entry : std::as_const(entries))
        records.append(ORVIA_UNIT::favoriteRecord(entry.name, entry.path));
    QCoro::Task<> remove = m_ctx.services.music.deleteFolderFavorites(*base, std::move(records));
    co_await std::move(remove);
}

// Not a coroutine: it passes on the media library's own task, so no guard is needed here.
QCoro::Task<QList<FolderScannerStatus>> FolderShares::fetchScannerStatuses()
{
    return m_ctx.services.mediaLibrary.fetchScannerStatuses();
}

QString FolderRules::shareScannerPath(const NetworkFolderEntry &share)
{
    // The media library files a share with a login under its mount; a share without one (a
    // guest share) is mounted in the same place.
    // Only the members the mount is told by: a share's record may carry long texts.
    Json info = Json::object();
    const Json raw = share.raw.json();
    if (const Json *id = presentMember(raw, "id"))
        info["id"] = *id;
    info["ip"] = share.ip;
    info["path"] = share.path;
    // Set whatever the entry's own flag says, since the caller has already decided that this is a
    // share.
    info["isServer"] = true;
    const QString compare = MediaLibraryFolders::scannerComparePath(info).value_or(QString());
    if (compare.startsWith(CifsPrefix))
        return compare;
    return withoutTrailingSlashes(CifsPrefix + share.ip + u'/' + share.path);
}

// Joins the two lists by mount path, compared as exact text, so both sides must lose their
// trailing slashes. The result keeps the order and number of the shares, and two shares with the
// same mount get the same counts.
QList<NetworkFolderEntry> FolderRules::applyScannerStatuses(
    const QList<NetworkFolderEntry> &shares, const QList<FolderScannerStatus> &statuses)
{
    // Without a status the shares stay as they are, uncopied.
    if (statuses.isEmpty())
        return shares;
    // The first status of each mount, looked up once per share: both lists may be long.
    QHash<QString, const FolderScannerStatus *> byMount;
    // The map holds pointers into `statuses`, so the loop must go over references; a copied status
    // would leave them dangling.
    for (const FolderScannerStatus &status : statuses) {
        // Whatever stands before the mount prefix is cut off, and a status without the prefix
        // belongs to no share. "x/mnt/media_rw/cifs/nas/Music/" is filed under
        // "/mnt/media_rw/cifs/nas/Music".
        const qsizetype at = status.path.indexOf(CifsPrefix);
        if (at < 0)
            continue;
        const QString mount = withoutTrailingSlashes(status.path.mid(at));
        // QHash::insert would replace an earlier entry, so this check is what lets the first
        // status win.
        if (!byMount.contains(mount))
            byMount.insert(mount, &status);
    }
    QList<NetworkFolderEntry> counted;
    counted.reserve(shares.size());
    for (const NetworkFolderEntry &share : shares) {
        // An unknown mount gives a null pointer, and that share is added with the counts it
        // already had.
        const FolderScannerStatus *status = byMount.value(shareScannerPath(share));
        counted.append(
            status ? share.copyWith({.audios = status->audios, .videos = status->videos}) : share);
    }
    return counted;
}

} // namespace orvia
