/*
 * Holds the selected settings section and signals its changes, with a counter that makes repeated
 * open requests visible.
 */
#include "orvia_one/shared/settings/pc_settings_nav.h"

namespace orvia {

PcSettingsNav::PcSettingsNav(QObject *parent) : QObject(parent)
{ }

PcSettingsNav::~PcSettingsNav() = default;

void PcSettingsNav::sync(PcSettingsSection section)
{
    if (section == m_selected)
        return;
    m_selected = section;
    Q_EMIT selectedChanged();
}

void PcSettingsNav::open(PcSettingsSection section)
{
    // Set before any signal, so a listener already reads the new pending section. Opening the
    // section already shown emits only openTicketChanged.
    m_pending = section;
    sync(section);
    ++m_openTicket;
    Q_EMIT openTicketChanged();
}

} // namespace orvia

#include "moc_pc_settings_nav.cpp"
