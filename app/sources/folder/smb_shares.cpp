#include "sources/folder/smb_shares.h"

#include "core/app_error.h"
#include "core/heap_trim.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "core/on_worker.h"
#include "sources/folder/smb_text.h"
#include "sources/folder/streamer_storage.h"

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A folder of more entries than this, or of names longer than this in all, is named, sorted
// and filtered on a worker: below it the hand-over would cost more than the work. A hostile
// server's one name of a megabyte is copied into paths a few times over.
constexpr qsizetype OffThreadEntries = 2'000;
constexpr qsizetype OffThreadNameChars = 64 * 1024;

bool readsOnWorker(const QList<SmbNativeEntry> &listed)
{
    if (listed.size() > OffThreadEntries)
        return true;
    qsizetype chars = 0;
    for (const SmbNativeEntry &entry : listed)
        chars += entry.name.size();
    return chars > OffThreadNameChars;
}

bool isFromTappedItem(int playType)
{
    return playType == 17 || playType == 18 || playType == 19;
}

QString folderPath(const QString &relative)
{
    return relative.isEmpty() ? u"/"_s : u"/"_s + relative;
}

} // namespace ORVIA_UNIT
} // namespace

SmbShares::SmbShares(StreamerStorage &folders, SmbCredentialStore credentials,
    SmbNativeBrowser browser, DiscoveryFactory discovery)
    : m_folders(folders)
    , m_credentials(std::move(credentials))
    , m_browser(std::move(browser))
    , m_discovery(std::move(discovery))
{ }

// ---- Hosts and logins ----

std::shared_ptr<SmbDeviceStream> SmbShares::discoverDevices() const
{
    const std::unique_ptr<SmbDiscovery> discovery = m_discovery ? m_discovery() : nullptr;
    if (!discovery) {
        auto none = std::make_shared<SmbDeviceStream>();
        none->setOnListen([weak = std::weak_ptr<SmbDeviceStream>(none)] {
            if (const auto stream = weak.lock())
                stream->close();
        });
        return none;
    }
    std::optional<QString> streamer = m_folders.deviceIp();
    if (streamer)
        streamer = streamer->trimmed();
    // The search keeps what it needs; the discovery object may go.
    return discovery->discover(std::move(streamer), DiscoveryLimit);
}

NetworkFolderEntry SmbShares::loginEntry(
    const SmbDiscoveredDevice &host, const QString &user, const QString &password)
{
    NetworkFolderEntry entry;
    entry.name = host.name;
    entry.ip = host.ip;
    entry.isServer = true;
    Json login = Json::object();
    login["id"] = user;
    login["pw"] = password;
    entry.raw = login;
    return entry;
}

