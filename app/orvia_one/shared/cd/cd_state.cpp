/*
 * Turns the streamer's CD answer into a CdState, accepting values that come as numbers, as text or
 * not at all. fromResponse() parses the answer and passes each track object to
 * CdTrack::fromJson(), which keeps the raw running time for the label and its milliseconds for
 * totalDuration(). Two clock patterns and a plain number cover the running times, tried in a
 * different order for the milliseconds than for the label.
 */
#include "orvia_one/shared/cd/cd_state.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

qint64 msOfSeconds(double seconds)
{
    // Infinite, not-a-number, zero and negative seconds all count as no time.
    return std::isfinite(seconds) && seconds > 0 ? clampedInteger(std::round(seconds * 1000)) : 0;
}

// The digits after a decimal point as the part of a second they write: "5" is 500 ms,
// "125" is 125 ms, "50" is 500 ms.
qint64 msOfFraction(const QString &digits)
{
    // Rounding can reach a full second: "9996" gives 1000 ms. The callers add the result, so it
    // carries over correctly.
    return digits.isEmpty() ? 0 : std::llround((u"0."_s + digits).toDouble() * 1000);
}

// "h:mm:ss" and "m:ss", each with an optional fraction.
const QRegularExpression &hoursPattern()
{
    // The minutes and seconds need two digits but are not held below 60: "0:75:00" matches and
    // counts as 75 minutes.
    static const QRegularExpression pattern(u"^(\\d+):(\\d{2}):(\\d{2})(?:\\.(\\d+))?$"_s);
    return pattern;
}

const QRegularExpression &minutesPattern()
{
    static const QRegularExpression pattern(u"^(\\d+):(\\d{2})(?:\\.(\\d+))?$"_s);
    return pattern;
}

// A text that reads as a decimal number and is no clock time.
std::optional<double> plainSeconds(const QString &text)
{
    if (text.contains(u':'))
        return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString labelFromSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return u"0:00"_s;
    // Part seconds are dropped, not rounded: 3725.9 becomes 3725, which is 1 hour, 2 minutes and 5
    // seconds, shown as "1:02:05". Without hours the minutes are not padded, so 125 shows as
    // "2:05".
    const qint64 total = clampedInteger(std::floor(seconds));
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const QString secondsText = u"%1"_s.arg(total % 60, 2, 10, QChar(u'0'));
    if (hours == 0)
        return u"%1:%2"_s.arg(minutes).arg(secondsText);
    return u"%1:%2:%3"_s.arg(hours).arg(minutes, 2, 10, QChar(u'0')).arg(secondsText);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

CdTrack CdTrack::fromJson(const Json &object)
{
    const Json *running = presentMember(object, "mRunningTime");
    // Only a JSON true counts as playing; the text "true" or the number 1 gives false.
    const Json *playing = member(object, "mIsPlaying");
    return CdTrack{
        .title = presentMemberText(object, "mTitle"),
        .artist = presentMemberText(object, "mArtist"),
        .trackNumber = presentMemberText(object, "mTrack"),
        .runningTime = running ? std::optional<Json>(*running) : std::nullopt,
        .runningTimeMs = parseCdRunningTimeToMs(running),
        .isPlaying = playing && playing->is_boolean() && playing->get<bool>(),
    };
}

int CdTrack::playNumber(int index) const
{
    bool ok = false;
    const int number = trackNumber.value_or(QString()).toInt(&ok, 10);
    // "07" gives 7. A missing number or one such as "A1" falls back to the place in the list,
    // where index 2 gives 3.
    return ok ? number : index + 1;
}

QString CdTrack::trackNumberLabel(int index) const
{
    const QString number
        = trackNumber && !trackNumber->isEmpty() ? *trackNumber : QString::number(index + 1);
    // Pads but never cuts: index 4 without a number gives "05", and "123" stays as it is.
    return number.rightJustified(2, u'0');
}

QString CdTrack::runningTimeLabel() const
{
    return formatCdRunningTimeLabel(runningTime ? &*runningTime : nullptr);
}

qint64 CdTrack::parseCdRunningTimeToMs(const Json *value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_number())
        return msOfSeconds(value->get<double>());
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty())
        return 0;
    // A text without a colon is taken as seconds, so "200" gives 200000 ms.
    if (const std::optional<double> seconds = plainSeconds(text))
        return msOfSeconds(*seconds);
    // "1:02:03.5" is 3600 + 120 + 3 = 3723 seconds, so 3723000 ms plus 500 ms.
    if (const auto match = hoursPattern().match(text); match.hasMatch())
        return (match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60
                   + match.captured(3).toLongLong())
            * 1000
            + msOfFraction(match.captured(4));
    if (const auto match = minutesPattern().match(text); match.hasMatch())
        return match.captured(1).toLongLong() * 60'000 + match.captured(2).toLongLong() * 1000
            + msOfFraction(match.captured(3));
    // A text that cannot be read counts as 0, so it adds nothing to the disc's total duration.
    return 0;
}

