#pragma once

#include "services/records/amp_all_data.h"
#include "services/records/amp_connect_data.h"
#include "services/streamer/streamer_dio_service.h"

#include <optional>

namespace orvia {

class Env;

// Whether the streamer's volume control drives the linked amplifier. Read from the top level
// only: a boolean, a non-zero number, or the text "true" or "1" (trimmed, any case).
struct AmpSelectData
{
    bool isAmpVolSelect = false;

    // Anything but an object gives the default.
    [[nodiscard]] static AmpSelectData fromResponse(const Json &value);

    friend bool operator==(const AmpSelectData &, const AmpSelectData &) = default;
};

// The maker's amplifiers: the amplifier's own API (plain http under "/api/v1/" on its
// address), the streamer's amplifier-link calls on the control base as passed, and the latest
// firmware from the maker's firmware-update server. Values are the amplifier's own codes and
// go out unchecked; no call sends the device token.
class OrviaAmpDioService : public StreamerDioService
{
public:
    OrviaAmpDioService(OrviaHttpDio &http, const Env &env);

    // The amplifier's answer object (the callers read "state" and "mode"), else nothing.
    // The quick check: 3 s to receive, never retried, a failure logged at debug level only.
    QCoro::Task<std::optional<Json>> fetchAmpPower(QString address);
    QCoro::Task<std::optional<AmpAllData>> fetchAmpAll(QString address);
    QCoro::Task<> setAmpPowerState(QString address, int state);
    QCoro::Task<> setAmpPowerMode(QString address, int mode);
    QCoro::Task<> setAmpInput(QString address, int input);
    // The answer's "state" as an integer (numeric text, reals rounded), else nothing.
    QCoro::Task<std::optional<qint64>> setAmpMute(QString address, int state);
    QCoro::Task<> setAmpVolume(QString address, int volume);
    // `dir` 1 up, -1 down.
    QCoro::Task<> setAmpVolumeStep(QString address, int dir);
    QCoro::Task<> setAmpFuncMode(QString address, int mode);
    QCoro::Task<> setAmpVolSpeed(QString address, int speed);
    QCoro::Task<> setAmpAutoShutdown(QString address, int period);
    QCoro::Task<> setAmpPureLock(QString address, int state);
    // `body` goes out unchanged. True only for a 200 answer; another 2xx answer gives false.
    QCoro::Task<bool> setAmpFirmware(QString address, Json body);
    // The server's answer object for the model, else nothing.
    QCoro::Task<std::optional<Json>> fetchAmpFirmwareInfo(QString productName);

    QCoro::Task<std::optional<AmpConnectData>> fetchConnectAmp(QString base);
    // True only for a 200 answer, as setAmpFirmware.
    QCoro::Task<bool> setConnectAmp(QString base, AmpConnectData amp);
    QCoro::Task<AmpSelectData> fetchAmpSelect(QString base);
    // The bare boolean as the body. The flag that was sent when the streamer answered with
    // any body, nothing for an empty answer.
    QCoro::Task<std::optional<AmpSelectData>> setAmpSelect(QString base, bool selected);

    // The amplifier's port (80 unless set: tests serve a fake amplifier on a port of their
    // own) and the firmware server's base.
    void setAmpPort(quint16 port) { m_ampPort = port; }
    void setFirmwareServerBase(QString base) { m_firmwareBase = std::move(base); }
    // "http://<address>/api/v1/<path>" (with the port when it is not 80).
    [[nodiscard]] QString ampUrl(const QString &address, const QString &path) const;

    // The mute answer rule.
    [[nodiscard]] static std::optional<qint64> readMuteState(const Json &body);
    // The quick-check option set.
    [[nodiscard]] static RequestOptions withQuickCheckOptions(RequestOptions options);

private:
    QCoro::Task<HttpResponse> put(
        QString address, QString path, Json body, RequestOptions options = {});
    QCoro::Task<> putValue(QString address, QString path, const char *key, int value);

    quint16 m_ampPort = 80;
    QString m_firmwareBase;
};

} // namespace orvia
