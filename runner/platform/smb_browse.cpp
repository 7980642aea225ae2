#include "runner/platform/smb_browse.h"

#include "runner/platform/smb_client/smb_client_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QVariantMap>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

namespace {
namespace ORVIA_UNIT {

// The program links none of the app's code, its logger included: its one line goes through a
// category of its own, named like the app's and written by the same rules.
Q_LOGGING_CATEGORY(lcSmb, "orvia.runner.smb", QtWarningMsg)

bool isHostByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == ':' || c == '[' || c == ']';
}

QByteArray trimBlanks(QByteArray text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    qsizetype start = 0;
    while (start < text.size() && blank(text.at(start)))
        ++start;
    return text.mid(start);
}

SmbListing failure(const char *message)
{
    return {.ok = false, .entries = {}, .message = QString::fromLatin1(message)};
}

// libsmbclient brings about a hundred libraries with it (10 MB in memory): it sits in a module
// of its own beside the program, loaded with the first request and kept for the run. Null when
// it cannot be loaded. Called with the library's lock held.
OrviaSmbBrowse loadedBrowse()
{
    // Process-wide: the dlopen'ed module and its entry point, loaded once for the run.
    static QLibrary module;
    static OrviaSmbBrowse browse = nullptr;
    if (!browse) {
        // Beside the program in the build tree, in the app's folder when installed.
        const QDir programFolder(QCoreApplication::applicationDirPath());
        const QString beside = programFolder.filePath(QLatin1StringView(ORVIA_SMB_MODULE_NAME));
        module.setFileName(QFileInfo::exists(beside)
                ? beside
                : QDir::cleanPath(programFolder.filePath(
                    u"" ORVIA_INSTALLED_APP_FOLDER "/" ORVIA_SMB_MODULE_NAME ""_s)));
        if (module.load())
            browse = reinterpret_cast<OrviaSmbBrowse>(module.resolve(ORVIA_SMB_ENTRY_NAME));
        else
            qCWarning(lcSmb).noquote() << u"SMB client not loaded: "_s + module.errorString();
    }
    return browse;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QByteArray cleanSmbHost(const QByteArray &host)
{
    QByteArray text = host;
    while (text.startsWith('\\'))
        text.remove(0, 1);
    const auto cut = std::min<qsizetype>(text.indexOf('/') < 0 ? text.size() : text.indexOf('/'),
        text.indexOf('\\') < 0 ? text.size() : text.indexOf('\\'));
    return trimBlanks(text.left(cut));
}

void addSmbShare(QVariantList &shares, const QString &name)
{
    if (name.isEmpty() || name.endsWith(u'$'))
        return;
    for (const QVariant &share : shares) {
        if (share.toMap().value(u"root"_s).toString().compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    shares.append(QVariantMap{{u"root"_s, name}, {u"type"_s, u"Directory"_s}});
}

SmbListing smbBrowse(const SmbRequest &request)
{
    const QByteArray host = cleanSmbHost(request.host);
    const QByteArray username = trimBlanks(request.username);
    if (host.isEmpty() || username.isEmpty() || host.size() > 255
        || !std::all_of(host.begin(), host.end(), isHostByte)) {
        return failure(SmbLoginFailed);
    }
    // The library keeps process-wide state (its configuration, its connection cache) that is
    // not safe to use from several threads at once, so requests take turns.
    static std::mutex libraryInUse;
    const std::lock_guard lock(libraryInUse);
    const OrviaSmbBrowse browse = loadedBrowse();
    if (!browse)
        return failure(SmbLoadFailed);
    const SmbRequest cleaned{.host = host,
        .username = username,
        .password = request.password,
        .root = request.root,
        .path = request.path};
    SmbListing listing;
    browse(&cleaned, &addSmbShare, &listing);
    return listing;
}

} // namespace orvia::runner
