// The Bugs item actions: likes, deleting a member playlist, opening a shared Bugs link and making a
// share link.

#include "sources/bugs/bugs_item_actions.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "sources/bugs/bugs_item_ids.h"
#include "sources/cloud/orvia_share.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Detail = QCoro::Task<Json> (BugsContentDioService::*)(BugsCaller, QString);

// The Bugs record of a shared album, artist, track or music video.
Detail detailOf(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
        return &BugsContentDioService::albumDetail;
    case ContentItemKind::artist:
        return &BugsContentDioService::artistDetail;
    case ContentItemKind::track:
        return &BugsContentDioService::trackDetail;
    case ContentItemKind::video:
        return &BugsContentDioService::mvDetail;
    default:
        return nullptr;
    }
}

bool isBlank(const Json &raw, std::string_view key)
{
    return memberText(raw, key).trimmed().isEmpty();
}

// The editor playlist (music PD album) a shared Bugs playlist link names, marked as such.
QCoro::Task<std::optional<ContentItem>> editorPlaylist(
    BugsContentDioService *content, BugsCaller who, QString id)
{
    const Json record = co_await content->musicpdAlbumDetail(std::move(who), id);
    std::optional<ContentItem> found = BugsDto::item(record, ContentItemKind::playlist);
    if (!found)
        co_return std::nullopt;
    co_return BugsItemActions::asMusicPdShare(std::move(*found), id);
}

} // namespace ORVIA_UNIT
} // namespace

bool BugsItemActions::favoriteSupported(const ContentItem &item)
{
    switch (item.kind) {
    case ContentItemKind::album:
    case ContentItemKind::artist:
    case ContentItemKind::track:
        return !bugs_item_ids::bugsId(item).isEmpty();
    case ContentItemKind::playlist:
        return !ORVIA_UNIT::isBlank(item.raw, "es_album_id") || hasMember(item.raw, "musicpd");
    default:
        return false;
    }
}

QCoro::Task<> BugsItemActions::setFavorite(ContentItem item, bool favorite)
{
    BugsCaller who = m_ctx.caller();
    if (who.token.isEmpty())
        throw AppError(u"bugs_login_required"_s);
    // An item Bugs cannot like (no like kind, no Bugs id) is refused, not reported as done.
    const std::optional<QString> type = bugs_item_ids::likeType(item);
    const QString id = bugs_item_ids::bugsId(item);
    if (!type || id.isEmpty())
        throw AppError(u"bugs_favorite_unsupported"_s);
    if (favorite)
        co_await m_ctx.content().like(std::move(who), *type, id);
    else
        co_await m_ctx.content().unlike(std::move(who), *type, id);
}

QCoro::Task<> BugsItemActions::deletePlaylist(ContentItem item)
{
    BugsCaller who = m_ctx.caller();
    if (who.token.isEmpty())
        throw AppError(u"bugs_login_required"_s);
    if (who.deviceId.isEmpty())
        throw AppError(u"bugs_device_id_missing"_s);
    bool isNumber = false;
    const qint64 id = bugs_records::myAlbumId(item).toLongLong(&isNumber);
    if (!isNumber)
        throw AppError(u"bugs_playlist_id_missing"_s);
    QList<qint64> ids{id};
    co_await m_ctx.content().deleteMyAlbums(std::move(who), std::move(ids));
}

ContentItem BugsItemActions::asMusicPdShare(ContentItem item, const QString &id)
{
    using namespace ORVIA_UNIT;
    if (!isBlank(item.raw, "playlist_id")) {
        const Json *album = member(item.raw, "album_id");
        if (!album || album->is_null())
            item.raw["album_id"] = toStd(id);
        return item;
    }
    if (isBlank(item.raw, "es_album_id"))
        item.raw["es_album_id"] = toStd(id);
    if (isBlank(item.raw, "realType"))
        item.raw["realType"] = "MUSIC_PD";
    return item;
}

using ORVIA_UNIT::Detail;

QCoro::Task<std::optional<ContentItem>> BugsItemActions::shareItem(ContentItemKind kind, QString id)
{
    BugsContentDioService &content = m_ctx.content();
    try {
        BugsCaller who = m_ctx.caller();
        if (kind == ContentItemKind::playlist) {
            orvia_share::PlaylistLookup service = [content = &content, who, id] {
                return ORVIA_UNIT::editorPlaylist(content, who, id);
            };
            orvia_share::PlaylistLookup cloud;
            if (m_ctx.in().cloud.sharedPlaylist)
                cloud = [lookup = m_ctx.in().cloud.sharedPlaylist, id] { return lookup(id); };
            co_return co_await orvia_share::playlistWithCloudFallback(
                std::move(service), std::move(cloud), false);
        }
        if (const Detail detail = ORVIA_UNIT::detailOf(kind)) {
            const Json record = co_await (content.*detail)(std::move(who), id);
            co_return BugsDto::item(record, kind);
        }
    } catch (const std::exception &) {
        // Nothing to open.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> BugsItemActions::shareLink(ContentItem item)
{
    if (!m_ctx.in().cloud.shareLink)
        co_return std::nullopt;
    const QString param = orvia_share::parameter(item, u"BUGS"_s);
    try {
        co_return co_await m_ctx.in().cloud.shareLink(std::move(item), param);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace orvia
