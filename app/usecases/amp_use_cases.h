#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "data/discovery/shared_result.h"
#include "repositories/amp_repository.h"
#include "usecases/amp_link_memory.h"
#include "usecases/amp_mac_finder.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class AmpNetworkCrypto;
class BusyController;
class Clock;
class DeviceDiscovery;
struct DioServices;
class OrviaPreferences;

// What a look at the amplifier's power means for the volume host.
enum class AmpPowerReconcileResult {
    unchanged,
    // In standby with a power mode while it was the volume host: the streamer takes over.
    switchedToSet,
    // Standby without a power mode: unreachable in its low-power mode.
    connectError,
    // On, and the volume host.
    poweredOn,
    // On, and the stored selection says amplifier though the caller did not have it selected.
    restoredToAmp,
};

enum class AmpPowerToggleResult { success, failed, blockedLowPowerMode };

struct AmpPowerToggleOutcome
{
    AmpPowerToggleResult result = AmpPowerToggleResult::failed;
    bool wasPowerOn = false; // the power state the toggle started from

    friend bool operator==(const AmpPowerToggleOutcome &, const AmpPowerToggleOutcome &) = default;
};

// The use case behind the amplifier card, the amplifier settings and the amplifier search: the
// amplifier linked to the connected streamer, its power, input and mute, its volume on its own
// scales (see amp_volume_scales.h), the volume-host selection and the settings writes.
//
// The connection is read anew on every call. The linked record is kept in memory and in the
// preferences, and trusted only for the streamer it was saved for. Per streamer and amplifier
// it remembers the last power state, input, MAC and volume step, so a screen can show the last
// known state at once; none of those decides anything here. No operation throws for a network
// failure: failures give false, none or `unchanged` as each operation says. Power, mute and
// input writes run as busy sends; reads and volume sends do not.
class AmpUseCases : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Required; all must outlive the use case.
        DioServices &services;
        BusyController &busy;
        OrviaPreferences &preferences;
        Clock &clock;
        // The connection of the loaded connection state, else an empty one.
        std::function<DeviceConnection()> connection = {};
        // Opens the amplifier's enciphered network block; null: only its plain MAC is read.
        const AmpNetworkCrypto *crypto = nullptr;
    };

    explicit AmpUseCases(Inputs inputs, QObject *parent = nullptr);
    ~AmpUseCases() override;

    [[nodiscard]] AmpRepository &repository() { return m_repository; }

    // Link record.
    // The remembered link for the current streamer; with no streamer, whatever is in memory.
    [[nodiscard]] std::optional<AmpConnectData> cachedConnectAmp();
    // The streamer's link (remembered), none when it has none (forgotten), the remembered one
    // when it cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<AmpConnectData>> fetchConnectAmp();
    // Links `amp` on the streamer and remembers it; false without a streamer or on a failure.
    [[nodiscard]] QCoro::Task<bool> setConnectAmp(AmpConnectData amp);
    // Finds the linked amplifier at a new address by its MAC (a 10 s search on the streamer's
    // subnet) and links it there. None when its MAC is not known, nothing matches, the
    // streamer changed meanwhile or refuses the new link.
    [[nodiscard]] QCoro::Task<std::optional<AmpConnectData>> relinkAmpByMac(
        AmpConnectData amp, DeviceDiscovery &discovery);
    // The MAC as the amplifier reports it (its enciphered network block first), else none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchAmpMac(QString ampIp);
    // The record's MAC, else the one remembered for its address, else empty.
    [[nodiscard]] QString knownAmpMac(const AmpConnectData &amp) const;
    [[nodiscard]] QCoro::Task<> rememberAmpMac(AmpConnectData amp);
    // Lower case, hexadecimal digits only.
    [[nodiscard]] static QString normalizeMac(const QString &mac);

    // Power and reachability.
    // The streamer reports itself in standby ("SLEEP", any case).
    [[nodiscard]] bool isOrviaSleeping() const;
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchAmpPower(QString ampIp);
    [[nodiscard]] QCoro::Task<bool> isAmpPowerOn(QString ampIp);
    // None when the amplifier could not be asked.
    [[nodiscard]] QCoro::Task<std::optional<bool>> checkAmpConnectError(QString ampIp);
    void markAmpConnectError(bool flag);
    [[nodiscard]] bool cachedAmpConnectError() const;
    // `isAmpSelected`: whether the caller shows the amplifier as the volume host.
    [[nodiscard]] QCoro::Task<AmpPowerReconcileResult> reconcileAmpPowerStatus(
        QString ampIp, bool isAmpSelected);
    // `isOn`: the power state shown; `powerMode`: the last power mode, 0 the low-power mode
    // that cannot be woken over the network. Stores nothing: the caller does on success.
    [[nodiscard]] QCoro::Task<AmpPowerToggleOutcome> toggleAmpPower(
        QString ampIp, bool isOn, std::optional<int> powerMode);
    [[nodiscard]] QCoro::Task<bool> toggleAmpMute(QString ampIp, bool isMuted);
    [[nodiscard]] bool readCachedAmpPowerOn(const QString &ampIp) const;
    void writeCachedAmpPowerOn(const QString &ampIp, bool on);

    // Input, 1-based.
    [[nodiscard]] QCoro::Task<bool> setAmpInput(QString ampIp, int input);
    [[nodiscard]] std::optional<int> readCachedAmpInput(const QString &ampIp);
    void writeCachedAmpInput(const QString &ampIp, int input);

    // Volume host: whether the streamer's volume control drives the amplifier.
    [[nodiscard]] bool readCachedAmpSelect() const;
    // Answers from the store within 8 s of the last read or write for the same streamer;
    // concurrent callers share one request. None without a streamer or on a failure.
    [[nodiscard]] QCoro::Task<std::optional<AmpSelectData>> fetchAmpSelectData();
    [[nodiscard]] QCoro::Task<std::optional<AmpSelectData>> setAmpSelect(bool selected);

    // Full state: the last record of the same amplifier for 6 s unless `force`; concurrent
    // callers for one amplifier share one request. A record with an error number set counts.
    [[nodiscard]] QCoro::Task<std::optional<AmpAllData>> fetchAmpAll(
        QString ampIp, bool force = false);
    // Settings writes: true when the amplifier took them.
    [[nodiscard]] QCoro::Task<bool> setAmpFuncMode(QString ampIp, int mode);
    [[nodiscard]] QCoro::Task<bool> setAmpVolSpeed(QString ampIp, int speed);
    [[nodiscard]] QCoro::Task<bool> setAmpAutoShutdown(QString ampIp, int period);
    [[nodiscard]] QCoro::Task<bool> setAmpPureLock(QString ampIp, int state);
    [[nodiscard]] QCoro::Task<bool> setAmpPowerMode(QString ampIp, int mode);
    [[nodiscard]] QCoro::Task<bool> setAmpFirmware(QString ampIp, Json firmware);
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchAmpFirmwareInfo(QString productName);

    // Volume, in UI steps of the model's scale.
    // The step when the amplifier took it, else none. Stores nothing: the caller remembers the
    // step with writeCachedAmpUiVolume.
    [[nodiscard]] QCoro::Task<std::optional<int>> setAmpVolumeUi(QString ampIp, int maxOutputIndex,
        std::optional<QString> model, int ui, std::optional<int> volMax, std::optional<int> volMin);
    // `dir` 1 one notch up, 0 one notch down.
    [[nodiscard]] QCoro::Task<bool> setAmpVolumeStep(QString ampIp, int dir);
    void writeCachedAmpUiVolume(const QString &ampIp, const QString &model, int ui);
    [[nodiscard]] std::optional<int> readCachedAmpUiVolume(
        const QString &ampIp, const QString &model) const;
    // The user set `ui`: for 5 s a read-back more than one step away from it is ignored.
    void markUserAmpUiVolume(int ui);
    [[nodiscard]] bool shouldIgnoreServerAmpUiVolume(int ui);
    [[nodiscard]] static int readMaxOutputIndex(const AmpConnectData &amp);
    // Remembers the maximum output on the link and sends the link to the streamer.
    [[nodiscard]] QCoro::Task<> saveMaxOutputValue(int index);

