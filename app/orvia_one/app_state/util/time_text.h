#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvia {

class Clock;

// A duration for track rows and players: "0:00" below one second, "m:ss" under an hour,
// "h:mm:ss" from an hour on (59 s → "0:59", 3599 s → "59:59", 3600 s → "1:00:00").
[[nodiscard]] QString formatTime(qint64 seconds);

// Which words a relative time reads as: the translation key and, except for "time_now", the
// count it is given.
struct RelativeTimeText
{
    QString key;
    std::optional<qint64> count;

    friend bool operator==(const RelativeTimeText &, const RelativeTimeText &) = default;
};

// For a moment `timeMs` (milliseconds since the epoch) seen at `nowMs`: the largest whole unit
// of years (365 days), months (30 days), days, hours or minutes that has passed; "time_now"
// for less than a minute ago and for moments later than now. std::nullopt for a time below 1
// (no time at all).
[[nodiscard]] std::optional<RelativeTimeText> relativeTimeOf(qint64 timeMs, qint64 nowMs);

// The translated text of relativeTimeOf at the clock's now; empty for a time below 1.
[[nodiscard]] QString relativeTime(qint64 timeMs, const Clock &clock);

// The translation of "orvia" for the maker's own account name (any case, spaces around),
// else `name` unchanged.
[[nodiscard]] QString displayMemberName(const QString &name);

} // namespace orvia
