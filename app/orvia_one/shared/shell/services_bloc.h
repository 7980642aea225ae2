#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/shared/shell/music_service.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <optional>
#include <set>

namespace orvia {

class OrviaPreferences;

// Which services the hub offers: the member's own show-or-hide choices, and what the streamer's
// home menu installs and enables.
struct ServicesState
{
    // A service without an entry counts as shown.
    QMap<MusicService, bool> visibility;
    // None while the streamer's menu is unknown.
    std::optional<std::set<MusicService>> installedServices;
    // The streamer's menu codes of status 1, in its order; also codes that are no hub service
    // ("MUSIC", "VIDEO", "CD_PLAY", …).
    QStringList enabledDeviceMenus;
    // Raised by every sync from the streamer.
    int revision = 0;

    [[nodiscard]] bool isVisible(MusicService service) const;
    // Before the first menu, every service the member has not hidden in the hub's order; then
    // the streamer's enabled services in its menu order, each once, unless hidden.
    [[nodiscard]] QList<MusicService> visibleServices() const;
    // Those of "MUSIC", "VIDEO" and "CD_PLAY" the streamer enables, in that order.
    [[nodiscard]] QStringList enabledMediaMenus() const;

    friend bool operator==(const ServicesState &, const ServicesState &) = default;
};

// Whether the streamer has the video service: true while its menu is unknown.
[[nodiscard]] bool isZiruzIruzAppInstalled(const ServicesState &state);

struct ServicesStarted
{
};

struct ServiceVisibilityToggled
{
    MusicService service = MusicService::ziruzIruz;
    bool visible = true;
    Completer<ResultValue<>> completer;
};

struct ServicesSyncedFromDevice
{
    QList<DeviceMenuItem> items;
    std::optional<Completer<ResultValue<>>> completer = {};
};

// The services hub's one state holder, made once by the composition root and kept for the run.
// Every streamer menu (read by the root's menu sync, or carried by an account sync request)
// rebuilds what is installed and enabled; the streamer's status then overrides the member's
// choices, which are written back. After each menu the pinned tabs ("settings.bottomTabServices")
// keep only the local media and installed services, saved when that changes and not empty.
// A failed write of a member's choice puts the old one back.
class ServicesBloc : public ORVIA_BLOC(ServicesState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    // The names of visibleServices ("tidal", "qobuz", …), in order.
    Q_PROPERTY(QStringList visibleServiceNames READ visibleServiceNames NOTIFY stateChanged)
    Q_PROPERTY(QStringList enabledDeviceMenus READ enabledDeviceMenus NOTIFY stateChanged)
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Null: choices and pinned tabs are neither read nor written (tests of the hub alone).
        OrviaPreferences *preferences = nullptr;
        // Null: no account sync requests are followed and no tab change is told.
        EventController *events = nullptr;
    };

    explicit ServicesBloc(Inputs inputs, QObject *parent = nullptr);
    ~ServicesBloc() override;

    [[nodiscard]] QStringList visibleServiceNames() const;
    [[nodiscard]] QStringList enabledDeviceMenus() const { return state().enabledDeviceMenus; }
    [[nodiscard]] int revision() const { return state().revision; }

    QCoro::Task<ResultValue<>> blocToToggleVisibility(MusicService service, bool visible);
    QCoro::Task<ResultValue<>> blocToSyncFromDevice(QList<DeviceMenuItem> items);

private:
    Q_DISABLE_COPY_MOVE(ServicesBloc)

    void onStarted(ServicesStarted event, Emitter emitter);
    QCoro::Task<> onVisibilityToggled(ServiceVisibilityToggled event, Emitter emitter);
    QCoro::Task<> onSynced(ServicesSyncedFromDevice event, Emitter emitter);
    QCoro::Task<> reconcilePinnedTabs(std::set<MusicService> installed, QStringList enabled);

    Inputs m_inputs;
    EventSubscription m_accountSyncs;
};

} // namespace orvia
