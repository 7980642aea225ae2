#pragma once

#include "orvia_one/shared/settings/pc_settings_section.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// How the rest of the app opens a section of the settings tab and learns which one it shows:
// the section shown (`selected`, `mydevice` at first), a ticket that moves with every open
// request, and the section last asked for, which is kept after use. One per app, made by the
// composition root and handed to the settings screen and to whoever opens a section.
//
// A caller while the settings tab is not shown navigates to "/setting" first and calls open()
// after the next frame, once the settings screen listens.
class PcSettingsNav : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app")

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedChanged)
    Q_PROPERTY(int openTicket READ openTicket NOTIFY openTicketChanged)

public:
    explicit PcSettingsNav(QObject *parent = nullptr);
    ~PcSettingsNav() override;

    [[nodiscard]] PcSettingsSection selected() const { return m_selected; }
    [[nodiscard]] int selectedIndex() const { return indexOf(m_selected); }
    [[nodiscard]] int openTicket() const { return m_openTicket; }
    [[nodiscard]] std::optional<PcSettingsSection> pendingSection() const { return m_pending; }

    // Sets `selected` when it differs.
    void sync(PcSettingsSection section);
    // Sets the pending section and `selected`, then moves the ticket.
    void open(PcSettingsSection section);

Q_SIGNALS:
    void selectedChanged();
    void openTicketChanged();

private:
    Q_DISABLE_COPY_MOVE(PcSettingsNav)

    PcSettingsSection m_selected = PcSettingsSection::Mydevice;
    int m_openTicket = 0;
    std::optional<PcSettingsSection> m_pending;
};

} // namespace orvia
