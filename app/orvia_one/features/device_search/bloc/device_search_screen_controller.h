#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "models/discovered_device.h"
#include "orvia_one/features/device_search/bloc/device_card_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DeviceDiscovery;
class DeviceHealthBloc;
class DeviceRecordFinder;
class DeviceSearchBloc;
class DeviceSearchSupport;
class DialogService;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class ToastBloc;

// What the device search screen works with. Pointers must outlive the screen; the clock and
// the app's support are required, a null collaborator leaves out what it serves.
struct DeviceSearchScreenInputs
{
    DeviceDiscovery *discovery = nullptr;
    // The connection, the switch, the way home and the recent streamer.
    DeviceSearchSupport *support = nullptr;
    DeviceHealthBloc *health = nullptr;
    BusyController *busy = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    // Where the screen registers "search" for its lifetime. Null: it registers nothing.
    OverlaySuppressionRegistry *suppression = nullptr;
    // AppResumedEvent reloads this computer's address. Null: no reload on resume.
    EventController *events = nullptr;
    // The app's displayed version ("Ver " is put in front).
    QString appVersion = {};
    // The store page of the maker's mobile controller, offered for the models this app does
    // not control. Empty: the dialog's confirm button only closes it.
    QUrl notSupportedStoreUrl = {};
    // Required.
    Clock *clock = nullptr;
    // Whether the display counts as a tablet (FormFactor::isTablet of the start-up).
    bool tablet = false;
};

// The device search screen's view state: the filter and address field, this computer's LAN
// address, the debounced probe of a typed address, the search restart after a network change,
// and the connect flow of the done button. It owns the screen's DeviceSearchBloc, registers
// the suppression key "search" for its lifetime and starts the health monitor's check.
//
// QML reads the properties and calls the handlers below; it holds no rule of its own. Made per
// screen by DeviceScreens::createSearchScreen and destroyed with the page.
class DeviceSearchScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by DeviceScreens")

    // This computer's address for the header; "" when none is shown.
    Q_PROPERTY(QString myIp READ myIp NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString filterText READ filterText NOTIFY changed)
    // The cards of shownDevices(), row for row.
    Q_PROPERTY(orvia::DeviceCardListModel *cards READ cards CONSTANT)
    Q_PROPERTY(bool scanning READ isScanning NOTIFY changed)
    // What the body says once a search found no streamer: that none was found, or that one
    // answered with a certificate the app does not trust (naming its address).
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool doneEnabled READ isDoneEnabled NOTIFY changed)
    // A connect is running: the connecting barrier shows.
    Q_PROPERTY(bool connecting READ isConnecting NOTIFY changed)
    // Tablet-sized display (decided once at start): the cards' larger check badge.
    Q_PROPERTY(bool tablet READ isTablet CONSTANT)

public:
    static constexpr std::chrono::milliseconds ProbeDelay{800};
    static constexpr std::chrono::milliseconds RestartDelay{500};
    static constexpr std::chrono::milliseconds NoLanAddressDelay{700};

    explicit DeviceSearchScreenController(
        DeviceSearchScreenInputs inputs, QObject *parent = nullptr);
    ~DeviceSearchScreenController() override;

    [[nodiscard]] DeviceSearchBloc *bloc() const { return m_bloc.get(); }

    [[nodiscard]] QString myIp() const { return m_myIp.value_or(QString()); }
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QString filterText() const { return m_filterText; }
    [[nodiscard]] DeviceCardListModel *cards() { return &m_cards; }
    [[nodiscard]] bool isScanning() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool isDoneEnabled() const;
    [[nodiscard]] bool isConnecting() const { return m_connecting; }
    [[nodiscard]] bool isTablet() const;
    // The cards' records: the search result filtered by the field, the recent streamer first.
    [[nodiscard]] QList<DiscoveredDevice> shownDevices() const;
    // The typed address when the field holds one, else the selected record's address.
    [[nodiscard]] std::optional<QString> targetAddress() const;

    Q_INVOKABLE void filterChanged(const QString &text);
    Q_INVOKABLE void submitted(const QString &text);
    Q_INVOKABLE void cleared();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void done();
    Q_INVOKABLE void selectCard(int index);
    // Back (Escape, the mouse's back button): the page goes the default way when a page lies
    // under it (the error page that opened it, say); ignored while a connect runs.
    Q_INVOKABLE void backRequested();

    // Runs the connect flow for an address; finishes when the flow has ended. `preferDeviceId`
    // picks among several records at one address (and finds a streamer in its access-point
    // mode, shown as "0.0.0.0").
    QCoro::Task<> connectTo(QString address, std::optional<QString> preferDeviceId);

Q_SIGNALS:
    void changed();

protected:
    // A language change re-reads the texts made here.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(DeviceSearchScreenController)

    void updateCards();
    void scheduleProbe(const QString &address);
    void scheduleSearchRestartForIpChange();
    void probeAndConnect(const QString &text);
    void leaveSearchAfterConnect();
    void onHealthChanged();
    QCoro::Task<> loadMyIp();
    QCoro::Task<> reportNoLanAddress();
    // The phases of connectTo, in order.
    [[nodiscard]] bool mayConnect(const QString &address, const std::optional<QString> &deviceId);
    QCoro::Task<> offerMobileController();
    QCoro::Task<> switchTo(DiscoveredDevice device);
    void leaveAfterSwitch(const QString &address);
    [[nodiscard]] bool isCurrentDevice(
        const QString &address, const std::optional<QString> &deviceId) const;
    [[nodiscard]] bool connectBlocked() const;
    void showToast(const char *key, bool deviceConnectPosition);
    void setConnecting(bool connecting);

    DeviceSearchScreenInputs m_in;
    Clock *m_clock;
    std::unique_ptr<DeviceSearchBloc> m_bloc;
    // Finds the record connectTo connects to.
    std::unique_ptr<DeviceRecordFinder> m_finder;
    QPointer<OverlaySuppressionRegistry> m_suppression;
    EventSubscription m_resumed;
    QString m_filterText;
    // What the cards show: shownDevices() when they were last updated.
    QList<DiscoveredDevice> m_shown;
    DeviceCardListModel m_cards{this};
    std::optional<QString> m_myIp;
    TimerHandle m_probeTimer;
    TimerHandle m_restartTimer;
    std::optional<QString> m_lastProbedIp;
    bool m_myIpLoadedOnce = false;
    bool m_connecting = false;
    bool m_lastWifiOff = false;
    QString m_lastConnectIp;
};

} // namespace orvia
