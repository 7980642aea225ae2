#include "orvia_one/features/device_search/bloc/device_screens.h"

#include <QQmlEngine>

namespace orvia {

DeviceScreens::DeviceScreens(QObject *parent) : QObject(parent) { }

DeviceScreens::~DeviceScreens() = default;

DeviceSearchScreenController *DeviceScreens::createSearchScreen(QObject *page)
{
    auto *controller = new DeviceSearchScreenController(m_search, page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void registerDeviceSearchQmlTypes()
{
    static const bool registered = [] {
        qmlRegisterTypesAndRevisions<DeviceSearchScreenController>(
            "Orvia.DeviceSearch", 1);
        qmlRegisterModule("Orvia.DeviceSearch", 1, 0);
        return true;
    }();
    Q_UNUSED(registered)
}

void registerDeviceScreens(DeviceScreens *screens)
{
    registerDeviceSearchQmlTypes();
    qmlRegisterSingletonInstance("Orvia.DeviceSearch", 1, 0, "DeviceScreens", screens);
}

} // namespace orvia
