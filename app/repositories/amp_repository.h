#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "services/records/amp_all_data.h"
#include "services/records/amp_connect_data.h"
#include "services/streamer/orvia_amp_dio_service.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaAmpDioService;

// The one gateway to the amplifier linked to the connected streamer: the amplifier's own API
// (`ampIp`, a bare host), the streamer's amplifier-link calls (`base`, the control API base)
// and the firmware server. Results instead of exceptions; no state, no cache.
//
// Writes give data true once the amplifier or streamer answered 2xx, whatever the body says,
// and false beside the error otherwise. Reads whose answer has an unexpected shape give no data
// and no error, except fetchAmpAll and fetchAmpFirmwareInfo, which fail with "Unknown error".
// An UnauthorisedException passes through every method.
class AmpRepository
{
public:
    // `service` must outlive the repository.
    explicit AmpRepository(OrviaAmpDioService &service);

    AmpRepository(const AmpRepository &) = delete;
    AmpRepository &operator=(const AmpRepository &) = delete;

    // The power answer object; one quick GET (3 s to receive, never retried).
    [[nodiscard]] QCoro::Task<ResultValue<Json>> fetchAmpPower(QString ampIp) const;
    // True when "state" is the number 1; false beside the error on a failure.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> isAmpPowerOn(QString ampIp) const;
    // True when "state" is the number 0 and "mode" is absent or null: standby in the low-power
    // mode, where the amplifier cannot be woken over the network.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> checkAmpConnectError(QString ampIp) const;
    // A record with an error number set, or with none of volume, range, power state and power
    // mode, comes back beside the error "Unknown error".
    [[nodiscard]] QCoro::Task<ResultValue<AmpAllData>> fetchAmpAll(QString ampIp) const;
    // `input` is 1-based.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpInput(QString ampIp, int input) const;
    // 1 on, 0 standby.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpPowerState(QString ampIp, int state) const;
    // The "state" the amplifier reports back (numeric text read, reals rounded), else none.
    [[nodiscard]] QCoro::Task<ResultValue<qint64>> setAmpMute(QString ampIp, int state) const;
    // `volume` is the amplifier's raw value.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpVolume(QString ampIp, int volume) const;
    // `dir` 1 one notch up, 0 one notch down.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpVolumeStep(QString ampIp, int dir) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpFuncMode(QString ampIp, int mode) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpVolSpeed(QString ampIp, int speed) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpAutoShutdown(
        QString ampIp, int period) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpPureLock(QString ampIp, int state) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpPowerMode(QString ampIp, int mode) const;
    // `firmware` goes out unchanged.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAmpFirmware(QString ampIp, Json firmware) const;
    // The firmware server's answer object for the model; anything else fails.
    [[nodiscard]] QCoro::Task<ResultValue<Json>> fetchAmpFirmwareInfo(QString productName) const;

    // No data and no error: the streamer has no amplifier of the maker linked.
    [[nodiscard]] QCoro::Task<ResultValue<AmpConnectData>> fetchConnectAmp(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setConnectAmp(
        QString base, AmpConnectData amp) const;
    [[nodiscard]] QCoro::Task<ResultValue<AmpSelectData>> fetchAmpSelect(QString base) const;
    // No data and no error when the streamer answered with an empty body.
    [[nodiscard]] QCoro::Task<ResultValue<AmpSelectData>> setAmpSelect(
        QString base, bool selected) const;

private:
    // Looked up at every call, so a network reset's new client is always the one used.
    [[nodiscard]] OrviaAmpDioService &service() const;

    OrviaAmpDioService &m_service;
};

} // namespace orvia
