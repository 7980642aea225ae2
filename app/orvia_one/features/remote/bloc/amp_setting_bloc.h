#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "services/records/amp_all_data.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class AmpUseCases;
class AmpNetworkCrypto;

enum class AmpSettingStatus { loading, loaded, error, disconnected };

// What the amplifier settings show: the amplifier's full state, the latest firmware offered
// for its model, and its network as plain values. Compared over all nine fields, in order.
struct AmpSettingState
{
    AmpSettingStatus status = AmpSettingStatus::loading;
    std::optional<AmpAllData> ampAll = {};
    // "version", "url" and "checksum" of the firmware server's answer.
    std::optional<QString> latestFirmwareVersion = {};
    std::optional<QString> firmwareUrl = {};
    std::optional<QString> firmwareChecksum = {};
    // The amplifier's Wi-Fi name and signal, its address and MAC as it reports them.
    std::optional<QString> resolvedSsid = {};
    std::optional<QString> resolvedRssi = {};
    std::optional<QString> resolvedAddr = {};
    std::optional<QString> resolvedMac = {};

    // The amplifier's "fw_version" without its "v"s is below the latest version as written;
    // false when either is absent or not a number.
    [[nodiscard]] bool hasFirmwareUpdate() const;

    struct Patch
    {
        std::optional<AmpSettingStatus> status = {};
        std::optional<AmpAllData> ampAll = {};
        std::optional<QString> latestFirmwareVersion = {};
        std::optional<QString> firmwareUrl = {};
        std::optional<QString> firmwareChecksum = {};
        std::optional<QString> resolvedSsid = {};
        std::optional<QString> resolvedRssi = {};
        std::optional<QString> resolvedAddr = {};
        std::optional<QString> resolvedMac = {};
    };

    // Sets what `p` holds and keeps the rest: a re-read that gives nothing keeps the values.
    [[nodiscard]] AmpSettingState copyWith(const Patch &p) const;

    friend bool operator==(const AmpSettingState &, const AmpSettingState &) = default;
};

// Every change answers true when the amplifier took it, else the empty result.
using AmpSettingReply = Completer<ResultValue<bool>>;

struct AmpSettingFetchEvent
{
};

// 0 normal, 1 keep-alive.
struct AmpSettingPowerModeChanged
{
    int value = 0;
    AmpSettingReply completer = {};
};

// 0 unlocked, 1 locked.
struct AmpSettingPureLockChanged
{
    int value = 0;
    AmpSettingReply completer = {};
};

// In hours; 0 off.
struct AmpSettingAutoShutdownChanged
{
    int value = 0;
    AmpSettingReply completer = {};
};

struct AmpSettingVolSpeedChanged
{
    int value = 0;
    AmpSettingReply completer = {};
};

// 0 off, 1 speaker output.
struct AmpSettingFuncModeChanged
{
    int value = 0;
    AmpSettingReply completer = {};
};

struct AmpSettingFirmwareUpdateEvent
{
    AmpSettingReply completer = {};
};

// The amplifier settings' state holder: reads the linked amplifier and the latest firmware for
// its model, applies one setting at a time (the state changes only once the amplifier took
// it, from a fresh read of it), and starts a firmware update, in the legacy form (the address
// in clear) for old TB190 and TB290 firmware and enciphered for every other.
//
// Made by the amplifier settings screen for the amplifier its opening shows (an empty address
// when none is linked), which adds the first fetch; closed with the screen. The use case and
// the cipher must outlive it.
class AmpSettingBloc : public ORVIA_BLOC(AmpSettingState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the amplifier settings screen")

public:
    struct Inputs
    {
        // Required.
        AmpUseCases *amp = nullptr;
        // The amplifier's network key; null: the network block stays closed and a firmware
        // update can only go out in the legacy form.
        const AmpNetworkCrypto *crypto = nullptr;
        QString ampIp = {};
        QString model = {};
    };

    explicit AmpSettingBloc(Inputs inputs, QObject *parent = nullptr);
    ~AmpSettingBloc() override;

    // Whether the firmware update goes out in the legacy form: a TB190 below 1.83 or a TB290
    // below 2.53 ("v"s removed, rounded to two decimals); never for another model or a
    // version that is not a number.
    [[nodiscard]] static bool isLegacyOta(
        const QString &model, const std::optional<QString> &version);

    Q_INVOKABLE void blocToFetch();

    // A change of the settings screen: the reply is true when the amplifier took it, else
    // false.
    template<typename Event>
    [[nodiscard]] QCoro::Task<ResultValue<bool>> request(Event event);

private:
    Q_DISABLE_COPY_MOVE(AmpSettingBloc)

    // Which of the amplifier's writes a change is.
    using Write = QCoro::Task<bool> (AmpUseCases::*)(QString, int);

    QCoro::Task<> onFetch(AmpSettingFetchEvent event, Emitter emitter);
    QCoro::Task<> onPowerMode(AmpSettingPowerModeChanged event, Emitter emitter);
    QCoro::Task<> onPureLock(AmpSettingPureLockChanged event, Emitter emitter);
    QCoro::Task<> onAutoShutdown(AmpSettingAutoShutdownChanged event, Emitter emitter);
    QCoro::Task<> onVolSpeed(AmpSettingVolSpeedChanged event, Emitter emitter);
    QCoro::Task<> onFuncMode(AmpSettingFuncModeChanged event, Emitter emitter);
    QCoro::Task<> onFirmwareUpdate(AmpSettingFirmwareUpdateEvent event, Emitter emitter);
    QCoro::Task<> applyChange(Write write, int value, AmpSettingReply reply, Emitter emitter);
    [[nodiscard]] AmpSettingState::Patch networkOf(const std::optional<AmpAllData> &all) const;

    Inputs m_inputs;
};

template<typename Event>
QCoro::Task<ResultValue<bool>> AmpSettingBloc::request(Event event)
{
    const AmpSettingReply reply = event.completer;
    add(std::move(event));
    if (isClosed())
        reply.safeComplete(ResultValue<bool>{});
    return reply.future();
}

} // namespace orvia
