// The item actions of the Apple Music source: library favourites, new library playlists,
// shared links, the artist header image and artist names.
#include "sources/apple_music/apple_music_item_actions.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_artist_ids.h"
#include "sources/apple_music/apple_music_catalog_ids.h"
#include "sources/apple_music/apple_music_json.h"
#include "sources/cloud/orvia_share.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The library collection an item goes to; "" when none.
QString libraryResourceType(const ContentItem &item)
{
    const QString type = memberText(item.raw, "type");
    if (type == "albums"_L1 || type == "library-albums"_L1)
        return u"albums"_s;
    if (type == "songs"_L1 || type == "library-songs"_L1)
        return u"songs"_s;
    if (type == "artists"_L1 || type == "library-artists"_L1)
        return u"artists"_s;
    if (type == "playlists"_L1 || type == "library-playlists"_L1)
        return u"playlists"_s;
    return apple_music_ids::collectionOf(item.kind);
}

// The reference a library playlist takes for one track.
Json playlistTrackRef(const ContentItem &track)
{
    QString id = apple_music_ids::catalogIdForLibraryAdd(track);
    QString type = u"songs"_s;
    if (id.isEmpty()) {
        id = track.id;
        type = memberText(track.raw, "type");
        if (type.isEmpty())
            type = id.startsWith("i."_L1) ? u"library-songs"_s : u"songs"_s;
    }
    return Json{{"favCnt", 0}, {"id", toStd(id)}, {"type", toStd(type)}};
}

QString createdPlaylistId(const Json &answer)
{
    const Json *data = answer.is_object() ? member(answer, "data") : nullptr;
    if (data && data->is_array() && !data->empty() && data->front().is_object())
        return memberText(data->front(), "id");
    return answer.is_object() ? memberText(answer, "id") : QString();
}

using apple_music_json::firstItemOf;

QCoro::Task<std::optional<ContentItem>> applePlaylist(
    AppleMusicContentDioService *content, QString id, AppleMusicAuthContext auth)
{
    const Json answer = co_await content->playlistDetail(id, auth.developerToken, auth.storefront);
    co_return firstItemOf(answer);
}

QCoro::Task<std::optional<ContentItem>> cloudPlaylist(
    OrviaPlaylistDioService *playlists, QString id, std::optional<QString> token)
{
    orvia_share::PlaylistShareRequest request{
        .source = AppleMusicDto::Source, .playlistId = id, .memberToken = token};
    co_return co_await orvia_share::fetchPlaylistItem(playlists, std::move(request));
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicItemActions::AppleMusicItemActions(
    AppleMusicSourceContext &context, AppleMusicArtistIds &artists)
    : m_ctx(context), m_artists(artists)
{ }

bool AppleMusicItemActions::favoriteSupportedFor(const ContentItem &item)
{
    const bool kind = item.kind == ContentItemKind::album || item.kind == ContentItemKind::playlist
        || item.kind == ContentItemKind::artist || item.kind == ContentItemKind::track;
    return kind && !item.id.isEmpty();
}

QCoro::Task<> AppleMusicItemActions::setFavorite(ContentItem item, bool favorite)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The library keeps what was added; the app never takes anything out of it.
    if (!favorite)
        throw AppError(u"apple_music_unfavorite_unsupported"_s);
    const QString type = ORVIA_UNIT::libraryResourceType(item);
    if (type.isEmpty())
        co_return;
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth || auth->userToken.isEmpty())
        co_return;
    const QString catalogId = apple_music_ids::catalogIdForLibraryAdd(item);
    if (catalogId.isEmpty())
        co_return;
    try {
        co_await m_ctx.in.services.content.libraryAdd(
            type, catalogId, auth->developerToken, auth->userToken);
        alive.check();
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"apple music library favorite failed"_s, Logging::describe(error));
    }
}

QCoro::Task<QString> AppleMusicItemActions::createLibraryPlaylist(
    QString name, QString description, QList<ContentItem> tracks)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
    alive.check();
    try {
        const Json answer = co_await m_ctx.in.services.content.createLibraryPlaylist(
            description, auth.developerToken, name, auth.userToken);
        alive.check();
        const QString id = ORVIA_UNIT::createdPlaylistId(answer);
        if (id.isEmpty())
            throw AppError(u"CREATE_APPLE_MUSIC_PLAYLIST_FAILED"_s);
        Json refs = Json::array();
        for (const ContentItem &track : tracks) {
            Json ref = ORVIA_UNIT::playlistTrackRef(track);
            if (!memberText(ref, "id").isEmpty())
                refs.push_back(std::move(ref));
        }
        // One chunk after the other, so the playlist keeps the tracks' order.
        for (size_t from = 0; from < refs.size(); from += AppleMusicLimits::PlaylistTrackChunk) {
            Json chunk = Json::array();
            for (size_t i = from;
                 i < refs.size() && i < from + AppleMusicLimits::PlaylistTrackChunk; ++i)
                chunk.push_back(refs[i]);
            co_await m_ctx.in.services.content.addLibraryPlaylistTracks(
                id, auth.developerToken, std::move(chunk), auth.userToken);
        }
        co_return id;
    } catch (const std::exception &error) {
        Logging::w(u"apple music create library playlist failed"_s, Logging::describe(error));
        throw;
    }
}

