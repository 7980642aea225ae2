#include "runner/platform/smb_client/smb_client_entry.h"

#include <QUrl>
#include <QVariantMap>

#include <libsmbclient.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace {
namespace ORVIA_UNIT {

// Per network step, so that a server that stops answering cannot hold a worker for long.
constexpr int StepTimeoutMs = 10000;

// Names tried one by one when a server lists no shares to us (some answer no enumeration but
// open a share asked for by name).
constexpr std::array<const char *, 31> ProbedShareNames{"music", "media", "video", "photo",
    "shared", "public", "nas", "data", "home", "homes", "backup", "download", "multimedia",
    "volume1", "volume2", "Music", "Media", "Video", "Photo", "Photos", "Videos", "Shared",
    "Public", "NAS", "Data", "Home", "Backup", "Download", "Multimedia", "Volume1", "Volume2"};

// One libsmbclient context with the request's credentials. Each request has its own, so
// requests on several workers share no connection state.
class SmbSession
{
public:
    SmbSession(const QByteArray &username, const QByteArray &password)
        : m_username(username), m_password(password)
    {
        m_context = smbc_new_context();
        if (!m_context)
            return;
        smbc_setDebug(m_context, 0);
        // The library's own messages may name the server and the user; they go nowhere.
        smbc_setLogCallback(m_context, nullptr, [](void *, int, const char *) {});
        smbc_setTimeout(m_context, StepTimeoutMs);
        smbc_setOptionUserData(m_context, this);
        smbc_setFunctionAuthDataWithContext(m_context, &SmbSession::credentials);
        // A wrong password must fail, not quietly become a guest login.
        smbc_setOptionNoAutoAnonymousLogin(m_context, true);
        smbc_setOptionUseKerberos(m_context, false);
        smbc_setOptionFallbackAfterKerberos(m_context, true);
        smbc_setOptionUseCCache(m_context, false);
        if (!smbc_init_context(m_context)) {
            smbc_free_context(m_context, 1);
            m_context = nullptr;
        }
    }

    ~SmbSession()
    {
        if (m_context)
            smbc_free_context(m_context, 1);
        m_password.fill('\0');
    }

    SmbSession(const SmbSession &) = delete;
    SmbSession &operator=(const SmbSession &) = delete;

    [[nodiscard]] bool isReady() const { return m_context != nullptr; }

    // Opens a folder (or the share list at "smb://host/"); null when it cannot be opened.
    SMBCFILE *open(const QByteArray &url) const
    {
        return smbc_getFunctionOpendir(m_context)(m_context, url.constData());
    }

    void close(SMBCFILE *dir) const { smbc_getFunctionClosedir(m_context)(m_context, dir); }

    const smbc_dirent *next(SMBCFILE *dir) const
    {
        return smbc_getFunctionReaddir(m_context)(m_context, dir);
    }

    const libsmb_file_info *nextWithStat(SMBCFILE *dir, struct stat *st) const
    {
        return smbc_getFunctionReaddirPlus2(m_context)(m_context, dir, st);
    }

private:
    static void credentials(SMBCCTX *context, const char *, const char *, char *, int,
        char *username, int usernameLength, char *password, int passwordLength)
    {
        const auto *self = static_cast<SmbSession *>(smbc_getOptionUserData(context));
        copyInto(username, usernameLength, self->m_username);
        copyInto(password, passwordLength, self->m_password);
    }

    static void copyInto(char *buffer, int length, const QByteArray &text)
    {
        if (!buffer || length <= 0)
            return;
        const auto count = std::min<qsizetype>(text.size(), length - 1);
        std::memcpy(buffer, text.constData(), static_cast<size_t>(count));
        buffer[count] = '\0';
    }

    QByteArray m_username;
    QByteArray m_password;
    SMBCCTX *m_context = nullptr;
};

QByteArray serverUrl(const QByteArray &host)
{
    return "smb://" + host + '/';
}

QByteArray folderUrl(const QByteArray &host, const QByteArray &root, const QByteArray &path)
{
    QByteArray url = serverUrl(host) + QUrl::toPercentEncoding(QString::fromUtf8(root));
    QByteArray inner = path;
    inner.replace('\\', '/');
    while (inner.startsWith('/'))
        inner.remove(0, 1);
    if (!inner.isEmpty())
        url += '/' + QUrl::toPercentEncoding(QString::fromUtf8(inner), "/");
    return url;
}

// Null when the share list cannot be read at all, which means the login did not work.
std::optional<QVariantList> listShares(
    const SmbSession &session, const QByteArray &host, OrviaSmbAddShare addSmbShare)
{
    SMBCFILE *dir = session.open(serverUrl(host));
    if (!dir)
        return std::nullopt;
    QVariantList shares;
    while (const smbc_dirent *entry = session.next(dir)) {
        if (entry->smbc_type == SMBC_FILE_SHARE)
            addSmbShare(shares, QString::fromUtf8(static_cast<const char *>(entry->name)));
    }
    session.close(dir);
    if (shares.isEmpty()) {
        for (const char *name : ProbedShareNames) {
            if (SMBCFILE *share = session.open(serverUrl(host) + name)) {
                session.close(share);
                addSmbShare(shares, QString::fromLatin1(name));
            }
        }
    }
    return shares;
}

SmbListing listFolder(const SmbSession &session, const QByteArray &url)
{
    SMBCFILE *dir = session.open(url);
    if (!dir)
        return {.ok = false, .entries = {}, .message = QString::fromLatin1(SmbLoadFailed)};
    QVariantList entries;
    struct stat st = {};
    while (const libsmb_file_info *info = session.nextWithStat(dir, &st)) {
        const QByteArray name(info->name);
        if (name == "." || name == "..")
            continue;
        entries.append(QVariantMap{{u"name"_s, QString::fromUtf8(name)},
            {u"type"_s, S_ISDIR(st.st_mode) ? u"Directory"_s : u"File"_s},
            {u"size"_s, static_cast<qint64>(st.st_size)}});
        st = {};
    }
    session.close(dir);
    return {.ok = true, .entries = entries, .message = {}};
}

SmbListing failure(const char *message)
{
    return {.ok = false, .entries = {}, .message = QString::fromLatin1(message)};
}

SmbListing browse(const SmbRequest &request, OrviaSmbAddShare addSmbShare)
{
    const bool wantsShares = request.root.isEmpty() || request.root == "/";
    const SmbSession session(request.username, request.password);
    if (!session.isReady())
        return failure(wantsShares ? SmbLoginFailed : SmbLoadFailed);
    if (!wantsShares)
        return listFolder(session, folderUrl(request.host, request.root, request.path));
    std::optional<QVariantList> shares = listShares(session, request.host, addSmbShare);
    if (!shares)
        return failure(SmbLoginFailed);
    return {.ok = true, .entries = *shares, .message = {}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

} // namespace orvia::runner

extern "C" Q_DECL_EXPORT void orvia_smb_browse(const orvia::runner::SmbRequest *request,
    OrviaSmbAddShare addShare, orvia::runner::SmbListing *listing)
{
    *listing = orvia::runner::browse(*request, addShare);
}
