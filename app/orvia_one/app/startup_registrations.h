#pragma once

#include "core/demangle.h"
#include "core/service_locator.h"

#include <QStringList>

#include <memory>

namespace orvia {

// Registers the start-up's app-wide singletons in the service locator and keeps the names of
// the types in the order they were registered, so that the order can be checked.
class StartupRegistrations
{
public:
    explicit StartupRegistrations(ServiceLocator &locator) : m_locator(locator) { }

    // The locator owns `instance` from now on.
    template<typename T>
    T &add(std::unique_ptr<T> instance)
    {
        T &registered = *instance;
        m_locator.registerSingleton<T>(std::move(instance));
        record(typeid(T));
        return registered;
    }

    // The caller keeps `instance` alive while it is registered.
    template<typename T>
    T &add(T *instance)
    {
        m_locator.registerSingleton<T>(instance);
        record(typeid(T));
        return *instance;
    }

    template<typename T>
    [[nodiscard]] bool has() const
    {
        return m_locator.isRegistered<T>();
    }

    [[nodiscard]] ServiceLocator &locator() const { return m_locator; }
    // Type names without the namespace ("EventController"), oldest first.
    [[nodiscard]] const QStringList &names() const { return m_names; }

private:
    void record(const std::type_info &type)
    {
        QString name = demangledTypeName(type);
        name.remove(QStringLiteral("orvia::"));
        m_names.append(name);
    }

    ServiceLocator &m_locator;
    QStringList m_names;
};

class AppUpdateStatusController;
class DeviceAccountSyncStatus;
class DeviceErrorOverlayTracker;
class DeviceSessionController;
class DeviceUiNotiController;
class EventController;
class OverlaySuppressionRegistry;

// The app-wide singletons the start-up made, owned by the locator (where the QML boundary finds
// them) and kept here by type, so the root hands them on without reading the locator back.
struct StartupSingletons
{
    EventController *events = nullptr;
    DeviceSessionController *session = nullptr;
    DeviceAccountSyncStatus *accountSync = nullptr;
    DeviceErrorOverlayTracker *errorOverlays = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    DeviceUiNotiController *uiNoti = nullptr;
    AppUpdateStatusController *appUpdate = nullptr;
};

// Registers the app-wide singletons the start-up makes before the composition root, in their
// order: the event bus first. The update status is not among them (registerAppUpdateStatus).
[[nodiscard]] StartupSingletons registerStartupSingletons(StartupRegistrations &registrations);

} // namespace orvia
