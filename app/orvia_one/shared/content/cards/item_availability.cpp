/*
 * Decides from an item's raw record whether its service lets it play, and filters lists for a
 * queue accordingly. Each service test first checks the source, so at most one of them can refuse
 * a given item, and then looks through the maps where that service's flags may sit. The queue
 * filter asks these tests first, then the record's own mark, and last the verdict function its
 * caller handed in.
 */
#include "orvia_one/shared/content/cards/item_availability.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A Qobuz map that says the track can neither be streamed nor sampled.
bool qobuzMapUnavailable(const Json *map)
{
    if (!map || !map->is_object())
        return false;
    // A map with neither key says nothing about the track. Without this test both reads below
    // would count as not true and {} would block it. {"streamable": false} alone does block, while
    // adding "sampleable": true does not.
    if (!hasMember(*map, "streamable") && !hasMember(*map, "sampleable"))
        return false;
    return !isTrue(member(*map, "streamable")) && !isTrue(member(*map, "sampleable"));
}

bool bugsMapLocked(const Json *map)
{
    if (!map || !map->is_object())
        return false;
    const Json *rights = objectMember(*map, "rights");
    const Json *streaming = rights ? objectMember(*rights, "streaming") : nullptr;
    // The key has to be there: a record without "service_yn" is not locked.
    return streaming && hasMember(*streaming, "service_yn")
        && !isTrue(member(*streaming, "service_yn"));
}

// Tidal's "streamReady" in `map`: none when the key is not there.
std::optional<bool> tidalStreamReady(const Json *map)
{
    if (!map || !map->is_object() || !hasMember(*map, "streamReady"))
        return std::nullopt;
    return isTrue(member(*map, "streamReady"));
}

// Reads "playParams" under "attributes" only, so a null map or one without that object gives
// false.
bool hasPlayParams(const Json *map)
{
    const Json *attributes = map ? objectMember(*map, "attributes") : nullptr;
    return attributes && presentMember(*attributes, "playParams");
}

