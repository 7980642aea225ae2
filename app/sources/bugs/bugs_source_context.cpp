/*
 * Gives the parts of the Bugs source their shared request values and tells playlist records apart.
 * The context keeps only the getters it was built with and calls them anew on each use, so a
 * login, streamer or target that changes between two calls shows in the next one. The bugs_records
 * functions work on the item alone: the editor-playlist test feeds the cloud-playlist test, which
 * in turn decides whether a member playlist id is given at all.
 */
#include "sources/bugs/bugs_source_context.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "sources/tidal/tidal_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The streamer's device token ends in four characters that Bugs' device id leaves out.
constexpr int DeviceTokenTail = 4;

} // namespace ORVIA_UNIT
} // namespace

// The cloud rows are set up from m_in, not from the parameter, which has been moved from by then.
// This needs m_in to stay declared before m_cloud in the class.
BugsSourceContext::BugsSourceContext(BugsSourceInputs inputs)
    : m_in(std::move(inputs))
    , m_cloud(ServiceCloudSections::Inputs{.source = u"BUGS"_s,
          .playlistTitleKey = u"bugs_sec_orvia_playlist"_s,
          .device = m_in.device,
          .memberToken = m_in.memberToken,
          .linked = m_in.linked})
{ }

BugsSourceContext::~BugsSourceContext() = default;

QString BugsSourceContext::token() const
{
    // A missing login getter counts as signed out.
    const std::optional<BugsUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    return user ? user->accessToken : QString();
}

QString BugsSourceContext::deviceIdFor(const std::optional<QString> &deviceToken)
{
    // A ten-character token gives its first six characters; one of exactly four gives the empty
    // text, as a missing token does.
    const QString token = deviceToken.value_or(QString());
    return token.size() > ORVIA_UNIT::DeviceTokenTail
        ? token.left(token.size() - ORVIA_UNIT::DeviceTokenTail)
        : QString();
}

QString BugsSourceContext::deviceId() const
{
    return deviceIdFor(m_in.device().orviaToken);
}

BugsCaller BugsSourceContext::caller() const
{
    return BugsCaller{.deviceId = deviceId(), .token = token()};
}

QString BugsSourceContext::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    return *base;
}

bool BugsSourceContext::playsHere() const
{
    // Without a target getter the streamer is taken as the target.
    return m_in.playbackTarget && m_in.playbackTarget() == PlaybackTarget::LocalPhone;
}

BugsCloudPlaylists::PageRequest BugsSourceContext::cloudPageRequest(
    const ContentItem &playlist, int limit, int offset) const
{
    return BugsCloudPlaylists::PageRequest{.playlist = playlist,
        .limit = limit,
        .offset = offset,
        .mediaType = u"BUGS"_s,
        .source = u"BUGS"_s,
        .memberToken = m_in.memberToken ? m_in.memberToken() : std::nullopt};
}

OrviaLinkedSections *BugsSourceContext::orvia()
{
    return m_cloud.linked();
}

namespace bugs_records {

QString idText(const Json &raw, std::string_view key)
{
    return OrviaDto::idString(member(raw, key));
}

QString idTextOf(const QString &text)
{
    return OrviaDto::idString(Json(toStd(text)));
}

bool isMusicPdPlaylist(const ContentItem &item)
{
    const auto isMusicPd = [](const Json &record) {
        return memberText(record, "realType").trimmed() == u"MUSIC_PD"_s;
    };
    const Json *data = member(item.raw, "data");
    return isMusicPd(item.raw) || (data && data->is_object() && isMusicPd(*data))
        || !idText(item.raw, "es_album_id").isEmpty() || hasMember(item.raw, "musicpd");
}

bool isOrviaPlaylist(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    // Editor playlists are ruled out first, so no later test can claim them for the cloud.
    if (item.kind != ContentItemKind::playlist || isMusicPdPlaylist(item))
        return false;
    const Json *playlist = member(item.raw, "playlist");
    // Once an "isOrvia" member is present, on the record or its nested "playlist", that check
    // alone decides; the source and id tests below are not reached.
    if (hasMember(item.raw, "isOrvia") || (playlist && hasMember(*playlist, "isOrvia")))
        return tidal_identity::isOrviaSyncPlaylist(item);
    if (tidal_identity::useOrviaMemberPlaylistTracks(item))
        return true;
    // "type" is read only when "source" is blank, and letter case is ignored: " bugs " counts as
    // BUGS.
    QString source = memberText(item.raw, "source").trimmed().toUpper();
    if (source.isEmpty())
        source = memberText(item.raw, "type").trimmed().toUpper();
    if (source == u"BUGS"_s || source == u"BUGS_VIDEO"_s || source == u"BUGS_MV"_s)
        return false;
    // With no Bugs source named, a single Bugs id is enough to keep the playlist out of the cloud:
    // a record with only "album_id" 12 gives false, one with none of the three ids gives true.
    return idText(item.raw, "es_album_id").isEmpty() && idText(item.raw, "playlist_id").isEmpty()
        && idText(item.raw, "album_id").isEmpty();
}

QString myAlbumId(const ContentItem &item)
{
    if (isOrviaPlaylist(item))
        return {};
    const QString playlistId = memberText(item.raw, "playlist_id").trimmed();
    if (!playlistId.isEmpty())
        return playlistId;
    // Without a "playlist_id" the "clientKey" is used, and the item's own id comes last.
    const QString clientKey = idText(item.raw, "clientKey");
    return !clientKey.isEmpty() ? clientKey : idTextOf(item.id);
}

Json deviceTrack(const ContentItem &item)
{
    // Only a missing or null "data" leads on to "item". A "data" that holds, say, text skips
    // "item" and the raw record is used.
    const Json *inner = member(item.raw, "data");
    if (!inner || inner->is_null())
        inner = member(item.raw, "item");
    // A copy, so the changes below leave the caller's item as it was.
    Json entry = inner && inner->is_object() ? *inner : item.raw;
    entry.erase("source");
    if (!item.title.isEmpty())
        entry["title"] = toStd(item.title);
    return entry;
}

QList<ContentItem> markedMyAlbums(QList<ContentItem> items)
{
    for (ContentItem &item : items)
        item.raw["_bugsMyAlbum"] = true;
    return items;
}

} // namespace bugs_records

} // namespace orvia
