/*
 * Holds the update state that the overlay and side navigation read, and raises changed() when a
 * setter really alters it. The version named by the cloud and the offered update are separate:
 * setRcVersion() and clear() touch just the former, offerDesktopUpdate() fills in the latter and
 * opens the dialog. install() hands over to the installer, then either closes the dialog or
 * records the error.
 */
#include "orvia_one/app_state/update/app_update_status_controller.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/update/app_version_compare.h"
#include "orvia_one/app_state/update/pc_app_update_installer.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppUpdateStatusController::AppUpdateStatusController(
    PcAppUpdateInstaller &installer, QObject *parent)
    : QObject(parent), m_installer(installer)
{ }

AppUpdateStatusController::~AppUpdateStatusController() = default;

QStringList AppUpdateStatusController::releaseNoteLines() const
{
    QStringList lines;
    // Absent notes split into one empty string, which the filter drops, so the list is empty.
    // Notes of "A", a blank line and " B " give "A" and "B".
    for (const QString &line : m_releaseNotes.value_or(QString()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

void AppUpdateStatusController::setRcVersion(const QString &version)
{
    const QString trimmed = version.trimmed();
    // Blank input is stored as absent, so isLatest() answers nothing instead of comparing with an
    // empty version.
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
    // An offer already made stays, and so does an open dialog.
    m_rcVersion.reset();
    Q_EMIT changed();
}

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

void AppUpdateStatusController::offerDesktopUpdate(
    const QString &currentVersion, const QString &releaseNotes, const QString &version)
{
    // A different version passes this test, replaces the old offer and opens the dialog again,
    // even if the user had closed it.
    if (m_updateOffered && m_downloadVersion == version)
        return;
    m_currentVersion = currentVersion;
    m_releaseNotes = releaseNotes;
    m_downloadVersion = version;
    m_lastError.reset();
    m_updateOffered = true;
    m_installDialogOpen = true;
    // Raised once, after all fields are set, so no reader sees the new version beside old notes.
    Q_EMIT changed();
}

QCoro::Task<> AppUpdateStatusController::install()
{
    // The controller may be gone when the installer finishes. The failure is kept in a local and
    // written to members only after self has been tested.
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
    // On failure the dialog stays open and lastError changes; closeInstallDialog() is reached on
    // success alone.
    if (failure) {
        m_lastError = failure;
        Logging::w(LogArea::Update, u"pc app update install failed \""_s + *failure + u'"');
        Q_EMIT changed();
        co_return;
    }
    // The download page is open in the browser; the dialog has done its work.
    closeInstallDialog();
}

void AppUpdateStatusController::blocToInstall()
{
    // The caller does not wait: the outcome shows through changed(), as a closed dialog or a new
    // lastError.
    detach(install(), u"update.install"_s);
}

} // namespace orvia

#include "moc_app_update_status_controller.cpp"
