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

namespace {
namespace ORVIA_UNIT {

// The router's key of a page item, -1 when it has none.
int pageKeyOf(const QObject *page)
{
    bool ok = false;
    const int key = page ? page->property("pageKey").toInt(&ok) : -1;
    return ok ? key : -1;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceErrorScreenController *DeviceScreens::createErrorScreen(QObject *page)
{
    auto *controller = new DeviceErrorScreenController(
        m_error, ORVIA_UNIT::pageKeyOf(page), page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

ConnectionScreenController *DeviceScreens::createConnectionScreen(QObject *page)
{
    auto *controller = new ConnectionScreenController(
        m_connection, ORVIA_UNIT::pageKeyOf(page), page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

} // namespace orvia
