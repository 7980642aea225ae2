/*
 * Sends the remote bar's commands and reads or sets the sleep time and VU mode. Bar commands go
 * through send with their own option set, while the other calls use the inherited post and
 * postReading with the defaults. Replies are turned into values by readSleepTimer and
 * VuModeData::fromJson.
 */
#include "services/streamer/orvia_remote_dio_service.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "services/streamer/device_call.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

RequestOptions OrviaRemoteDioService::withBarOptions(RequestOptions options)
{
    options.connectTimeout = 10s;
    options.receiveTimeout = 10s;
    options.extra.set(u"noRetry"_s, true);
    return options;
}

QCoro::Task<> OrviaRemoteDioService::remoteBarOrder(QString base, QString command,
    std::optional<QString> token, std::optional<QString> strValue, int value)
{
    Json body = Json::object();
    body["barControl"] = command;
    body["value"] = value;
    // A text that is given but empty is still sent; only an absent one leaves the key out.
    if (strValue)
        body["strValue"] = *strValue;
    device_call::addDeviceToken(body, token);
    RequestOptions options = withBarOptions(RequestOptions::post(
        device_call::joinedUrl(base, u"/remote_bar_order"_s), std::move(body)));
    co_await send(std::move(options));
}

int OrviaRemoteDioService::readSleepTimer(const Json &body)
{
    const Json *timer = body.is_object() ? member(body, "timer") : nullptr;
    if (timer && timer->is_number()) {
        const double seconds = std::trunc(timer->get<double>());
        // Integers are converted from the original value, not from the double, which cannot hold
        // every 64-bit integer exactly.
        if (timer->is_number_integer())
            return narrowToInt(clampedInteger(*timer)).value_or(0);
        // The range is checked before the conversion to int. 90.7 was cut to 90 and passes, while
        // 3000000000.5 is too large and gives 0. Negative values within range are returned as they
        // are.
        if (seconds >= std::numeric_limits<int>::min()
            && seconds <= std::numeric_limits<int>::max())
            return clampedInt(seconds);
        return 0;
    }
    const QString text = (timer && !timer->is_null()) ? lenientTextForm(*timer) : QString();
    bool ok = false;
    // The whole text must be an integer: "90" gives 90, but "90.5" gives 0, as does the empty text
    // used for a missing or null timer.
    const int seconds = text.toInt(&ok);
    return ok ? seconds : 0;
}

QCoro::Task<int> OrviaRemoteDioService::fetchSleepTimer(QString base)
{
    const Json body
        = co_await postReading(device_call::joinedUrl(base, u"/sleep.time.get"_s), Json::object());
    co_return readSleepTimer(body);
}

QCoro::Task<VuModeData> OrviaRemoteDioService::fetchVuMode(QString base)
{
    const Json body = co_await postReading(
        device_call::joinedUrl(base, u"/vu.mode.type.get"_s), Json::object());
    co_return VuModeData::fromJson(body);
}

QCoro::Task<> OrviaRemoteDioService::setVuMode(QString base, int mode)
{
    Json body = Json::object();
    body["vu_mode"] = mode;
    co_await post(device_call::joinedUrl(base, u"/vu.mode.type.set"_s), std::move(body));
}

} // namespace orvia
