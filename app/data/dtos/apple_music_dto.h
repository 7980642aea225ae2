#pragma once

#include "core/json.h"

namespace orvia {

// Apple Music's records. Its reading of track lengths is the one the app applies to raw
// durations of any source (the queue file, the star ratings), as the sources deliver them in
// seconds, milliseconds, microseconds or fractions of a second, as numbers or as text.
class AppleMusicDto
{
public:
    AppleMusicDto() = delete;

    // Whole seconds of a raw duration: a number, or a text that reads as one. From 100000 up
    // the value is divided by 1000 until it is below; then a value of 10000 or more is divided
    // by 1000 once more, and one strictly between 0 and 1 is multiplied by 1000; the result is
    // rounded, halves away from zero. 0 for nullptr, null, unreadable text, 0 and below.
    [[nodiscard]] static int durationSecondsFrom(const Json *value);
    // durationSecondsFrom of the record's first present duration: "attributes"
    // "durationInMillis" (else "duration"), the same in the "attributes" of its "data" object
    // and then of its "item" object, its own "duration", its "data" object's "duration".
    // 0 when it has none.
    [[nodiscard]] static int durationSecondsOf(const Json &record);
};

} // namespace orvia
