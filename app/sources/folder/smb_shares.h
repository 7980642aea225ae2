#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "data/discovery/smb_discovery.h"
#include "models/discovered_device.h"
#include "models/folder_entry.h"
#include "sources/folder/smb_credential_store.h"
#include "sources/folder/smb_level.h"
#include "sources/folder/smb_native_browser.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class StreamerStorage;

// The login of the share the app browses now: all empty when none is connected.
struct SmbLogin
{
    QString host;
    QString user; // trimmed
    QString password;

    [[nodiscard]] bool isEmpty() const
    {
        return host.isEmpty() && user.isEmpty() && password.isEmpty();
    }
    friend bool operator==(const SmbLogin &, const SmbLogin &) = default;
};

// The use case of SMB shares browsed from this PC and played by the streamer: it finds the
// LAN's SMB hosts, checks and keeps logins (encrypted, SmbCredentialStore), lists shares and
// folders through the runner (SmbNativeBrowser), sorts and filters them, builds the streamer's
// paths of a file and the "smb://" URL of a folder, and plays files through the network queue
// of the shared StreamerStorage.
//
// One current login is shared by every caller: connectAndListRoot sets it, listChildren, the
// path builders and the queue tracks read it at the moment of the call. A browser ends only
// the connection it made (disconnect(own)); a listing that fails clears the login only when
// it is still the one that listing set. Nothing here logs a user name or a password.
class SmbShares
{
public:
    using DiscoveryFactory = std::function<std::unique_ptr<SmbDiscovery>()>;

    static constexpr std::chrono::milliseconds DiscoveryLimit = std::chrono::seconds(180);

    // `folders` must outlive the interceptor; the discovery factory makes one search per call.
    SmbShares(StreamerStorage &folders, SmbCredentialStore credentials, SmbNativeBrowser browser,
        DiscoveryFactory discovery);
    Q_DISABLE_COPY_MOVE(SmbShares)

    // ---- Hosts and logins ----

    // A new host search from the streamer's address, ending after 180 s or when cancelled.
    [[nodiscard]] std::shared_ptr<SmbDeviceStream> discoverDevices() const;
    // Lists the host's shares with the login; throws "login_fail" (or "load_failed"). The
    // current login is empty afterwards unless a newer connection replaced it meanwhile.
    QCoro::Task<> verifyLogin(SmbDiscoveredDevice host, QString password, QString user);
    QCoro::Task<NetworkFolderEntry> saveLogin(
        SmbDiscoveredDevice host, QString password, QString user);
    [[nodiscard]] QCoro::Task<std::optional<NetworkFolderEntry>> savedLogin(
        SmbDiscoveredDevice host);
    [[nodiscard]] QCoro::Task<bool> hasSavedLogin(SmbDiscoveredDevice host);
    QCoro::Task<> deleteLogin(SmbDiscoveredDevice host);
    // The login entry of a host: its name, no path, its address, a server, {"id", "pw"}.
    [[nodiscard]] static NetworkFolderEntry loginEntry(
        const SmbDiscoveredDevice &host, const QString &user, const QString &password);

    // ---- Listing ----

    // Connects with the entry's login (raw "id" and "pw") and lists the host's shares (an
    // entry without a path; no "$" shares) or the folder its path names, filtered by
    // `extFilter`. Throws "login_fail" for an empty user or a failed host listing,
    // "load_failed" for a failed share listing; the login is cleared then.
    [[nodiscard]] QCoro::Task<SmbLevel> connectAndListRoot(
        NetworkFolderEntry entry, QStringList extFilter = {});
    // One folder of the connected share (raw "smbRoot" and "smbRel"); "load_failed" without a
    // login or a share; the runner's failures pass unchanged.
    [[nodiscard]] QCoro::Task<SmbLevel> listChildren(FolderEntry folder, QStringList extensions);
    [[nodiscard]] SmbLogin currentLogin() const { return m_login; }
    // Empties the current login.
    void disconnect();
    // Empties it only when it still is `own`, the connection the caller made.
    void disconnect(const SmbLogin &own);

    // ---- Paths ----

    // Where the streamer mounts the file: the share is the stack's first entry, the folders
    // the others.
    [[nodiscard]] QString cifsPathFor(
        const FolderEntry &file, const QList<FolderEntry> &stack) const;
    // "smb://" + host + "/" + the stack's names and the folder's, for registering the folder.
    [[nodiscard]] QString browseAddShareUrl(
        const FolderEntry &folder, const QList<FolderEntry> &stack) const;

    // ---- Play ----

    // The streamer's queue track of a file of the connected share.
    [[nodiscard]] Json toQueueTrack(const FolderEntry &entry) const;
    // Plays from a listing (a tapped ".iso" as a CD image); nothing without a connected share
    // or for an index outside the list.
    QCoro::Task<> playFrom(QList<FolderEntry> entries, int index, bool isVideo, int playType,
        bool single, int shuffle = 0);
    // Every file of the list from the first; the streamer shuffles.
    QCoro::Task<> playAll(
        QList<FolderEntry> files, bool isVideo, bool shuffle, int musicPlayType = 15);
    // "smb://" + user + ":" + password (both encodeSmbAuth) + "@" + host + "/".
    [[nodiscard]] static QString rootUrl(const SmbLogin &login);
    // The root URL and the folder of the entry's path (the path without the file's name).
    [[nodiscard]] static QString folderUrl(const SmbLogin &login, const FolderEntry &entry);

private:
    [[nodiscard]] QCoro::Task<SmbLevel> listWith(
        SmbLogin login, QString share, QString relative, QStringList extensions);

    StreamerStorage &m_folders;
    SmbCredentialStore m_credentials;
    SmbNativeBrowser m_browser;
    DiscoveryFactory m_discovery;
    SmbLogin m_login;
    Lifetime m_lifetime;
};

} // namespace orvia
