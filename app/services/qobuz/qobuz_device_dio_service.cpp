/*
 * Writes and reads the streaming quality index on the streamer through its control port. Both
 * calls build their URL with playControlBase, and the reply's parsing sits in a static method that
 * works without a network.
 */
#include "services/qobuz/qobuz_device_dio_service.h"

#include "core/lenient_json.h"
#include "services/play_control.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> QobuzDeviceDioService::setSoundQuality(QString address, int quality)
{
    co_await post(playControlBase(address) + u"/qobuz_set_sound_quality"_s, Json(quality));
}

QCoro::Task<int> QobuzDeviceDioService::getSoundQuality(QString address)
{
    const Json body
        = co_await postReading(playControlBase(address) + u"/qobuz_get_sound_quality"_s);
    co_return readSoundQuality(body);
}

int QobuzDeviceDioService::readSoundQuality(const Json &body)
{
    const Json *data = presentMember(body, "data");
    const QString text = lenientTextForm(data ? *data : body);
    // Text that is no integer, or one too large for int, ends as 0, which is also a valid index,
    // so callers cannot tell the two apart.
    return narrowToInt(parseIntegerText(text)).value_or(0);
}

} // namespace orvia
