#pragma once

#include "core/json.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The safe ways from a number read from outside to an integer: a plain cast of a real past
// the integer's range (1e103) is undefined, and showed as -9223372036854775808 in a release
// build.
namespace orvia {

// `number` cut toward zero and held to the range of qint64: NaN gives 0, and a number past
// either end gives that end.
[[nodiscard]] inline qint64 clampedInteger(double number)
{
    if (std::isnan(number))
        return 0;
    // 2^63 itself is out of range.
    if (number >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (number <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(number);
}

// `number` cut toward zero when that fits qint64, else std::nullopt (NaN, infinities and
// numbers past either end): for readers that refuse such a number rather than clamp it.
[[nodiscard]] inline std::optional<qint64> fittingInteger(double number)
{
    // -2^63 fits; 2^63 does not. NaN fails both tests.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
        return std::nullopt;
    return qint64(number);
}

// `number` held to the range of int.
[[nodiscard]] inline int clampedInt(qint64 number)
{
    return int(std::clamp<qint64>(
        number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// `number` cut toward zero and held to the range of int: NaN gives 0.
[[nodiscard]] inline int clampedInt(double number)
{
    return clampedInt(clampedInteger(number));
}

// A JSON number as an integer: an integer as it is (held to qint64), a real by
// clampedInteger. Anything else gives 0.
[[nodiscard]] inline qint64 clampedInteger(const Json &number)
{
    if (number.is_number_unsigned()) {
        const auto value = number.get<quint64>();
        return value > quint64(std::numeric_limits<qint64>::max())
            ? std::numeric_limits<qint64>::max()
            : qint64(value);
    }
    if (number.is_number_integer())
        return number.get<qint64>();
    if (number.is_number_float())
        return clampedInteger(number.get<double>());
    return 0;
}

// The digits of a whole `number` that an integer holds exactly (|number| < 2^53), else the
// shortest text that reads back to it ("1e+103"): for labels made of a number.
[[nodiscard]] inline QString numberLabel(double number)
{
    constexpr double ExactIntegers = 9007199254740992.0; // 2^53
    if (number == std::trunc(number) && std::fabs(number) < ExactIntegers)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

} // namespace orvia
