/*
 * Turns durations, moments and account names into display text. relativeTimeOf() picks a
 * translation key and count without touching clock or translations; relativeTime() supplies the
 * clock's now and translates the result.
 */
#include "orvia_one/app_state/util/time_text.h"

#include "core/clock.h"

#include <QDateTime>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct RelativeUnit
{
    qint64 milliseconds;
    const char *key;
};

// Largest unit first, because relativeTimeOf() takes the first one that fits: 40 days hold no
// whole year but one month, giving "time_month" with 1.
constexpr std::array<RelativeUnit, 5> RelativeUnits{{
    {31'536'000'000, "time_year"},
    {2'592'000'000, "time_month"},
    {86'400'000, "time_day"},
    {3'600'000, "time_hour"},
    {60'000, "time_min"},
}};

QString twoDigits(qint64 value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace ORVIA_UNIT
} // namespace

QString formatTime(qint64 seconds)
{
    using namespace ORVIA_UNIT;
    // Zero and negative durations end here, so the divisions below see positive values. 3725 s
    // gives 1, 2 and 5, shown as "1:02:05".
    if (seconds < 1)
        return u"0:00"_s;
    const qint64 s = seconds % 60;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 h = seconds / 3600;
    if (h == 0)
        return QString::number(m) + u':' + twoDigits(s);
    return QString::number(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
}

std::optional<RelativeTimeText> relativeTimeOf(qint64 timeMs, qint64 nowMs)
{
    if (timeMs < 1)
        return std::nullopt;
    const qint64 elapsed = nowMs - timeMs;
    if (elapsed > 0) {
        for (const auto &unit : ORVIA_UNIT::RelativeUnits) {
            const qint64 count = elapsed / unit.milliseconds;
            if (count >= 1)
                return RelativeTimeText{QString::fromLatin1(unit.key), count};
        }
    }
    return RelativeTimeText{u"time_now"_s, std::nullopt};
}

QString relativeTime(qint64 timeMs, const Clock &clock)
{
    const auto text = relativeTimeOf(timeMs, clock.now().toMSecsSinceEpoch());
    if (!text)
        return {};
    // Held in a local because qtTrId() takes a raw pointer into it.
    const QByteArray key = text->key.toUtf8();
    if (!text->count)
        return qtTrId(key.constData());
    // The count is the translation's one argument ("%n").
    return qtTrId(key.constData(), int(qMin<qint64>(*text->count, INT_MAX)));
}

QString displayMemberName(const QString &name)
{
    // The trimmed, lower-cased copy serves the comparison alone; other names keep their spaces and
    // case.
    if (name.trimmed().toLower() == u"orvia"_s)
        return qtTrId("orvia");
    return name;
}

} // namespace orvia
