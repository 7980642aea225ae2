/*
 * Turns Bugs track maps into playable local tracks, one link request at a time. The list call
 * hands each map to the single resolve, which asks Bugs for the stream address and joins it with
 * the title, artists, album and length already in the map. A track that gives no address is left
 * out and the rest go on.
 */
#include "sources/bugs/bugs_stream_resolver.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ImageSize = 500;

// With "bitrates" of ["aac", "flac"] this gives "flac"; a missing, empty or non-array value gives
// the default.
QString bitrateOf(const Json &entry)
{
    const Json *bitrates = member(entry, "bitrates");
    if (bitrates && bitrates->is_array() && !bitrates->empty())
        return lenientTextForm(bitrates->back());
    return u"flac"_s;
}

// Only a whole-number "duration" is taken. A fraction or text falls back to "len", and an
// unreadable "len" gives 0.
int durationOf(const Json &entry)
{
    const Json *duration = member(entry, "duration");
    if (duration && duration->is_number_integer())
        return clampedInt(clampedInteger(*duration));
    return BugsDto::lenToSeconds(member(entry, "len")).value_or(0);
}

} // namespace ORVIA_UNIT
} // namespace

BugsStreamResolver::BugsStreamResolver(BugsContentDioService &content) : m_content(&content)
{ }

LocalTrack BugsStreamResolver::localTrack(const Json &entry, const QString &url)
{
    // An "album" that is not an object leaves the album title empty and the image unset.
    const Json *album = member(entry, "album");
    const bool albumMap = album && album->is_object();
    return LocalTrack{
        .trackId = memberText(entry, "track_id"),
        .url = url,
        .title = firstPresentMemberText(entry, {"title", "track_title"}),
        .artists = BugsDto::artistText(member(entry, "artists")),
        .albumTitle = albumMap ? memberText(*album, "title") : QString(),
        .imageUrl = albumMap ? BugsDto::imageUrl(member(*album, "image"), ORVIA_UNIT::ImageSize)
                             : std::nullopt,
        .durationSec = ORVIA_UNIT::durationOf(entry),
        .serviceType = u"BUGS"_s,
    };
}

QCoro::Task<std::optional<LocalTrack>> BugsStreamResolver::resolve(
    Json entry, QString deviceId, QString token)
{
    const QString trackId = memberText(entry, "track_id");
    // Checked before the request, so a signed-out call never reaches Bugs.
    if (trackId.isEmpty() || token.isEmpty())
        co_return std::nullopt;
    // The await sits inside the try, so a failure of the request itself is caught here too and
    // ends as no track.
    try {
        const QString bitrate = ORVIA_UNIT::bitrateOf(entry);
        BugsCaller caller{.deviceId = deviceId, .token = token};
        const Json answer = co_await m_content->streamInfo(std::move(caller), trackId, bitrate);
        const QString url = memberText(answer, "url");
        if (url.isEmpty())
            co_return std::nullopt;
        co_return localTrack(entry, url);
    } catch (const std::exception &error) {
        Logging::w(u"bugs local stream resolve failed"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<LocalTrack>> BugsStreamResolver::resolveAll(
    QList<Json> entries, QString deviceId, QString token)
{
    QList<LocalTrack> tracks;
    // The list is this coroutine's own copy, so the reference stays valid across each await. The
    // result can be shorter than the input, so positions in the two need not match.
    for (const Json &entry : std::as_const(entries)) {
        std::optional<LocalTrack> track = co_await resolve(entry, deviceId, token);
        if (track)
            tracks.append(std::move(*track));
    }
    co_return tracks;
}

} // namespace orvia