QString CdTrack::formatCdRunningTimeLabel(const Json *value)
{
    if (!value || value->is_null())
        return u"0:00"_s;
    if (value->is_number())
        return labelFromSeconds(value->get<double>());
    if (!value->is_string()) {
        // Other kinds of value go through the milliseconds, so one that cannot be read shows
        // "0:00" and not its raw text.
        const qint64 ms = parseCdRunningTimeToMs(value);
        return ms > 0 ? labelFromSeconds(double(ms) / 1000) : u"0:00"_s;
    }
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty())
        return u"0:00"_s;
    // A clock text is put together again from its groups, which drops the fraction: "3:25.25"
    // shows as "3:25". "75:30" keeps its 75 minutes, whereas the plain number 4530 shows as
    // "1:15:30".
    if (const auto match = minutesPattern().match(text); match.hasMatch())
        return match.captured(1) + u':' + match.captured(2);
    if (const auto match = hoursPattern().match(text); match.hasMatch())
        return match.captured(1) + u':' + match.captured(2) + u':' + match.captured(3);
    if (const std::optional<double> seconds = plainSeconds(text))
        return labelFromSeconds(*seconds);
    return text;
}

CdState CdState::copyWith(const Patch &patch) const
{
    CdState next = *this;
    if (patch.status)
        next.status = *patch.status;
    // An unset position means keep the current one, so a patch cannot clear it.
    if (patch.playPosition)
        next.playPosition = patch.playPosition;
    if (patch.refreshing)
        next.refreshing = *patch.refreshing;
    return next;
}

std::chrono::milliseconds CdState::totalDuration() const
{
    qint64 total = 0;
    for (const CdTrack &track : tracks)
        total += track.runningTimeMs;
    return std::chrono::milliseconds(total);
}

CdState CdState::fromResponse(const Json &answer, const CdState &current)
{
    std::optional<Json> parsed;
    // The answer may be JSON or a text that holds JSON. A blank text leaves `parsed` empty and so
    // ends in the error state below.
    if (answer.is_string()) {
        const QString text = QString::fromStdString(answer.get<std::string>()).trimmed();
        if (!text.isEmpty())
            parsed = parseJson(text);
    } else {
        parsed = answer;
    }
    // The current tracks and titles stay, so a failed read changes only the status and ends the
    // refresh.
    if (!parsed || !parsed->is_object())
        return current.copyWith({.status = Status::Error, .refreshing = false});

    // Built anew and not from `current`, so nothing of the previous disc is carried over, even
    // when the answer has no disc data and the function returns early.
    CdState next{
        .status = Status::Loaded, .playPosition = cdLooseInt(member(*parsed, "playPosition"))};
    const Json *disc = member(*parsed, "data");
    if (!disc || !disc->is_object())
        return next;
    if (const Json *tracks = member(*disc, "mArr"); tracks && tracks->is_array()) {
        for (const Json &track : *tracks) {
            // Entries that are no objects are skipped, so a track's index counts only the ones
            // kept.
            if (track.is_object())
                next.tracks.append(CdTrack::fromJson(track));
        }
    }
    next.title = presentText(firstPresentMember(*disc, {"mTitle", "mInfo"}));
    next.artist = presentMemberText(*disc, "mArtist");
    next.imageUrl = presentMemberText(*disc, "mImageUrl");
    next.recordingLabel
        = recordingLabelOf(presentMemberText(*disc, "mRecording").value_or(QString()));
    return next;
}

std::optional<int> cdLooseInt(const Json *value)
{
    if (value && value->is_number_float()) {
        const double number = value->get<double>();
        // The bound is 2 to the power of 31. A larger number gives no value instead of the nearest
        // int, which would pass for a real position.
        if (!std::isfinite(number) || std::abs(number) >= 2147483648.0)
            return std::nullopt;
        return clampedInt(number);
    }
    return narrowToInt(integerOrIntegerText(value));
}

std::optional<QString> CdState::recordingLabelOf(const QString &recording)
{
    if (recording.isEmpty())
        return std::nullopt;
    static const QRegularExpression ratePattern(u"rate:([0-9.]+)"_s);
    static const QRegularExpression bitsPattern(u"bits:(\\d+)"_s);
    const auto rate = ratePattern.match(recording);
    const auto bits = bitsPattern.match(recording);
    // Both parts are needed; a rate without bits gives no label at all.
    if (!rate.hasMatch() || !bits.hasMatch())
        return std::nullopt;
    bool ok = false;
    double hertz = rate.captured(1).toDouble(&ok);
    // The pattern also lets through texts such as "1.2.3", which are no number; the rate then
    // counts as 0.
    if (!ok)
        hertz = 0;
    // "rate:44100 bits:16" gives 44100 / 1000 with one decimal, so "44.1kHz 16bit". Rates below
    // 1000 stay in Hz.
    const QString rateText = hertz >= 1000 ? QString::number(hertz / 1000, 'f', 1) + u"kHz"_s
                                           : lenientTextForm(Json(hertz)) + u"Hz"_s;
    return rateText + u' ' + bits.captured(1) + u"bit"_s;
}

} // namespace orvia
