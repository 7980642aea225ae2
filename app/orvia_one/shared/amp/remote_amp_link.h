#pragma once

#include "core/clock.h"
#include "orvia_one/shared/amp/remote_amp_host.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class AmpUseCases;
class DeviceDiscovery;
class RemoteAmpVolume;

// The amplifier linked to the streamer as RemoteAmpBloc reads it: the cached link shown at
// once, the loads that read the link, the volume host and the amplifier's reading, and the
// states they map to. Only the newest load emits after its first wait. An amplifier whose link
// check gets no answer is hidden (the streamer steers its own volume again) and looked for by
// its MAC address, at most once a minute per address; a found one is linked anew and loaded.
//
// A part of RemoteAmpBloc, which registers the handlers below and lives exactly as long.
class RemoteAmpLink : public QObject
{
    Q_OBJECT

public:
    using Emitter = RemoteAmpEmitter;

    // At most one search by MAC per address within this time.
    static constexpr std::chrono::milliseconds RelinkThrottle{60000};

    struct Inputs
    {
        // All must outlive the part.
        RemoteAmpHost &host;
        AmpUseCases &amp;
        Clock &clock;
        // Reads the volume back once the link shows the amplifier as the volume host.
        RemoteAmpVolume &volume;
        // Where an unanswering amplifier is looked for by MAC; null: it is not looked for.
        DeviceDiscovery *discovery = nullptr;
    };

    explicit RemoteAmpLink(Inputs inputs, QObject *parent = nullptr);
    ~RemoteAmpLink() override;

    // What is remembered of the linked amplifier, before anything is asked.
    [[nodiscard]] static RemoteAmpState initialStateOf(AmpUseCases &amp);

    QCoro::Task<> onLoad(RemoteAmpLoadEvent event, Emitter emitter);
    QCoro::Task<> onHostSync(RemoteAmpHostSyncEvent event, Emitter emitter);
    QCoro::Task<> onSyncMaxOutput(RemoteAmpSyncMaxOutputEvent event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(RemoteAmpLink)

    [[nodiscard]] static std::optional<int> resolvedAmpInputOf(
        AmpUseCases &amp, const AmpConnectData &record);
    [[nodiscard]] const RemoteAmpState &state() const { return m_inputs.host.shownState(); }
    [[nodiscard]] RemoteAmpState freshState(bool selected) const;
    [[nodiscard]] std::optional<int> resolvedAmpInput(const AmpConnectData &record) const;
    [[nodiscard]] bool isStale(const Emitter &emitter, quint64 generation) const;
    void emitLinkBroken(const AmpConnectData &record, const Emitter &emitter);

    // The load's steps: the cached link shown at once; the selected amplifier's reading,
    // power and volume host reconciled; the state they give.
    void emitLoadStarted(const Emitter &emitter);
    QCoro::Task<> loadSelectedAmp(
        AmpConnectData record, bool selected, quint64 generation, Emitter emitter);
    // The power and volume host a load found; `cachePower` where the power was read, not guessed.
    struct LoadedPower
    {
        bool power = false;
        bool selected = false;
        bool cachePower = false;
    };
    void emitLoaded(const AmpConnectData &record, const std::optional<AmpAllData> &all,
        LoadedPower loaded, const Emitter &emitter);
    QCoro::Task<> relinkByMac(AmpConnectData record);

    Inputs m_inputs;
    quint64 m_loadGeneration = 0;
    std::optional<QString> m_unreachableAmpIp;
    bool m_relinkInFlight = false;
    std::optional<QString> m_lastRelinkIp;
    std::optional<std::chrono::milliseconds> m_lastRelinkAt;
};

} // namespace orvia