QString typeOf(const Json &payload)
{
    const Json *type = member(payload, "type");
    return type && type->is_string() ? fromStd(type->get<std::string>()) : QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool contentItemIsQobuzUnavailable(const ContentItem &item)
{
    if (contentItemSourceUpper(item) != u"QOBUZ"_s || item.kind != ContentItemKind::track)
        return false;
    return qobuzMapUnavailable(&item.raw) || qobuzMapUnavailable(contentItemDataMap(item));
}

bool contentItemIsAppleMusicUnavailable(const ContentItem &item)
{
    if (contentItemSourceUpper(item) != u"APPLE_MUSIC"_s)
        return false;
    // The record the catalogue answered: the data map when it is one, the data text decoded
    // when the cloud stored it as JSON text, else the raw record itself.
    std::optional<Json> decoded;
    const Json *payload = &item.raw;
    const Json *dataMap = contentItemDataMap(item);
    // A data map with neither "attributes" nor "type" is not taken as the record; the raw record
    // is then judged, and the last line still looks into its "data".
    if (dataMap && (objectMember(*dataMap, "attributes") || presentMember(*dataMap, "type"))) {
        payload = dataMap;
    } else if (const Json *data = member(item.raw, "data"); data && data->is_string()) {
        const QString text = fromStd(data->get<std::string>());
        if (!text.trimmed().isEmpty()) {
            decoded = parseJson(text);
            // The pointer refers into decoded, which therefore has to live outside this block
            // until the function returns. Text that is blank or does not parse to an object leaves
            // the raw record in place.
            if (decoded && decoded->is_object())
                payload = &*decoded;
        }
    }
    if (item.kind != ContentItemKind::track) {
        const QString type = typeOf(*payload);
        // The comparison is exact. An item that is not a track and has another type, or no text
        // type, counts as available.
        if (type != u"music-videos"_s && type != u"library-music-videos"_s)
            return false;
    }
    if (contentItemIsOrviaMemberStoredTrack(item))
        return false;
    // The second look covers an answer wrapped once more, such as decoded text of the form
    // {"data": {"attributes": {"playParams": …}}}.
    return !hasPlayParams(payload) && !hasPlayParams(objectMember(*payload, "data"));
}

bool contentItemIsTidalUnavailable(const ContentItem &item)
{
    if (contentItemSourceUpper(item) != u"TIDAL"_s || !MoreActionRules::isTrackOrVideo(item)
        || contentItemIsOrviaMemberStoredTrack(item))
        return false;
    // Equal to false only when the key is there and not true; an absent key gives none and the
    // next map is tried. One refusing map is enough, even if an earlier one says true.
    if (tidalStreamReady(&item.raw) == false)
        return true;
    if (tidalStreamReady(contentItemDataMap(item)) == false)
        return true;
    const std::optional<bool> inner = tidalStreamReady(objectMember(item.raw, "item"));
    return inner.has_value() && !*inner;
}

bool contentItemIsBugsUnavailable(const ContentItem &item)
{
    if (contentItemSourceUpper(item) != u"BUGS"_s || !MoreActionRules::isTrackOrVideo(item))
        return false;
    return bugsMapLocked(&item.raw) || bugsMapLocked(contentItemDataMap(item));
}

bool contentItemIsStreamingUnavailable(const ContentItem &item)
{
    return contentItemIsQobuzUnavailable(item) || contentItemIsAppleMusicUnavailable(item)
        || contentItemIsTidalUnavailable(item) || contentItemIsBugsUnavailable(item);
}

bool contentItemIsOrviaMemberStoredTrack(const ContentItem &item)
{
    if (!MoreActionRules::isTrackOrVideo(item)
        || trimmedText(member(item.raw, "clientKey")).isEmpty())
        return false;
    // The raw type wins over the source: type "playlist" with source "TIDAL" gives false, while a
    // blank type falls back to "TIDAL" and gives true.
    QString type = memberText(item.raw, "type").trimmed().toUpper();
    if (type.isEmpty())
        type = contentItemSourceUpper(item);
    return isOneOf(type,
        {u"MUSIC", u"TIDAL", u"TIDAL_VIDEO", u"QOBUZ", u"BUGS", u"BUGS_VIDEO", u"BUGS_MV",
            u"APPLE_MUSIC", u"KUGOU", u"YOUTUBE", u"ZIRUZIRUZ", u"VIDEO", u"AMAZON",
            u"AMAZON_MUSIC"});
}

bool contentItemIsUnplayableForQueue(const ContentItem &item, const PlayabilityVerdict &verdict)
{
    if (contentItemIsStreamingUnavailable(item))
        return true;
    const Json *mark = member(item.raw, "_isPlayable");
    // A boolean mark settles it either way, so with true the verdict function is not called.
    if (mark && mark->is_boolean())
        return !mark->get<bool>();
    // An empty function or an unknown verdict keeps the item in the queue; only a definite false
    // leaves it out.
    return verdict && verdict(item) == false;
}

QList<ContentItem> contentItemsPlayableForQueue(
    const QList<ContentItem> &items, const PlayabilityVerdict &verdict)
{
    QList<ContentItem> playable;
    for (const ContentItem &item : items) {
        if (!contentItemIsUnplayableForQueue(item, verdict))
            playable.append(item);
    }
    return playable;
}

QString trackNotPlayableMessage(const ContentItem &item)
{
    // Both conditions are needed: a video whose source is "TIDAL" is still named with "MUSIC".
    const bool deviceVideo
        = item.kind == ContentItemKind::video && contentItemSourceUpper(item) == u"VIDEO"_s;
    return qtTrId("track_not_playable").arg(qtTrId(deviceVideo ? "tab_video" : "MUSIC"));
}

QString allTracksNotPlayableMessage()
{
    return qtTrId("track_not_playable").arg(qtTrId("MUSIC"));
}

} // namespace orvia
