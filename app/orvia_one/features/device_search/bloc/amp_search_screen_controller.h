#pragma once

#include "core/clock.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "models/discovered_device.h"
#include "orvia_one/features/device_search/bloc/amp_connect_bloc.h"
#include "orvia_one/features/device_search/bloc/device_card_list_model.h"
#include "services/records/amp_connect_data.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class AmpUseCases;
class BusyController;
class DeviceDiscovery;
class DeviceHealthBloc;
class DeviceSearchBloc;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class ToastBloc;

// What the amplifier search works with. Pointers must outlive the screen; the connection, the
// amplifier use case and the clock are required, a null collaborator leaves out what it serves.
struct AmpSearchScreenInputs
{
    DeviceDiscovery *discovery = nullptr;
    // ConnectionBloc's loaded connection, else the empty one.
    std::function<DeviceConnection()> connection = {};
    AmpUseCases *amp = nullptr;
    DeviceHealthBloc *health = nullptr;
    BusyController *busy = nullptr;
    ToastBloc *toasts = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    // Where the screen registers "amp_search" for its lifetime. Null: it registers nothing.
    OverlaySuppressionRegistry *suppression = nullptr;
    // AppResumedEvent reloads this computer's address. Null: no reload on resume.
    EventController *events = nullptr;
    // The app's displayed version ("Ver " is put in front).
    QString appVersion = {};
    Clock *clock = nullptr;
    // Whether the display counts as a tablet (FormFactor::isTablet of the start-up).
    bool tablet = false;
};

// The amplifier search screen's view state ("/search/amp"): the found amplifiers as cards, the
// filter field, this computer's address with the search restart after it changed, and the link
// flow of the done button. It owns the screen's amplifier-mode DeviceSearchBloc and its
// AmpConnectBloc, and registers the suppression key "amp_search" for its lifetime. The screen
// closes by popping its route with the result true.
//
// QML reads the properties and calls the handlers below. Made per page by
// DeviceScreens::createAmpSearchScreen and destroyed with the page.
class AmpSearchScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by DeviceScreens")

    // This computer's address for the header; "" before it was looked up.
    Q_PROPERTY(QString myIp READ myIp NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString filterText READ filterText NOTIFY changed)
    Q_PROPERTY(orvia::DeviceCardListModel *cards READ cards CONSTANT)
    Q_PROPERTY(bool scanning READ isScanning NOTIFY changed)
    Q_PROPERTY(bool doneEnabled READ isDoneEnabled NOTIFY changed)
    Q_PROPERTY(bool connecting READ isConnecting NOTIFY changed)
    Q_PROPERTY(bool tablet READ isTablet CONSTANT)

public:
    static constexpr std::chrono::milliseconds RestartDelay{500};

    AmpSearchScreenController(AmpSearchScreenInputs inputs, std::optional<AmpConnectData> linkedAmp,
        QObject *parent = nullptr);
    ~AmpSearchScreenController() override;

    // The linked amplifier a route extra names: an AmpConnectData of one of the maker's
    // amplifiers, else none.
    [[nodiscard]] static std::optional<AmpConnectData> linkedAmpFrom(const QVariant &extra);

    [[nodiscard]] DeviceSearchBloc *searchBloc() const { return m_search.get(); }
    [[nodiscard]] AmpConnectBloc *connectBloc() const { return m_connect.get(); }

    [[nodiscard]] QString myIp() const;
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QString filterText() const;
    [[nodiscard]] DeviceCardListModel *cards() { return &m_cards; }
    [[nodiscard]] bool isScanning() const;
    [[nodiscard]] bool isDoneEnabled() const;
    [[nodiscard]] bool isConnecting() const;
    [[nodiscard]] bool isTablet() const;
    // The cards' records: the search result narrowed by the filter, in the search's order.
    [[nodiscard]] QList<DiscoveredDevice> shownDevices() const;
    // The selected card's address, else the typed address, else none.
    [[nodiscard]] std::optional<QString> targetAddress() const;

    Q_INVOKABLE void filterChanged(const QString &text);
    Q_INVOKABLE void submitted(const QString &text);
    Q_INVOKABLE void cleared();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void done();
    Q_INVOKABLE void selectCard(int index);
    // Back (Escape, the mouse's back button): the page goes the default way; ignored while a
    // link request runs.
    Q_INVOKABLE void backRequested();

    // Links the amplifier at `address`, or closes the screen when it is the linked one.
    // Finishes when the flow has ended.
    QCoro::Task<> connectTo(QString address);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(AmpSearchScreenController)

    void updateCards();
    void onConnectStateChanged();
    void onHealthChanged();
    void closeScreen();
    void showToast(const char *key);
    [[nodiscard]] QString linkedAddress() const;

    AmpSearchScreenInputs m_in;
    std::unique_ptr<DeviceSearchBloc> m_search;
    std::unique_ptr<AmpConnectBloc> m_connect;
    QPointer<OverlaySuppressionRegistry> m_suppression;
    EventSubscription m_resumed;
    QList<DiscoveredDevice> m_shown;
    DeviceCardListModel m_cards{this};
    TimerHandle m_restartTimer;
    std::optional<QString> m_lastMyIp;
    bool m_myIpSeen = false;
    bool m_lastWifiOff = false;
    QString m_lastConnectIp;
    bool m_closed = false;
};

} // namespace orvia