QCoro::Task<> SmbShares::verifyLogin(SmbDiscoveredDevice host, QString password, QString user)
{
    const QString trimmed = user.trimmed();
    if (trimmed.isEmpty())
        throw AppError(u"login_fail"_s);
    const Lifetime::Guard alive = m_lifetime.guard();
    std::exception_ptr failure;
    try {
        QCoro::Task<SmbLevel> listing = connectAndListRoot(loginEntry(host, trimmed, password));
        co_await std::move(listing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive)
        disconnect(SmbLogin{.host = host.ip, .user = trimmed, .password = password});
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<NetworkFolderEntry> SmbShares::saveLogin(
    SmbDiscoveredDevice host, QString password, QString user)
{
    QCoro::Task<> saving = m_credentials.save(host.ip, host.name, password, user);
    co_await std::move(saving);
    co_return loginEntry(host, user, password);
}

QCoro::Task<std::optional<NetworkFolderEntry>> SmbShares::savedLogin(SmbDiscoveredDevice host)
{
    QCoro::Task<std::optional<SmbSavedLogin>> loading
        = m_credentials.loadForDevice(host.ip, host.name);
    const std::optional<SmbSavedLogin> saved = co_await std::move(loading);
    if (!saved)
        co_return std::nullopt;
    co_return loginEntry(host, saved->id, saved->pw);
}

QCoro::Task<bool> SmbShares::hasSavedLogin(SmbDiscoveredDevice host)
{
    QCoro::Task<std::optional<SmbSavedLogin>> loading
        = m_credentials.loadForDevice(host.ip, host.name);
    const std::optional<SmbSavedLogin> saved = co_await std::move(loading);
    co_return saved.has_value();
}

QCoro::Task<> SmbShares::deleteLogin(SmbDiscoveredDevice host)
{
    QCoro::Task<> removing = m_credentials.remove(host.ip, host.name);
    co_await std::move(removing);
}

// ---- Listing ----

QCoro::Task<SmbLevel> SmbShares::connectAndListRoot(NetworkFolderEntry entry, QStringList extFilter)
{
    disconnect();
    const Json record = entry.raw.json();
    const SmbLogin login{.host = entry.ip,
        .user = memberText(record, "id").trimmed(),
        .password = memberText(record, "pw")};
    // Anonymous access is not offered.
    if (login.user.isEmpty())
        throw AppError(u"login_fail"_s);
    m_login = login;
    const QStringList segments = entry.path.split(u'/', Qt::SkipEmptyParts);
    const Lifetime::Guard alive = m_lifetime.guard();
    SmbLevel entries;
    bool failed = false;
    try {
        if (segments.isEmpty()) {
            QCoro::Task<QList<SmbNativeEntry>> shares
                = m_browser.getSmb2(login.host, login.password, u"/"_s, u"/"_s, login.user);
            const QList<SmbNativeEntry> listed = co_await std::move(shares);
            entries = SmbLevel::shares(listed);
        } else {
            QCoro::Task<SmbLevel> folder
                = listWith(login, segments.first(), segments.mid(1).join(u'/'), extFilter);
            entries = co_await std::move(folder);
        }
    } catch (const std::exception &error) {
        // The kind of failure and the host; the runner's own text is not passed on.
        Logging::caught(u"smb.nativeConnect: "_s
                + (segments.isEmpty() ? u"the shares of "_s : u"a share of "_s) + login.host
                + u" did not list"_s,
            error);
        failed = true;
    }
    if (!failed)
        co_return entries;
    if (alive && m_login == login)
        m_login = {};
    throw AppError(segments.isEmpty() ? u"login_fail"_s : u"load_failed"_s);
}

QCoro::Task<SmbLevel> SmbShares::listChildren(FolderEntry folder, QStringList extensions)
{
    const SmbLogin login = m_login;
    if (login.host.isEmpty())
        throw AppError(u"load_failed"_s);
    const QString share = memberText(folder.raw, "smbRoot");
    if (share.isEmpty())
        throw AppError(u"load_failed"_s);
    QCoro::Task<SmbLevel> listing
        = listWith(login, share, memberText(folder.raw, "smbRel"), std::move(extensions));
    co_return co_await std::move(listing);
}

QCoro::Task<SmbLevel> SmbShares::listWith(
    SmbLogin login, QString share, QString relative, QStringList extensions)
{
    QCoro::Task<QList<SmbNativeEntry>> native = m_browser.getSmb2(
        login.host, login.password, ORVIA_UNIT::folderPath(relative), share, login.user);
    QList<SmbNativeEntry> listed = co_await std::move(native);
    if (!ORVIA_UNIT::readsOnWorker(listed))
        co_return SmbLevel::folder(listed, share, relative, extensions);
    // The window keeps drawing while a hundred thousand names (or one of a megabyte) are read,
    // sorted and freed. On the records' thread, as the entries were read: a worker thread's heap
    // keeps the free space at its end resident (malloc_trim cuts that end for the main heap
    // only), so a listing whose passing blocks fell on two of the pool's threads kept the
    // whole heap of one of them, some 7 MB, until a later listing there used it again. On the
    // one thread they lie below the level's own blocks, and the trim gives them back.
    QCoro::Task<SmbLevel> reading = onWorker(
        [listed = std::exchange(listed, {}), share, relative, extensions]() mutable {
            SmbLevel entries;
            {
                const QList<SmbNativeEntry> held = std::exchange(listed, {});
                entries = SmbLevel::folder(held, share, relative, extensions);
            }
            // The listing's hundred thousand small blocks, some freed on the GUI thread, sit
            // in the allocator's fast lists until a large allocation there merges them all,
            // a stall of a tenth of a second: they are merged here instead.
            giveFreedHeapBack();
            return entries;
        },
        recordsPool());
    co_return co_await std::move(reading);
}

void SmbShares::disconnect()
{
    m_login = {};
}

void SmbShares::disconnect(const SmbLogin &own)
{
    if (m_login == own)
        m_login = {};
}

// ---- Paths ----

QString SmbShares::cifsPathFor(const FolderEntry &file, const QList<FolderEntry> &stack) const
{
    const QString share = stack.isEmpty() ? QString() : stack.first().name;
    QStringList folders;
    for (qsizetype i = 1; i < stack.size(); ++i) {
        if (!stack.at(i).name.isEmpty())
            folders.append(stack.at(i).name);
    }
    return buildSmbCifsOpnPath(
        toSmbNfc(file.name), m_login.host, toSmbNfc(folders.join(u'/')), toSmbNfc(share));
}

QString SmbShares::browseAddShareUrl(
    const FolderEntry &folder, const QList<FolderEntry> &stack) const
{
    QStringList names;
    for (const FolderEntry &level : stack) {
        if (!level.name.isEmpty())
            names.append(level.name);
    }
    if (!folder.name.isEmpty())
        names.append(folder.name);
    return u"smb://"_s + m_login.host + u'/' + names.join(u'/');
}

// ---- Play ----

QString SmbShares::rootUrl(const SmbLogin &login)
{
    return u"smb://"_s + encodeSmbAuth(login.user) + u':' + encodeSmbAuth(login.password) + u'@'
        + login.host + u'/';
}

QString SmbShares::folderUrl(const SmbLogin &login, const FolderEntry &entry)
{
    QString path = entry.path;
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    path = toSmbNfc(path);
    const QString name = toSmbNfc(entry.name);
    QString folder = path;
    if (path.endsWith(u'/' + name)) {
        folder = path.chopped(name.size() + 1);
    } else if (path == name) {
        folder.clear();
    } else if (const qsizetype slash = path.lastIndexOf(u'/'); slash >= 0) {
        const QString last = path.mid(slash + 1);
        if (last == name || last.toLower() == name.toLower())
            folder = path.left(slash);
    }
    return rootUrl(login) + (folder.isEmpty() ? QString() : folder + u'/');
}

Json SmbShares::toQueueTrack(const FolderEntry &entry) const
{
    const SmbLogin &login = m_login;
    Json track = StreamerStorage::queueTrackTemplate();
    const QString name = toSmbNfc(entry.name);
    const QString url = folderUrl(login, entry);
    track["isFile"] = true;
    track["isServer"] = true;
    track["isDir"] = false;
    track["ext"] = entry.ext.value_or(QString());
    track["name"] = name;
    track["title"] = name;
    track["ip"] = login.host;
    // The streamer signs in with these; the URLs carry them encoded.
    track["id"] = login.user;
    track["pw"] = login.password;
    track["path"] = url;
    track["uiPath"] = url;
    track["smbParamPath"] = rootUrl(login);
    track["thumbnail"] = "";
    return track;
}

QCoro::Task<> SmbShares::playFrom(
    QList<FolderEntry> entries, int index, bool isVideo, int playType, bool single, int shuffle)
{
    if (m_login.host.isEmpty() || index < 0 || index >= entries.size())
        co_return;
    const FolderEntry &tapped = entries.at(index);
    if (!tapped.isDir && tapped.ext && tapped.ext->toLower() == u"iso"_s) {
        QCoro::Task<> disc = m_folders.playCdIsoRawTrack(toQueueTrack(tapped));
        co_await std::move(disc);
        co_return;
    }
    QList<Json> tracks;
    if (single) {
        tracks.append(toQueueTrack(tapped));
    } else {
        const qsizetype from = ORVIA_UNIT::isFromTappedItem(playType) ? index : 0;
        for (qsizetype i = from; i < entries.size(); ++i) {
            if (!entries.at(i).isDir)
                tracks.append(toQueueTrack(entries.at(i)));
        }
    }
    if (tracks.isEmpty())
        co_return;
    QCoro::Task<> playing
        = m_folders.playRawTracks(isVideo, playType, std::move(tracks), false, shuffle);
    co_await std::move(playing);
}

QCoro::Task<> SmbShares::playAll(
    QList<FolderEntry> files, bool isVideo, bool shuffle, int musicPlayType)
{
    QList<FolderEntry> kept;
    for (const FolderEntry &entry : std::as_const(files)) {
        if (!entry.isDir)
            kept.append(entry);
    }
    if (kept.isEmpty())
        co_return;
    QCoro::Task<> playing
        = playFrom(std::move(kept), 0, isVideo, musicPlayType, false, shuffle ? 1 : 0);
    co_await std::move(playing);
}

} // namespace orvia
