// Sharing Qobuz items: the item a shared Qobuz link names, and the link for an item.
#include "sources/qobuz/qobuz_share.h"

#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/cloud/orvia_share.h"
#include "sources/cloud/orvia_sync_detail.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString Source = u"QOBUZ"_s;

// This and the two functions below give three service calls one common signature, so that recordOf
// can return any of them as a plain function pointer.
QCoro::Task<Json> albumRecord(QobuzContentDioService *content, QString token, QString id)
{
    return content->albumDetail(std::move(token), std::move(id));
}

QCoro::Task<Json> artistRecord(QobuzContentDioService *content, QString token, QString id)
{
    return content->artistDetail(std::move(token), std::move(id));
}

QCoro::Task<Json> trackRecord(QobuzContentDioService *content, QString token, QString id)
{
    return content->trackDetail(std::move(token), std::move(id));
}

using Record = QCoro::Task<Json> (*)(QobuzContentDioService *, QString, QString);

// Null means there is no single-record lookup for the kind. Playlists fall under it too, since
// shareItem handles them before it asks here.
Record recordOf(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
        return &albumRecord;
    case ContentItemKind::artist:
        return &artistRecord;
    case ContentItemKind::track:
        return &trackRecord;
    default:
        return nullptr;
    }
}

// Takes its arguments by value because a coroutine outlives the expression that starts it. The
// service behind content has to outlast the call.
QCoro::Task<std::optional<ContentItem>> qobuzPlaylist(
    QobuzContentDioService *content, QString token, QString id)
{
    const Json answer = co_await content->playlistDetail(std::move(token), std::move(id));
    co_return QobuzDto::item(answer, ContentItemKind::playlist);
}

// Accepts the JSON boolean true alone: 1 or the text "true" does not count.
bool rawTrue(const Json &raw, std::string_view key)
{
    const Json *value = presentMember(raw, key);
    return value && value->is_boolean() && value->get<bool>();
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<std::optional<ContentItem>> QobuzShare::shareItem(ContentItemKind kind, QString id)
{
    using namespace ORVIA_UNIT;
    try {
        const QobuzUser user = m_ctx.requireUser();
        QobuzContentDioService *content = &m_ctx.content();
        if (kind == ContentItemKind::playlist) {
            // The lambda is no coroutine itself. It hands copies of its captures to qobuzPlaylist,
            // so the running call does not depend on the closure staying alive.
            orvia_share::PlaylistLookup service = [content, token = user.authToken, id] {
                return qobuzPlaylist(content, token, id);
            };
            // Stays an empty function when the context offers no shared playlist lookup.
            orvia_share::PlaylistLookup cloud;
            if (m_ctx.in().cloud.sharedPlaylist)
                cloud = [lookup = m_ctx.in().cloud.sharedPlaylist, id] { return lookup(id); };
            // Awaited here, inside the try, so that a failure during the lookup reaches the catch
            // and becomes "nothing to open". Returning the task unawaited would let it escape.
            co_return co_await orvia_share::playlistWithCloudFallback(
                std::move(service), std::move(cloud), false);
        }
        if (const Record record = recordOf(kind)) {
            const Json answer = co_await record(content, user.authToken, id);
            co_return QobuzDto::item(answer, kind);
        }
    } catch (const std::exception &) {
        // Nothing to open: the link names nothing Qobuz or the cloud can show.
    }
    co_return std::nullopt;
}

QCoro::Task<ContentItem> QobuzShare::shareHydratedPlaylist(ContentItem playlist)
{
    using namespace ORVIA_UNIT;
    QString id = orvia_sync_detail::nativePlaylistRequestId(playlist);
    if (id.isEmpty())
        id = playlist.id;
    const std::optional<ContentItem> full = co_await shareItem(ContentItemKind::playlist, id);
    if (!full)
        co_return playlist;
    ContentItem completed = *full;
    // The record starts from Qobuz's answer, so fields of the given playlist are lost unless they
    // are carried over below: its "clientKey", replaced by the found id when absent, and the
    // "_qobuzMyPlaylist" flag when it is true.
    Json raw = full->raw.is_object() ? full->raw : Json::object();
    raw["source"] = toStd(Source);
    if (const Json *clientKey = presentMember(playlist.raw, "clientKey"))
        raw["clientKey"] = *clientKey;
    else
        raw["clientKey"] = toStd(full->id);
    if (rawTrue(playlist.raw, "_qobuzMyPlaylist"))
        raw["_qobuzMyPlaylist"] = true;
    completed.raw = std::move(raw);
    if (completed.title.isEmpty())
        completed.title = playlist.title;
    // Comes after raw and title are set, so the picture is chosen from the completed item. With no
    // result, the picture from Qobuz's answer stays.
    if (std::optional<QString> image = orvia_share::completedPicture(completed, playlist))
        completed.imageUrl = std::move(image);
    co_return completed;
}

QCoro::Task<std::optional<QString>> QobuzShare::shareLink(ContentItem item)
{
    // Taken before the first suspension, while this object surely exists, so the check after the
    // wait can tell whether it still does.
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    if (!m_ctx.in().cloud.shareLink)
        co_return std::nullopt;
    if (orvia_sync_detail::isOrviaMemberPlaylist(item)) {
        // Computed in its own statement because the next one moves item away, and the evaluation
        // order of call arguments is not fixed.
        const QString param = orvia_share::parameter(item, Source);
        co_return co_await m_ctx.in().cloud.shareLink(std::move(item), param);
    }
    if (item.kind == ContentItemKind::playlist) {
        item = co_await shareHydratedPlaylist(std::move(item));
        // Has to stand between the wait and the next use of m_ctx: it throws OwnerGone when this
        // object went away meanwhile.
        alive.check();
    }
    // A playlist is shared under its native request id alone, with no fallback to item.id. Without
    // one there is no link.
    const QString id = item.kind == ContentItemKind::playlist
        ? orvia_sync_detail::nativePlaylistRequestId(item).trimmed()
        : item.id.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    // Joins source, upper-case kind name and id with slashes: a kind named "album" with id 12
    // gives "QOBUZ/ALBUM/12".
    const QString param = Source + u'/' + contentItemKindName(item.kind).toUpper() + u'/' + id;
    co_return co_await m_ctx.in().cloud.shareLink(std::move(item), param);
}

} // namespace orvia
