// The Bugs queries of the now-playing panel: an album's artists and description, an artist's
// albums, and the tracks related to a track or its genre.

#include "sources/bugs/bugs_playing_related.h"

#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayingArtistAlbums = 10;

const QString Release = u"RELEASE"_s;

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<BugsPlayingAlbumInfo> BugsPlayingRelated::albumInfo(qint64 albumId)
{
    BugsPlayingAlbumInfo info;
    if (m_ctx.token().isEmpty() || albumId <= 0)
        co_return info;
    try {
        BugsCaller who = m_ctx.caller();
        const Json album
            = co_await m_ctx.content().albumDetail(std::move(who), QString::number(albumId));
        const QString description = memberText(album, "descr").trimmed();
        if (!description.isEmpty())
            info.description = description;
        const Json *artists = member(album, "artists");
        for (const Json &entry : artists && artists->is_array() ? *artists : Json::array()) {
            const QString id = entry.is_object() ? memberText(entry, "artist_id") : QString();
            const QString name = entry.is_object() ? memberText(entry, "artist_nm") : QString();
            if (id.isEmpty() || name.isEmpty())
                continue;
            Json raw = entry;
            raw["source"] = "BUGS";
            const std::optional<ContentItem> mapped = BugsDto::item(entry, ContentItemKind::artist);
            info.artists.append(ContentItem{.kind = ContentItemKind::artist,
                .id = id,
                .title = name,
                .subtitle = {},
                .imageUrl = mapped ? mapped->imageUrl : std::nullopt,
                .raw = std::move(raw)});
        }
    } catch (const std::exception &) {
        info = BugsPlayingAlbumInfo{};
    }
    co_return info;
}

QCoro::Task<QList<ContentItem>> BugsPlayingRelated::artistAlbums(qint64 artistId)
{
    if (m_ctx.token().isEmpty() || artistId <= 0)
        co_return QList<ContentItem>{};
    try {
        BugsCaller who = m_ctx.caller();
        const QList<Json> albums = co_await m_ctx.content().artistAlbums(std::move(who),
            QString::number(artistId), ORVIA_UNIT::Release, ORVIA_UNIT::PlayingArtistAlbums);
        co_return BugsDto::items(albums, ContentItemKind::album);
    } catch (const std::exception &) {
        co_return QList<ContentItem>{};
    }
}

QCoro::Task<QList<ContentItem>> BugsPlayingRelated::relatedTracks(
    std::optional<qint64> genreId, QString trackId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (m_ctx.token().isEmpty())
        co_return QList<ContentItem>{};
    try {
        if (!trackId.isEmpty()) {
            BugsCaller who = m_ctx.caller();
            const QList<Json> related
                = co_await m_ctx.content().relatedTracks(std::move(who), trackId);
            alive.check();
            if (!related.isEmpty())
                co_return BugsDto::items(related, ContentItemKind::track);
        }
        if (genreId && *genreId > 0) {
            BugsCaller who = m_ctx.caller();
            const QList<Json> genre = co_await m_ctx.content().relatedGenreTracks(
                std::move(who), QString::number(*genreId));
            alive.check();
            co_return BugsDto::items(genre, ContentItemKind::track);
        }
    } catch (const std::exception &) {
        alive.check();
        // No related tracks.
    }
    co_return QList<ContentItem>{};
}

} // namespace orvia
