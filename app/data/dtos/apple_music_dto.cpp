/*
 * Works out the unit of a raw duration from its size alone and finds that duration among the
 * places where a record may hold it. The millisecond form goes through the same whole seconds, so
 * it has no finer precision.
 */
#include "data/dtos/apple_music_dto.h"

#include "data/dtos/queue_json.h"

#include <cmath>

namespace orvia {

using queue_json::field;
using queue_json::numberOf;
using queue_json::objectOrEmpty;

namespace {
namespace ORVIA_UNIT {

// The length under "attributes" of `owner`, in milliseconds or as Apple Music names it.
const Json *attributesDuration(const Json &owner)
{
    const Json *attributes = field(owner, "attributes");
    if (const Json *millis = field(attributes, "durationInMillis"))
        return millis;
    return field(attributes, "duration");
}

} // namespace ORVIA_UNIT
} // namespace

int AppleMusicDto::durationSecondsFrom(const Json *value)
{
    double number = numberOf(value);
    // Infinity has to be turned away here, as dividing it would never end the loop below.
    if (!std::isfinite(number) || number <= 0)
        return 0;
    // 215000000 becomes 215000 and then 215; 45000 skips this loop and becomes 45 in the next
    // step; 0.215 becomes 215 in the last.
    while (number >= 100'000)
        number /= 1000;
    if (number >= 10'000)
        number /= 1000;
    if (number > 0 && number < 1)
        number *= 1000;
    return int(std::round(number));
}

int AppleMusicDto::durationSecondsOf(const Json &record)
{
    using namespace ORVIA_UNIT;
    const Json &data = objectOrEmpty(field(record, "data"));
    const Json *raw = attributesDuration(record);
    if (!raw)
        raw = attributesDuration(data);
    if (!raw)
        raw = attributesDuration(objectOrEmpty(field(record, "item")));
    if (!raw)
        raw = field(record, "duration");
    if (!raw)
        raw = field(data, "duration");
    return durationSecondsFrom(raw);
}

qint64 AppleMusicDto::durationMillisFrom(const Json *value)
{
    const int seconds = durationSecondsFrom(value);
    return seconds > 0 ? qint64(seconds) * 1000 : 0;
}

} // namespace orvia
