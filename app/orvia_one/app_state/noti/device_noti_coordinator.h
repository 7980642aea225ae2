#pragma once

#include "core/clock.h"
#include "core/event_controller.h"
#include "core/json.h"
#include "data/noti/device_noti_message.h"
#include "orvia_one/app_state/noti/device_noti_sinks.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class DeviceNotiServer;
class DeviceUiNotiController;

// Turns the streamer's pushed notifications into actions on the app's state holders, then
// republishes each accepted one as a DeviceNotiEvent for the features that watch single codes.
//
// It keeps the notification server bound on the ports the app and the connected streamer agreed
// on, announcing this PC's address to the streamer on every sync(). A change of streamer alone
// announces nothing: the account sync that every new streamer starts calls sync() once it has
// read the streamer's logins, and a return from the background calls it again. Only a POST to
// "/device_state_noti" from the connected streamer is believed; a message from another address
// only tells the health monitor that a streamer answers on the LAN there.
//
// Bursts are merged by one-shot timers on the clock: player ticks at most every 300 ms when
// throttled, a recent-modules refresh 600 ms after the last request, an account re-read 1 s
// after the last, a media-library notification 300 ms after the last, a second menu sync
// 1500 ms after the last.
class DeviceNotiCoordinator : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // All must outlive the coordinator.
        DeviceNotiServer &server;
        EventController &events;
        Clock &clock;
        DeviceUiNotiController &uiNoti;
        // Where the coordinator's actions land; each is implemented by the composition root.
        DeviceNotiLink &link;
        DeviceNotiPlayer &player;
        DeviceNotiOutput &output;
        DeviceNotiHealth &health;
        DeviceNotiResync &resync;
        DeviceNotiCaches &caches;
        // Ports this app already uses for something else; a port the streamer names is never
        // one of them.
        QSet<int> ownPorts = {};
    };

    static constexpr auto StatePath = u"/device_state_noti";
    static constexpr std::chrono::milliseconds TickSpacing{300};
    static constexpr std::chrono::milliseconds RecentDebounce{600};
    static constexpr std::chrono::milliseconds MediaDebounce{300};
    static constexpr std::chrono::milliseconds MenuResync{1500};
    static constexpr std::chrono::milliseconds AccountRefreshDebounce{1000};
    static constexpr std::chrono::milliseconds MenuSyncGuard{800};
    static constexpr std::chrono::milliseconds OutputRecheck{800};
    static constexpr std::chrono::milliseconds AbnormalPopupSettle{2000};
    static constexpr std::chrono::milliseconds BindRetry{800};
    static constexpr std::chrono::milliseconds AddressInUseBackOff{30'000};
    static constexpr std::chrono::milliseconds ReviveSpacing{5000};
    static constexpr std::chrono::milliseconds ReviveRecheckStart{5000};
    static constexpr std::chrono::milliseconds ReviveVerdict{20'000};

    explicit DeviceNotiCoordinator(Inputs inputs, QObject *parent = nullptr);
    ~DeviceNotiCoordinator() override;

    // Announces this PC to the connected streamer and makes sure the server listens on the
    // agreed ports; a home menu in the streamer's answer goes to the menu sync as it is. Does
    // nothing without a streamer or a local address. Passes on a failure of the server check.
    QCoro::Task<> sync();
    // Re-reads the streamer's home menu now, without debounce.
    QCoro::Task<> refreshDeviceMenu();
    // Tells the media screens the library changed, after `delay` when one is given; the
    // decoded pictures are dropped with it.
    void refreshAfterMediaLibraryDbChange(std::optional<std::chrono::milliseconds> delay = {});

    // Handles one message from the server; public for the server's signal.
    void onMessage(const DeviceNotiMessage &message);
    // The health monitor's state changed; after a return from the background the coordinator
    // waits for the monitor's next verdict and syncs again when the streamer is online.
    void onHealthChanged();

    // The last bound "address|port,port" key; empty while unbound.
    [[nodiscard]] const QString &boundKey() const { return m_boundKey; }
    // Raised by each "dovarude_vozezav_subtitle_change".
    [[nodiscard]] int subtitleRevision() const { return m_subtitleRevision; }

Q_SIGNALS:
    void subtitleRevisionChanged(int revision);

private:
    Q_DISABLE_COPY_MOVE(DeviceNotiCoordinator)

    using Ms = std::chrono::milliseconds;

    // Where the check after a resume stands.
    enum class Revive { Idle, AwaitingNewCheck, AwaitingVerdict };

    void onResumed();
    void awaitRevive(Revive phase, std::chrono::milliseconds limit);
    QCoro::Task<> syncAndMenu();
    QCoro::Task<> ensureServerAlive(QString key, QList<int> ports);
    bool bind(const QList<int> &ports, const QString &key);
    void act(const QString &type, const DeviceNotiMessage &message);

    void requestPlayerTick(bool immediate);
    void tickNow();
    void refreshRecent();
    void refreshAccounts();
    void syncAccounts(const QString &playerType);
    void syncMenuTwice();
    void scheduleMenuResync();
    QCoro::Task<> forceSyncDeviceMenu();
    QCoro::Task<> onHomeMenuChange(Json body);
    void evictRescannedAlbumArts(const Json &dataObj);
    QCoro::Task<> applyVolumeMeta();
    QCoro::Task<> refreshOutput();
    QCoro::Task<> onOutputChange();
    [[nodiscard]] bool volumeHeld() const;
    QCoro::Task<> afterAbnormalPopup();
    void refreshMediaLibrary(bool clearImageCache = false, std::optional<Ms> delay = {});
    void clearMediaCaches(bool clearImageCache);

    [[nodiscard]] Ms now() const { return m_inputs.clock.monotonicNow(); }

    Inputs m_inputs;
    bool m_subscribed = false;
    bool m_ensuring = false;
    std::optional<Ms> m_backOffUntil;
    QString m_boundKey;
    std::optional<Ms> m_lastTick;
    std::optional<Ms> m_lastMenuSync;
    int m_subtitleRevision = 0;
    bool m_reviveWanted = false;
    Revive m_revive = Revive::Idle;
    std::optional<Ms> m_lastRevive;
    std::vector<EventSubscription> m_subscriptions;
    TimerHandle m_reviveTimeout;
    TimerHandle m_delayedTick;
    TimerHandle m_recentTimer;
    TimerHandle m_accountTimer;
    TimerHandle m_menuTimer;
    TimerHandle m_mediaTimer;
    TimerHandle m_abnormalTimer;
    TimerHandle m_outputRecheck;
};

} // namespace orvia
