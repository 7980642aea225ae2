/*
 * Works out which source an item of a mixed cloud list belongs to and builds the queue record from
 * that answer. The source is read from the item's raw JSON and upper-cased, and the video checks
 * and the queue record both start from it. Functions taking a source string compare it with
 * upper-case names; only the mapping to a service upper-cases its argument first. Nothing here
 * keeps state or changes the item passed in.
 */
#include "sources/cloud/orvia_home_items.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::orvia_home_items {

namespace {
namespace ORVIA_UNIT {

QString upperTrimmedSourceOf(const Json &record)
{
    return firstNonBlankMemberText(record, {"source", "type", "mediaType", "EntityType"}).toUpper();
}

// Seconds read from an Apple Music duration (a number or numeric text) in milliseconds; 0
// when it does not read.
qint64 appleDurationMillis(const Json *value)
{
    if (!value)
        return 0;
    double seconds = 0;
    if (value->is_number()) {
        seconds = value->get<double>();
    } else if (value->is_string()) {
        bool ok = false;
        seconds = QString::fromStdString(value->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    // Rejects "nan" and "inf", which can come out of numeric text, before the rounding; 215.4
    // seconds gives 215400.
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return clampedInteger(std::round(seconds * 1000));
}

// Whether a queue track is of the video service.
bool isTubeSource(const QString &source)
{
    return source == u"YOUTUBE" || source == u"ZIRUZIRUZ";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString itemSource(const ContentItem &item)
{
    const QString own = upperTrimmedSourceOf(item.raw);
    // The record's own keys win; "data" is consulted only when all four are blank.
    if (!own.isEmpty())
        return own;
    const Json *data = presentMember(item.raw, "data");
    if (data && data->is_object())
        return upperTrimmedSourceOf(*data);
    return {};
}

bool isNativeHomeSource(const QString &source)
{
    return source.isEmpty() || source == u"ORVIA" || source == u"UNITED" || source == u"ORVIA_HOME"
        || source == u"VIDEO";
}

QString serviceOfSource(const QString &source)
{
    const QString upper = source.toUpper();
    if (upper == u"TIDAL_VIDEO")
        return u"TIDAL"_s;
    if (upper == u"BUGS_VIDEO" || upper == u"BUGS_MV")
        return u"BUGS"_s;
    if (upper == u"YOUTUBE")
        return u"ZIRUZIRUZ"_s;
    return upper;
}

bool isTubeTrack(const ContentItem &item)
{
    return isTubeSource(itemSource(item));
}

bool isChannelRelatedTubeItem(const ContentItem &item)
{
    if (!isTubeTrack(item))
        return false;
    if (item.kind != ContentItemKind::video && item.kind != ContentItemKind::track)
        return false;
    // An item whose own "type" is YOUTUBE is refused here, even with the flag or a stream type
    // set.
    if (memberText(item.raw, "type").trimmed().toUpper() == u"YOUTUBE")
        return false;
    const Json *flag = presentMember(item.raw, "orviaHomeChannelRelated");
    // Only a JSON true counts; the text "true" or the number 1 does not.
    const bool flagged = flag && flag->is_boolean() && flag->get<bool>();
    return flagged || hasMember(item.raw, "streamType") || hasMember(item.raw, "infoType");
}

Json queueTrack(const ContentItem &item)
{
    // Works on a copy, and starts from an empty object when the record is not one, because erasing
    // by key throws on other JSON types.
    Json track = item.raw.is_object() ? item.raw : Json::object();
    track.erase("source");
    track.erase("_isPlayable");
    // Read from the item, since the copy has just lost its "source".
    const QString source = itemSource(item);
    // An existing "type" is kept. A record with only the source "tidal" leaves with the type
    // "TIDAL".
    if (memberText(track, "type").trimmed().isEmpty() && !source.isEmpty() && source != u"ORVIA"
        && source != u"UNITED" && source != u"ORVIA_HOME")
        track["type"] = source.toStdString();
    if (source == u"APPLE_MUSIC") {
        // Copied out before the erase, which would leave a pointer to it dangling.
        const std::optional<Json> duration
            = track.contains("duration") ? std::optional(track["duration"]) : std::nullopt;
        track.erase("duration");
        const Json *attributes = presentMember(track, "attributes");
        // A "durationInMillis" already present takes precedence over the converted seconds.
        if (attributes && attributes->is_object() && !attributes->contains("durationInMillis")) {
            const qint64 millis = appleDurationMillis(duration ? &*duration : nullptr);
            if (millis > 0) {
                Json completed = *attributes;
                completed["durationInMillis"] = millis;
                track["attributes"] = std::move(completed);
            }
        }
    }
    return track;
}

} // namespace orvia::orvia_home_items
