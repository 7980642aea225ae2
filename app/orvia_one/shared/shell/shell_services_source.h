#pragma once

#include "core/event_controller.h"
#include "core/json.h"
#include "services/records/device_menu_records.h"

#include <QObject>
#include <QStringList>

namespace orvia {

class OrviaPreferences;

// The streamer's enabled menus as the shell's tabs need them: the menu codes it enables and the
// streaming services among them, from each home menu the streamer answers or sends (handed in
// by the composition root's menu sync, or with an account sync request). After each menu it
// also brings the saved tab order up to date (the keys of the enabled menus, written only when
// not empty and different) and tells the shell.
class ShellServicesSource : public QObject
{
    Q_OBJECT

public:
    ShellServicesSource(
        OrviaPreferences *preferences, EventController *events, QObject *parent = nullptr);
    ~ShellServicesSource() override;

    [[nodiscard]] const QStringList &visibleServices() const { return m_visibleServices; }
    [[nodiscard]] const QStringList &deviceMenuCodes() const { return m_deviceMenuCodes; }

    // A menu reply's entries (as the streamer sent them).
    void applyMenu(const Json &menu);
    void applyMenu(const QList<DeviceMenuItem> &items);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ShellServicesSource)

    OrviaPreferences *m_preferences = nullptr;
    EventController *m_events = nullptr;
    EventSubscription m_subscription;
    QStringList m_visibleServices;
    QStringList m_deviceMenuCodes;
};

} // namespace orvia
