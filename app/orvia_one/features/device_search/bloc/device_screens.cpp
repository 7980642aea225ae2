/*
 * Gives the pages of the device routes this object as a property and builds the controller each
 * page then asks for. The create methods work alike: they pass the inputs kept by the setters to a
 * new controller and make the page its parent, so the setters have to run before a page asks.
 * Arguments of a route are not handed over by the page; they are looked up from its page key
 * through the router kept in the same inputs.
 */
#include "orvia_one/features/device_search/bloc/device_screens.h"

#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceScreens::DeviceScreens(QObject *parent) : QObject(parent)
{ }

DeviceScreens::~DeviceScreens() = default;

QHash<QString, UrlRouter::ScreenPage> DeviceScreens::screenPages()
{
    // The key has to equal the property name the pages declare, since the router sets the property
    // by it.
    const QVariantMap screens{{u"deviceScreens"_s, QVariant::fromValue<QObject *>(this)}};
    const auto page = [&screens](const QString &file) {
        return UrlRouter::ScreenPage{u"qrc:/Orvia/Features/DeviceSearch/"_s + file, screens};
    };
    return {{u"AmpSearchScreen"_s, page(u"AmpSearchOverlayPage.qml"_s)},
        {u"DeviceErrorScreen"_s, page(u"DeviceErrorPage.qml"_s)},
        {u"DeviceSearchScreen"_s, page(u"PcDeviceSearchOverlayPage.qml"_s)},
        {u"NetworkTestScreen"_s, page(u"NetworkTestPage.qml"_s)}};
}

DeviceSearchScreenController *DeviceScreens::createSearchScreen(QObject *page)
{
    auto *controller = new DeviceSearchScreenController(m_search, page);
    // The page deletes the controller as its parent; CppOwnership keeps the QML engine from
    // collecting the returned object as well.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

namespace {
namespace ORVIA_UNIT {

// The router's key of a page item, -1 when it has none.
int pageKeyOf(const QObject *page)
{
    bool ok = false;
    // toInt gives 0 for a missing or unreadable property, and routeArgument takes 0 as a key, so
    // `ok` decides and not the number.
    const int key = page ? page->property("pageKey").toInt(&ok) : -1;
    return ok ? key : -1;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceErrorScreenController *DeviceScreens::createErrorScreen(QObject *page)
{
    auto *controller = new DeviceErrorScreenController(m_error, ORVIA_UNIT::pageKeyOf(page), page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

namespace {
namespace ORVIA_UNIT {

// The argument `name` of the route that built `page`; invalid when the router does not know
// the page.
QVariant routeArgument(const PlayerAwareGoRouter *router, const QObject *page, const QString &name)
{
    const int key = pageKeyOf(page);
    const PageStackNavigator *navigator = router && key >= 0 ? router->navigatorOf(key) : nullptr;
    const RoutePage *routePage = navigator ? navigator->page(key) : nullptr;
    return routePage ? routePage->screen.arguments.value(name) : QVariant();
}

} // namespace ORVIA_UNIT
} // namespace

AmpSearchScreenController *DeviceScreens::createAmpSearchScreen(QObject *page)
{
    const QVariant linked
        = ORVIA_UNIT::routeArgument(m_ampSearch.router, page, QStringLiteral("ampConnectData"));
    auto *controller = new AmpSearchScreenController(
        m_ampSearch, AmpSearchScreenController::linkedAmpFrom(linked), page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

OrviaPingTestPanelState *DeviceScreens::createNetworkTestScreen(QObject *page)
{
    // A copy, so one route's showBackButton does not stay in m_networkTest for the next page; a
    // route without the argument gives false.
    PingTestPanelInputs inputs = m_networkTest;
    inputs.showBackButton
        = ORVIA_UNIT::routeArgument(m_networkTest.router, page, QStringLiteral("showBackButton"))
              .toBool();
    auto *panel = new OrviaPingTestPanelState(std::move(inputs), page);
    QQmlEngine::setObjectOwnership(panel, QQmlEngine::CppOwnership);
    return panel;
}

} // namespace orvia

#include "moc_device_screens.cpp"
