#pragma once

#include "core/clock.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/health/device_health_bloc.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class ConnectionBloc;
class DeviceErrorOverlayTracker;
class DeviceLocationHistoryStore;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class ToastBloc;
struct DeviceReconnectedEvent;

// What the device error screen works with. Pointers must outlive the screen; the clock is
// required, a null collaborator leaves out what it serves (tests pass only what they exercise).
struct DeviceErrorScreenInputs
{
    DeviceHealthBloc *health = nullptr;
    ConnectionBloc *connection = nullptr;
    BusyController *busy = nullptr;
    ToastBloc *toasts = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    DeviceErrorOverlayTracker *tracker = nullptr;
    EventController *events = nullptr;
    const DeviceLocationHistoryStore *locationHistory = nullptr;
    // Completes after the next frame the window draws (awaitWindowFrame). Empty: a zero-length
    // delay of the clock.
    std::function<QCoro::Task<>()> nextFrame = {};
    // Opens the desktop's network settings; false when it could not. Empty: the button does
    // nothing.
    std::function<bool()> openWifiSettings = {};
    // Required.
    Clock *clock = nullptr;
};

// The full-window device error page ("/device_error"): which of its three contents shows
// (standby, Wi-Fi off, connection failure), the streamer and computer address it names, and
// its closing once the streamer is confirmed healthy.
//
// While a location check of the health monitor runs, the device and address on screen stay
// frozen (a DeviceReconnectedEvent replaces them once per check), so the texts do not flicker
// through the candidates being tried. An error state that the monitor has not yet confirmed
// either way keeps the old content and runs a busy period of the screen's own, shown even over
// this page.
//
// It registers "device_error" for its lifetime and refuses the router's polite pops until it
// closes itself; a back request meanwhile only shows the "back_to_exit" hint. Made per page by
// DeviceScreens::createErrorScreen and destroyed with the page.
class DeviceErrorScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by DeviceScreens")

    // "none" (nothing drawn), "wifi", "connectFail" or "sleep".
    Q_PROPERTY(QString kind READ kindName NOTIFY changed)
    // The header's streamer name; "" shows the dot alone.
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QColor dotColor READ dotColor NOTIFY changed)
    // The connection failure's lines; deviceIdLine is "" when there is no device id.
    Q_PROPERTY(QString deviceIpLine READ deviceIpLine NOTIFY changed)
    Q_PROPERTY(QString deviceIdLine READ deviceIdLine NOTIFY changed)
    Q_PROPERTY(QString phoneIpLine READ phoneIpLine NOTIFY changed)
    Q_PROPERTY(bool closing READ isClosing NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds BackToastInterval{2000};

    // `pageKey` is the router's key of the page that shows the screen (-1: none).
    DeviceErrorScreenController(
        DeviceErrorScreenInputs inputs, int pageKey, QObject *parent = nullptr);
    ~DeviceErrorScreenController() override;

    [[nodiscard]] DeviceErrorKind shownKind() const;
    [[nodiscard]] QString kindName() const;
    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] QColor dotColor() const;
    [[nodiscard]] QString deviceIpLine() const;
    [[nodiscard]] QString deviceIdLine() const;
    [[nodiscard]] QString phoneIpLine() const;
    [[nodiscard]] bool isClosing() const { return m_closing; }
    // The streamer and computer address the contents name.
    [[nodiscard]] std::optional<DeviceConnection> displayedDevice() const;
    [[nodiscard]] QString displayedPhoneIp() const;

    // "power_on_btn": wakes the streamer, in a busy period that hides at once.
    Q_INVOKABLE void wake();
    // "setting_device_change" / "setting_device_search": the device search on top.
    Q_INVOKABLE void goToSearch();
    // "orvia_network_test".
    Q_INVOKABLE void goToNetworkTest();
    // "str_reconnect": connects the shown streamer when it is not the current one, then asks
    // for one health check, in a busy period. Finishes when both have answered.
    QCoro::Task<> reconnect();
    Q_INVOKABLE void reconnectFromQml();
    // "wifi_con_setting_btn". A failure changes nothing on screen.
    Q_INVOKABLE void openWifiSettings();
    // Back (Escape, the mouse's back button, the router's back): refused until closing; shows
    // the "back_to_exit" hint at most once per 2 s.
    Q_INVOKABLE void backRequested();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DeviceErrorScreenController)

    [[nodiscard]] DeviceHealthState healthState() const;
    [[nodiscard]] std::optional<DeviceConnection> currentConnection() const;
    [[nodiscard]] std::optional<DeviceConnection> orviaForCurrentLocation() const;
    [[nodiscard]] bool isErrorRecheckHold(const DeviceHealthState &state) const;
    [[nodiscard]] bool pinDeviceUi() const;
    [[nodiscard]] int busyCount() const;

    void onHealthChanged();
    void snapshotPreviousDevice();
    void applyPlaceToastDevice(const DeviceReconnectedEvent &event);
    void syncCheckingBusy(bool on);
    void stopAllBusyOnConnectFail();
    void resetBusyIfCounting();
    void setLocationHandoff(bool registered);
    void close();
    void setPopBlocked(bool blocked);
    QCoro::Task<> closeAfterFirstFrame();

    DeviceErrorScreenInputs m_in;
    Clock *m_clock;
    int m_pageKey;
    QPointer<OverlaySuppressionRegistry> m_suppression;
    QPointer<DeviceErrorOverlayTracker> m_tracker;
    QPointer<EventController> m_events;
    const DeviceLocationHistoryStore *m_locationHistory = nullptr;
    EventSubscription m_notiSubscription;
    EventSubscription m_reconnectedSubscription;
    DeviceHealthState m_lastHealth;

    bool m_closing = false;
    DeviceErrorKind m_kind = DeviceErrorKind::None;
    std::optional<std::chrono::milliseconds> m_lastBackAt;
    std::optional<DeviceConnection> m_previousDevice;
    QString m_phoneIp;
    bool m_checkingPinned = false;
    bool m_lastLocationChecking = false;
    bool m_snapshotPinned = false;
    bool m_placeApplied = false;
    std::optional<Completer<>> m_checkingBusy;
};

} // namespace orvia
