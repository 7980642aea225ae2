/*
 * Derives the mode and labels of the update foot on demand from the display version and the update
 * status, without caching either result. The status's change signal is passed straight on as
 * changed(), which makes bound properties read again.
 */
#include "orvia_one/features/shell/bloc/pc_update_status_controller.h"

#include "orvia_one/app_state/update/app_update_status_controller.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PcUpdateStatusController::PcUpdateStatusController(
    AppUpdateStatusController *status, QString displayVersion, QObject *parent)
    : QObject(parent), m_status(status), m_displayVersion(std::move(displayVersion))
{
    if (status) {
        m_connection = connect(
            status, &AppUpdateStatusController::changed, this, &PcUpdateStatusController::changed);
    }
}

PcUpdateStatusController::~PcUpdateStatusController()
{
    QObject::disconnect(m_connection);
}

PcUpdateStatusController::Mode PcUpdateStatusController::mode() const
{
    if (m_displayVersion.isEmpty())
        return Mode::Hidden;
    // The pointer clears itself when the status object is destroyed, so that case ends here too.
    if (!m_status)
        return Mode::Version;
    if (m_status->showSidebarInstallButton())
        return Mode::InstallButton;
    return Mode::Version;
}

QString PcUpdateStatusController::versionLabel() const
{
    return u"v"_s + m_displayVersion;
}

QString PcUpdateStatusController::installVersionLabel() const
{
    // With display version 1.2 and a prepared 1.3 the label is "v1.3"; without a prepared one it
    // is "v1.2".
    const QString prepared = m_status ? m_status->downloadVersionText() : QString();
    return u"v"_s + (prepared.isEmpty() ? m_displayVersion : prepared);
}

bool PcUpdateStatusController::isLatest() const
{
    return m_status && m_status->isLatest(m_displayVersion).value_or(false);
}

void PcUpdateStatusController::blocToTapInstall()
{
    if (m_status)
        m_status->onSidebarUpdateTap();
}

} // namespace orvia

#include "moc_pc_update_status_controller.cpp"
