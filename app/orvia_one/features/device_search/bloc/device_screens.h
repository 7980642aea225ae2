#pragma once

#include "orvia_one/features/device_search/bloc/amp_search_screen_controller.h"
#include "orvia_one/features/device_search/bloc/device_error_screen_controller.h"
#include "orvia_one/features/device_search/bloc/device_search_screen_controller.h"
#include "orvia_one/features/device_search/bloc/orvia_ping_test_panel_state.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Makes the controllers of the device screens for their route pages, from what the
// composition root gave it once. The router creates each page with it (the page's required
// property "deviceScreens", see screenPages); the page asks for its controller once and
// the controller is a child of the page, so it goes with it.
//
// Composition root, before the first QML file loads:
//
//     auto *screens = new DeviceScreens(app);
//     screens->setSearchInputs({.discovery = discovery, .connection = currentConnection,
//         .health = healthBloc, .busy = busy, .toasts = toasts, .dialogs = dialogs,
//         .router = router,
//         .switchDevice = [select, router](DiscoveredDevice d) {
//             return select->run({.ip = d.ip, .deviceId = d.deviceID, .name = d.name,
//                 .type = d.deviceType, .version = d.deviceVersion, .useHttps = d.isHttps,
//                 .apiVersion = d.apiVersion, .router = router, .locationAuto = false}); },
//         .resetToHome = …, .recentDeviceId = …, .recentDeviceIp = …,
//         .appVersion = displayedVersion, .clock = clock});
//     screens->setErrorInputs({.health = healthBloc, .connection = connectionBloc, .busy = busy,
//         .toasts = toasts, .router = router,
//         .nextFrame = [window = QPointer<QQuickWindow>(window), clock] {
//             return awaitWindowFrame(window, clock); }, .clock = clock});
//
// The error page passes itself; its "pageKey" property (given by the router) tells the
// controller which page it belongs to.
class DeviceScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit DeviceScreens(QObject *parent = nullptr);
    ~DeviceScreens() override;

    void setSearchInputs(DeviceSearchScreenInputs inputs) { m_search = std::move(inputs); }
    void setErrorInputs(DeviceErrorScreenInputs inputs) { m_error = std::move(inputs); }
    void setAmpSearchInputs(AmpSearchScreenInputs inputs) { m_ampSearch = std::move(inputs); }
    void setNetworkTestInputs(PingTestPanelInputs inputs) { m_networkTest = std::move(inputs); }

    // The pages of the device screens, by their routes' screen names, each made with this
    // object as its "deviceScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // A new controller owned by `page` (the page item that shows the screen).
    Q_INVOKABLE orvia::DeviceSearchScreenController *createSearchScreen(QObject *page);
    Q_INVOKABLE orvia::DeviceErrorScreenController *createErrorScreen(QObject *page);
    // The linked amplifier is the route's "ampConnectData" (the extra "/search/amp" was
    // pushed with), found through the page's key.
    Q_INVOKABLE orvia::AmpSearchScreenController *createAmpSearchScreen(QObject *page);
    // The back button shows as the route's "showBackButton" says.
    Q_INVOKABLE orvia::OrviaPingTestPanelState *createNetworkTestScreen(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(DeviceScreens)

    DeviceSearchScreenInputs m_search;
    DeviceErrorScreenInputs m_error;
    AmpSearchScreenInputs m_ampSearch;
    PingTestPanelInputs m_networkTest;
};

} // namespace orvia