QCoro::Task<std::optional<ContentItem>> AppleMusicItemActions::sharedPlaylist(
    QString id, AppleMusicAuthContext auth)
{
    AppleMusicContentDioService *content = &m_ctx.in.services.content;
    OrviaPlaylistDioService *playlists = &m_ctx.in.services.playlist;
    const std::optional<QString> token
        = m_ctx.in.hooks.memberToken ? m_ctx.in.hooks.memberToken() : std::nullopt;
    const bool appleFirst = apple_music_ids::looksLikeApplePlaylistId(id);
    std::optional<ContentItem> found;
    if (appleFirst)
        found = co_await ORVIA_UNIT::applePlaylist(content, id, auth);
    else
        found = co_await ORVIA_UNIT::cloudPlaylist(playlists, id, token);
    if (found)
        co_return found;
    if (appleFirst)
        found = co_await ORVIA_UNIT::cloudPlaylist(playlists, id, token);
    else
        found = co_await ORVIA_UNIT::applePlaylist(content, id, auth);
    co_return found;
}

QCoro::Task<std::optional<ContentItem>> AppleMusicItemActions::shareItem(
    ContentItemKind kind, QString id)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return std::nullopt;
    try {
        switch (kind) {
        case ContentItemKind::album: {
            const Json answer = co_await m_ctx.in.services.content.albumDetail(
                id, auth->developerToken, auth->storefront);
            alive.check();
            co_return ORVIA_UNIT::firstItemOf(answer);
        }
        case ContentItemKind::playlist:
            co_return co_await sharedPlaylist(id, *auth);
        case ContentItemKind::artist: {
            const Json answer = co_await m_ctx.in.services.content.artistDetail(
                id, auth->developerToken, auth->storefront);
            alive.check();
            co_return ORVIA_UNIT::firstItemOf(answer);
        }
        case ContentItemKind::track: {
            const QStringList ids{id};
            const Json answer = co_await m_ctx.in.services.content.catalogSongs(
                ids, auth->developerToken, auth->storefront);
            alive.check();
            co_return ORVIA_UNIT::firstItemOf(answer);
        }
        default:
            co_return std::nullopt;
        }
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"apple music share item fetch failed"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AppleMusicItemActions::shareLink(ContentItem item)
{
    if (!m_ctx.in.share)
        co_return std::nullopt;
    co_return co_await orvia_share::connectLink(
        std::move(item), AppleMusicDto::Source, m_ctx.in.share);
}

QCoro::Task<std::optional<QString>> AppleMusicItemActions::artistImage(ContentItem artist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> fallback = artist.imageUrl;
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return fallback;
    try {
        QString id = artist.id;
        if (apple_music_ids::isLibraryArtistItem(artist)) {
            id = co_await m_artists.resolve(artist, *auth);
            alive.check();
        }
        if (id.isEmpty())
            co_return fallback;
        const Json answer = co_await m_ctx.in.services.content.artistDetail(
            id, auth->developerToken, auth->storefront);
        alive.check();
        const Json *data = answer.is_object() ? member(answer, "data") : nullptr;
        if (!data || !data->is_array() || data->empty() || !data->front().is_object())
            co_return fallback;
        const Json &resource = data->front();
        const Json *attributes = member(resource, "attributes");
        const Json *artwork
            = attributes && attributes->is_object() ? member(*attributes, "artwork") : nullptr;
        QString url = artwork && artwork->is_object() ? memberText(*artwork, "url") : QString();
        if (!url.isEmpty()) {
            const QString size = QString::number(AppleMusicDto::ArtistImageSize);
            url.replace(u"{w}"_s, size).replace(u"{h}"_s, size);
            co_return url;
        }
        const std::optional<ContentItem> mapped = AppleMusicDto::item(resource);
        if (mapped && mapped->imageUrl)
            co_return std::optional<QString>(*mapped->imageUrl);
    } catch (const std::exception &) {
        alive.check();
        // The header keeps the item's own picture.
    }
    co_return fallback;
}

QCoro::Task<QHash<QString, QString>> AppleMusicItemActions::artistNamesByIds(QStringList ids)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QStringList wanted;
    for (const QString &id : ids) {
        if (const QString trimmed = id.trimmed(); !trimmed.isEmpty())
            wanted.append(trimmed);
    }
    QHash<QString, QString> names;
    if (wanted.isEmpty())
        co_return names;
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return names;
    for (qsizetype from = 0; from < wanted.size(); from += AppleMusicLimits::ArtistIdsChunk) {
        try {
            const Json answer = co_await m_ctx.in.services.content.artistsByIds(
                wanted.mid(from, AppleMusicLimits::ArtistIdsChunk), auth->developerToken,
                auth->storefront);
            alive.check();
            const Json *data = answer.is_object() ? member(answer, "data") : nullptr;
            if (!data || !data->is_array())
                continue;
            for (const Json &artist : *data) {
                if (!artist.is_object())
                    continue;
                const QString id = memberText(artist, "id");
                const Json *attributes = member(artist, "attributes");
                const QString name = attributes && attributes->is_object()
                    ? memberText(*attributes, "name").trimmed()
                    : QString();
                if (!id.isEmpty() && !name.isEmpty())
                    names.insert(id, name);
            }
        } catch (const std::exception &error) {
            alive.check();
            // The names of this chunk stay unknown.
            Logging::w(u"apple music artists by ids fetch failed"_s, Logging::describe(error));
        }
    }
    co_return names;
}

} // namespace orvia
