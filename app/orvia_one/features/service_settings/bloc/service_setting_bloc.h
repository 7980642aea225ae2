#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/tidal_subscription.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class Clock;
class ServiceSyncStore;

// The four services whose settings pane carries the streamer's sync mode.
enum class SettingService { Tidal, Qobuz, Bugs, AppleMusic };

// What tells one service's pane from another's.
struct ServiceSettingProfile
{
    SettingService service = SettingService::Tidal;
    // The word of the sync-mode preference ("tidal" gives "tidal.syncMode").
    QString preferenceWord = {};
    // The streamer's name of the service's sync ("TIDAL").
    QString syncType = {};
    // The name the sync texts use ("TIDAL", "Qobuz").
    QString label = {};
    QString logoutMessageKey = {};
    QString loginRequiredKey = {};
    bool offersSyncNow = true;

    [[nodiscard]] static ServiceSettingProfile of(SettingService service);
};

struct ServiceSettingState
{
    enum class Status { Loading, Loaded, Error };

    Status status = Status::Loading;
    // Tidal: absent until a read succeeds.
    std::optional<TidalSubscription> subscription = {};
    bool syncMode = false;
    // A sync request of this holder runs.
    bool syncing = false;
    TidalSyncState sync = idleSync();
    // Qobuz: the streaming quality the streamer uses (0 to 3 are known).
    int soundQuality = 0;
    // Apple Music: the signed-in user's name.
    QString userName = {};

    struct Patch
    {
        std::optional<Status> status = {};
        std::optional<TidalSubscription> subscription = {};
        std::optional<bool> syncMode = {};
        std::optional<bool> syncing = {};
        std::optional<TidalSyncState> sync = {};
        std::optional<int> soundQuality = {};
        std::optional<QString> userName = {};
    };

    [[nodiscard]] ServiceSettingState copyWith(const Patch &p) const;
    // What the streamer reports while it synchronises nothing.
    [[nodiscard]] static TidalSyncState idleSync();

    friend bool operator==(const ServiceSettingState &, const ServiceSettingState &) = default;
};

// What a settings pane's holder asks of the streamer (its sync mode and library sync, the same
// for every service) and of the service itself (the reads `extras()` names). The composition
// root implements it once per service.
class ServiceSettingCalls
{
public:
    // The service's own reads and writes that the pane makes.
    struct Extras
    {
        // Tidal's subscription.
        bool subscription = false;
        // Qobuz's streaming quality, read and written.
        bool soundQuality = false;
        // Apple Music's user name.
        bool userName = false;
    };

    virtual ~ServiceSettingCalls() = default;

    virtual QCoro::Task<bool> fetchSyncMode() = 0;
    virtual QCoro::Task<> setSyncMode(bool on) = 0;
    virtual QCoro::Task<TidalSyncState> fetchState(QString syncType) = 0;
    virtual QCoro::Task<> startSync(QString syncType) = 0;

    [[nodiscard]] virtual Extras extras() const { return {}; }
    // Called only where `extras()` names them; the defaults fail.
    virtual QCoro::Task<TidalSubscription> subscription();
    virtual QCoro::Task<int> soundQuality();
    virtual QCoro::Task<> setSoundQuality(int quality);
    virtual QCoro::Task<QString> userName();

protected:
    ServiceSettingCalls() = default;
};

using ServiceSettingReply = Completer<ResultValue<>>;

struct ServiceSettingStarted
{
};

struct ServiceSyncModeToggled
{
    bool value = false;
    std::optional<ServiceSettingReply> reply = {};
};

// `startApp`: start the streamer's sync before following it; otherwise follow a running one.
struct ServiceSyncRequested
{
    bool startApp = false;
    std::optional<ServiceSettingReply> reply = {};
};

struct QobuzSoundQualitySelected
{
    int value = 0;
    std::optional<ServiceSettingReply> reply = {};
};

// The state of one service's settings pane: the streamer's sync mode (one flag of the
// streamer, shared by every service, remembered per service in the preferences), a library
// sync it starts and follows, and the service's own reads (Tidal's subscription, Qobuz's
// streaming quality, Apple Music's user name). Made per pane and closed with it.
//
// Events run as they arrive, beside each other; every emit starts from the current state, so a
// handler changes only its own fields. A failed write of the mode puts the previous mode back
// in the state and the preference and answers the error; a failed start or poll of a sync
// ends the request and answers the error; everything else answers true, or the empty result
// when it did nothing.
class ServiceSettingBloc : public ORVIA_BLOC(ServiceSettingState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service setting screens")

    Q_PROPERTY(bool syncMode READ syncMode NOTIFY stateChanged)
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY stateChanged)
    // The streamer reports a running sync (of any service).
    Q_PROPERTY(bool streamerSyncing READ isStreamerSyncing NOTIFY stateChanged)
    Q_PROPERTY(int soundQuality READ soundQuality NOTIFY stateChanged)
    // The fixed label of the quality; empty outside 0 to 3.
    Q_PROPERTY(QString soundQualityLabel READ soundQualityLabel NOTIFY stateChanged)

public:
    // `syncStore` and `clock` must outlive the holder.
    ServiceSettingBloc(ServiceSettingProfile profile, std::unique_ptr<ServiceSettingCalls> calls,
        ServiceSyncStore &syncStore, Clock &clock, QObject *parent = nullptr);
    ~ServiceSettingBloc() override;

    [[nodiscard]] const ServiceSettingProfile &profile() const { return m_profile; }
    [[nodiscard]] bool syncMode() const { return state().syncMode; }
    [[nodiscard]] bool isSyncing() const { return state().syncing; }
    [[nodiscard]] bool isStreamerSyncing() const { return state().sync.isRunning(); }
    [[nodiscard]] int soundQuality() const { return state().soundQuality; }
    [[nodiscard]] QString soundQualityLabel() const;
    // The busy test of the sync-now flow on the current state.
    [[nodiscard]] bool isBusy() const;

    // The four streaming qualities in the order the dialog offers them.
    [[nodiscard]] static QStringList soundQualityLabels();

    // The streamer's sync state for `syncType`, unguarded: may throw.
    [[nodiscard]] QCoro::Task<TidalSyncState> fetchSyncState(QString syncType) const;

    QCoro::Task<ResultValue<>> blocToToggleSyncMode(bool value);
    QCoro::Task<ResultValue<>> blocToSync(bool startApp);
    QCoro::Task<ResultValue<>> blocToSelectSoundQuality(int value);

    // The toast key of a reply: the error's key, empty on success or an empty reply.
    [[nodiscard]] static QCoro::Task<QString> toastKeyOf(QCoro::Task<ResultValue<>> reply);

private:
    Q_DISABLE_COPY_MOVE(ServiceSettingBloc)

    QCoro::Task<> onStarted(ServiceSettingStarted event, Emitter emitter);
    QCoro::Task<> onSyncModeToggled(ServiceSyncModeToggled event, Emitter emitter);
    QCoro::Task<> onSyncRequested(ServiceSyncRequested event, Emitter emitter);
    QCoro::Task<> onSoundQualitySelected(QobuzSoundQualitySelected event, Emitter emitter);

    ServiceSettingProfile m_profile;
    // Shared with a running sync poll, which may outlast the holder by one step.
    std::shared_ptr<ServiceSettingCalls> m_calls;
    ServiceSyncStore *m_syncStore;
    Clock *m_clock;
};

} // namespace orvia
