/*
 * Turns each streamer menu into the enabled codes and the services among them, whether it is
 * handed to applyMenu or arrives with an account sync request. Both ways end in the list overload,
 * which replaces the two lists, brings the saved tab order up to date and emits changed last, so
 * that listeners read the new lists.
 */
#include "orvia_one/shared/shell/shell_services_source.h"

#include "core/detach.h"
#include "core/shell_layout_store.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/shared/shell/bottom_tab_order.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ShellServicesSource::ShellServicesSource(
    OrviaPreferences *preferences, EventController *events, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_events(events)
{
    if (events) {
        m_subscription = events->subscribe<HomeAccountSyncRequestedEvent>(
            this, [this](const HomeAccountSyncRequestedEvent &event) {
                if (event.prefetchedMenu)
                    applyMenu(*event.prefetchedMenu);
            });
    }
}

ShellServicesSource::~ShellServicesSource() = default;

void ShellServicesSource::applyMenu(const Json &menu)
{
    applyMenu(DeviceMenuItem::listFromJson(menu));
}

void ShellServicesSource::applyMenu(const QList<DeviceMenuItem> &items)
{
    QStringList codes;
    QStringList services;
    for (const DeviceMenuItem &item : items) {
        if (item.status() != 1)
            continue;
        // Codes are kept as sent, repeats included; the service name is looked up from the trimmed
        // code and kept once.
        codes.append(item.menu());
        const std::optional<QString> service = BottomTabOrder::serviceNameOf(item.menu().trimmed());
        if (service && !services.contains(*service))
            services.append(*service);
    }
    // Replaced, not merged: a menu with nothing enabled empties both lists.
    m_deviceMenuCodes = codes;
    m_visibleServices = services;

    if (m_preferences) {
        QStringList keys;
        for (const QString &key : BottomTabOrder::fromEnabledMenus(codes)) {
            // Service keys must match a name gathered above; local ones need no match.
            if (BottomTabOrder::isLocal(key) || services.contains(key))
                keys.append(key);
        }
        const ShellLayoutStore layout(*m_preferences);
        if (!keys.isEmpty() && keys != layout.bottomTabServices()) {
            detach(layout.setBottomTabServices(keys), u"shell.tabOrder"_s);
            if (m_events)
                m_events->publish(BottomTabServicesChangedEvent{});
        }
    }
    // Emitted after every menu, also when the lists came out the same.
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_shell_services_source.cpp"
