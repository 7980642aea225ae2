/*
 * Keeps the state of the app's own update and drives PcAppUpdateInstaller through download and
 * install. startDesktopDownload and install await the installer, turn its exceptions into
 * m_lastError and then raise changed(), from which QML rereads the properties. Both hold a
 * QPointer to the controller, since it may be destroyed while the installer works. The bloc
 * methods start these coroutines for callers that cannot await, such as QML handlers.
 */
#include "orvia_one/core/update/app_update_status_controller.h"

#include "core/detach.h"
#include "orvia_one/core/update/app_version_compare.h"
#include "orvia_one/core/update/pc_app_update_installer.h"

#include <QLoggingCategory>
#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Q_LOGGING_CATEGORY(lcAppUpdate, "app.update")

} // namespace ORVIA_UNIT
} // namespace

AppUpdateStatusController::AppUpdateStatusController(
    PcAppUpdateInstaller &installer, QObject *parent)
    : QObject(parent), m_installer(installer)
{ }

AppUpdateStatusController::~AppUpdateStatusController() = default;

// Trimming also removes the carriage return of Windows line ends: "One\r\n\r\n Two" gives "One"
// and "Two". Absent notes give an empty list.
QStringList AppUpdateStatusController::releaseNoteLines() const
{
    QStringList lines;
    for (const QString &line : m_releaseNotes.value_or(QString()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

bool AppUpdateStatusController::showSidebarInstallButton() const
{
    return !m_downloadProgress && m_installerReady;
}

// Blank input is stored as nullopt, so setting an empty version twice raises changed() at most
// once.
void AppUpdateStatusController::setRcVersion(const QString &version)
{
    const QString trimmed = version.trimmed();
    const std::optional<QString> next
        = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    if (next == m_rcVersion)
        return;
    m_rcVersion = next;
    Q_EMIT changed();
}

void AppUpdateStatusController::clear()
{
    if (!m_rcVersion)
        return;
    m_rcVersion.reset();
    Q_EMIT changed();
}

// The three results matter: nullopt means that the comparison is impossible, not that the version
// is old. An equal version counts as latest, and so does a newer one.
std::optional<bool> AppUpdateStatusController::isLatest(const QString &version) const
{
    const QString rc = m_rcVersion.value_or(QString()).trimmed();
    const QString own = version.trimmed();
    if (rc.isEmpty() || own.isEmpty())
        return std::nullopt;
    return compareAppVersions(own, rc) >= 0;
}

void AppUpdateStatusController::openInstallDialog()
{
    if (m_installDialogOpen)
        return;
    m_installDialogOpen = true;
    Q_EMIT changed();
}

void AppUpdateStatusController::closeInstallDialog()
{
    if (!m_installDialogOpen)
        return;
    m_installDialogOpen = false;
    Q_EMIT changed();
}

void AppUpdateStatusController::onSidebarUpdateTap()
{
    if (m_installDialogOpen)
        closeInstallDialog();
    else
        openInstallDialog();
}

void AppUpdateStatusController::prepareDesktopUpdate(
    const QString &currentVersion, const QString &releaseNotes, const QString &version)
{
    m_currentVersion = currentVersion;
    m_releaseNotes = releaseNotes;
    m_downloadVersion = version;
    m_lastError.reset();
    Q_EMIT changed();
}

QCoro::Task<> AppUpdateStatusController::startDesktopDownload(QString version)
{
    if (m_downloading || (m_installerReady && m_downloadVersion == version))
        co_return;
    // With the installer already on disk no download starts: m_downloading stays false, and the
    // cleared progress lets showSidebarInstallButton turn true.
    if (m_installer.hasPendingInstall(version)) {
        m_downloadVersion = version;
        m_installerReady = true;
        m_downloadProgress.reset();
        m_installDialogOpen = true;
        Q_EMIT changed();
        co_return;
    }
    // Set before the first await, so a second call made during the download returns at the top.
    // The version is stored now as well, which lets retryDesktopDownload find it after a failure.
    m_downloading = true;
    m_installerReady = false;
    m_lastError.reset();
    m_downloadProgress = 0;
    m_downloadVersion = version;
    m_installDialogOpen = false;
    Q_EMIT changed();

    QPointer self(this);
    std::optional<QString> failure;
    // Made outside the try block: GCC 12 mishandles a temporary task awaited inside one.
    QCoro::Task<> download = m_installer.download(version, [self](int percent) {
        if (self)
            self->setProgress(percent);
    });
    try {
        co_await std::move(download);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The failure was kept in a local until here because no member may be written before this
    // test.
    if (!self)
        co_return;
    // Success and failure both end with no progress, the dialog open and m_downloading false. One
    // changed() follows the last write, so QML never sees a half-finished state.
    m_downloadProgress.reset();
    if (failure) {
        m_installerReady = false;
        m_lastError = failure;
        qCWarning(ORVIA_UNIT::lcAppUpdate) << "pc app update download failed" << *failure;
    } else {
        m_installerReady = true;
    }
    m_installDialogOpen = true;
    m_downloading = false;
    Q_EMIT changed();
}

// Relies on the version that a failed download leaves in m_downloadVersion; without one it does
// nothing.
QCoro::Task<> AppUpdateStatusController::retryDesktopDownload()
{
    const QString version = m_downloadVersion.value_or(QString());
    if (!version.isEmpty())
        co_await startDesktopDownload(version);
}

QCoro::Task<> AppUpdateStatusController::install()
{
    QPointer self(this);
    std::optional<QString> failure;
    QCoro::Task<> installing = m_installer.install();
    try {
        co_await std::move(installing);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // On failure the dialog is left as it is, so an open one can show the error.
    if (failure) {
        m_lastError = failure;
        qCWarning(ORVIA_UNIT::lcAppUpdate) << "pc app update install failed" << *failure;
        Q_EMIT changed();
        co_return;
    }
    // The download page is open in the browser; the dialog has done its work.
    closeInstallDialog();
}

// Needs both a pending installer and a version for it; if either is missing, the state stays
// untouched and no signal is raised.
void AppUpdateStatusController::restorePendingInstall()
{
    if (!m_installer.hasPendingInstall())
        return;
    const QString version = m_installer.pendingVersion();
    if (version.isEmpty())
        return;
    m_downloadVersion = version;
    m_installerReady = true;
    m_downloadProgress.reset();
    Q_EMIT changed();
}

void AppUpdateStatusController::blocToInstall()
{
    detach(install(), u"update.install"_s);
}

void AppUpdateStatusController::blocToRetryDownload()
{
    detach(retryDesktopDownload(), u"update.retry"_s);
}

// Repeated values raise no signal: reports of 41, 41 and 42 raise two. A first report of 0 raises
// none, because startDesktopDownload has already set 0.
void AppUpdateStatusController::setProgress(int percent)
{
    if (m_downloadProgress == percent)
        return;
    m_downloadProgress = percent;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_app_update_status_controller.cpp"
