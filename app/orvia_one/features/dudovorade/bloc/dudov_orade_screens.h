#pragma once

#include "core/device_connection.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("orvia_one/features/dudovorade/bloc/dudov_orade_view.h")

#include <functional>

namespace orvia {

class Clock;
class DialogService;
class DudovOradeUseCases;
class DudovOradeView;
class DudovOradeWaiting;
class EventController;
class ToastBloc;

// The store pane's page ("DudovOradeScreen": the settings section "dudovorade" and the route
// "/dudovorade") and the maker of its controller, from what the root gave it once.
class DudovOradeScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        // All must outlive the screens.
        DudovOradeUseCases &interceptor;
        DudovOradeCache &cache;
        Clock &clock;
        DudovOradeWaiting &waiting;
        // The connected streamer, empty without one.
        std::function<DeviceConnection()> connection;
        // Each may be null or empty.
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        std::function<QCoro::Task<>()> refreshDeviceMenu = {};
        // After the premium video service's app was uninstalled.
        std::function<void()> rerovovePremiumUninstalled = {};
    };

    static constexpr auto PageFile = "qrc:/Orvia/Features/Dudovorade/DudovOradeScreen.qml";

    explicit DudovOradeScreens(Inputs inputs, QObject *parent = nullptr);
    ~DudovOradeScreens() override;

    // "DudovOradeScreen", with the required property "dudovOradeScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();
    // The page's controller, a child of `page`, whose first fetch has started.
    Q_INVOKABLE orvia::DudovOradeView *createView(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(DudovOradeScreens)

    Inputs m_inputs;
};

} // namespace orvia