private:
    Q_DISABLE_COPY_MOVE(AmpUseCases)

    struct PendingAll
    {
        QString ampIp;
        quint64 id = 0;
        discovery::SharedResult<std::optional<AmpAllData>> result;
    };
    struct PendingSelect
    {
        QString ip;
        quint64 id = 0;
        discovery::SharedResult<std::optional<AmpSelectData>> result;
    };
    struct UiVolumeMemory
    {
        QString key;
        int ui = 0;
    };
    struct UserMark
    {
        int ui = 0;
        std::chrono::milliseconds at{0};
    };

    [[nodiscard]] DeviceConnection connection() const;
    [[nodiscard]] QString streamerKey() const;
    [[nodiscard]] std::optional<QString> controlBase() const;
    void storeSelection(bool selected);
    [[nodiscard]] QCoro::Task<std::optional<Json>> powerReply(QString ampIp);
    [[nodiscard]] QCoro::Task<> readAll(
        QString ampIp, quint64 id, discovery::SharedResult<std::optional<AmpAllData>> result);
    [[nodiscard]] QCoro::Task<> readSelect(QString base, QString ip, quint64 id,
        discovery::SharedResult<std::optional<AmpSelectData>> result);
    [[nodiscard]] AmpPowerReconcileResult poweredOn(bool isAmpSelected);

    Inputs m_inputs;
    AmpRepository m_repository;
    AmpMacFinder m_macs;
    AmpLinkMemory m_link;
    std::optional<std::chrono::milliseconds> m_selectionStamp;
    QString m_selectionIp;
    std::optional<PendingSelect> m_pendingSelect;
    std::optional<AmpAllData> m_cachedAll;
    QString m_cachedAllIp;
    std::chrono::milliseconds m_cachedAllAt{0};
    std::optional<PendingAll> m_pendingAll;
    quint64 m_nextReadId = 1;
    std::optional<UiVolumeMemory> m_uiVolume;
    std::optional<UserMark> m_userMark;
};

} // namespace orvia
