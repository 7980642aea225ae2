// The track pages of the three kinds of Qobuz playlist, with their fallbacks.
#include "sources/qobuz/qobuz_playlist_pages.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/playable_queue_helpers.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool rawFlag(const ContentItem &item, std::string_view key)
{
    const Json *value = presentMember(item.raw, key);
    return value && value->is_boolean() && value->get<bool>();
}

// Tracks without a picture of their own show the playlist's.
QList<ContentItem> withCover(QList<ContentItem> tracks, const ContentItem &playlist)
{
    if (!playlist.imageUrl || playlist.imageUrl->isEmpty())
        return tracks;
    for (ContentItem &track : tracks) {
        if (!track.imageUrl || track.imageUrl->isEmpty())
            track.imageUrl = playlist.imageUrl;
    }
    return tracks;
}

ContentPage withCover(ContentPage page, const ContentItem &playlist)
{
    page.items = withCover(std::move(page.items), playlist);
    return page;
}

// A page that says nothing: no items and no total above zero.
bool isBlank(const ContentPage &page)
{
    return page.items.isEmpty() && page.total.value_or(0) < 1;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<ContentPage> QobuzPlaylistPages::playlistTracksPage(
    int limit, int offset, QString playlistId, QString token)
{
    const Json answer = co_await m_ctx.content().playlistDetail(
        token, playlistId.trimmed(), u"tracks"_s, limit, offset);
    const Json *tracks = member(answer, "tracks");
    std::optional<int> total;
    if (tracks && tracks->is_object()) {
        const Json *count = member(*tracks, "total");
        if (count && count->is_number())
            total = narrowToInt(integerPartOrDecimalText(count));
    }
    const QList<Json> rows = tracks ? QobuzDto::trackRows(*tracks) : QList<Json>();
    co_return ContentPage{.items = QobuzDto::items(rows, ContentItemKind::track), .total = total};
}

QCoro::Task<ContentPage> QobuzPlaylistPages::anyPlaylistPage(
    ContentItem playlist, int limit, int offset, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    if (QobuzDto::isTailoredPlaylist(playlist))
        co_return co_await tailoredPlaylistPage(std::move(playlist), offset, std::move(token));
    if (!tidal_identity::useOrviaMemberPlaylistTracks(playlist)) {
        std::optional<ContentPage> native
            = co_await nativePageWithIdFallbacks(playlist, limit, offset, token);
        alive.check();
        co_return native.value_or(ContentPage{});
    }
    ContentPage cloud;
    if (m_ctx.in().cloud.tracksPage) {
        QobuzCloudPlaylists::PageRequest request{.playlist = playlist,
            .limit = limit,
            .offset = offset,
            .mediaTypes = u"QOBUZ"_s,
            .source = u"QOBUZ"_s,
            .sortType = tidal_identity::orviaPlaylistTrackSortType(playlist)};
        ContentPage read = co_await m_ctx.in().cloud.tracksPage(std::move(request));
        alive.check();
        cloud = withCover(std::move(read), playlist);
    }
    // A playlist the cloud imported from Qobuz may have no tracks there yet: Qobuz has them.
    if (!rawFlag(playlist, "isOrvia") && isBlank(cloud)) {
        std::optional<ContentPage> native
            = co_await nativePageWithIdFallbacks(playlist, limit, offset, token);
        alive.check();
        if (native)
            co_return *native;
    }
    co_return cloud;
}

QCoro::Task<std::optional<ContentPage>> QobuzPlaylistPages::nativePageWithIdFallbacks(
    ContentItem playlist, int limit, int offset, QString token)
{
    // A list of its own: the loop awaits, and a braced list would not outlive a suspension.
    const QStringList candidates{tidal_identity::nativePlaylistRequestId(playlist),
        orviaMemberEntityId(playlist), playlist.id};
    QStringList tried;
    for (const QString &id : candidates) {
        const QString candidate = id.trimmed();
        if (candidate.isEmpty() || tried.contains(candidate))
            continue;
        tried.append(candidate);
        std::optional<ContentPage> page;
        try {
            page = co_await playlistTracksPage(limit, offset, candidate, token);
        } catch (const std::exception &) {
            // Qobuz may know the playlist by the next id.
            page.reset();
        }
        if (page && !ORVIA_UNIT::isBlank(*page))
            co_return ORVIA_UNIT::withCover(std::move(*page), playlist);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentItem>> QobuzPlaylistPages::allTracks(
    ContentItem playlist, QString token, PlayProgress progress)
{
    constexpr int PageSize = QobuzSourceContext::PlaylistPlayPage;
    QList<ContentItem> tracks;
    int offset = 0;
    while (true) {
        const ContentPage page = co_await anyPlaylistPage(playlist, PageSize, offset, token);
        if (page.items.isEmpty())
            break;
        tracks.append(page.items);
        if (progress)
            progress(int(tracks.size()), page.total);
        offset += PageSize;
        if ((page.total && offset >= *page.total) || page.items.size() < PageSize)
            break;
    }
    co_return tracks;
}

QCoro::Task<ContentPage> QobuzPlaylistPages::tailoredPlaylistPage(
    ContentItem playlist, int offset, QString token)
{
    // A personalised playlist is one page.
    if (offset != 0)
        co_return ContentPage{};
    QString type = memberText(playlist.raw, "type").trimmed();
    if (type.isEmpty())
        type = playlist.id.trimmed();
    if (type.isEmpty())
        co_return ContentPage{};
    try {
        const Json *embedded = member(playlist.raw, "tracks");
        QList<Json> rows = embedded ? QobuzDto::trackRows(*embedded) : QList<Json>();
        if (rows.isEmpty()) {
            const Json answer = co_await m_ctx.content().tailoredTracks(token, type);
            rows = QobuzDto::trackRows(answer);
        }
        QList<ContentItem> items = QobuzDto::items(rows, ContentItemKind::track);
        const Json *flag = member(playlist.raw, "tailored");
        Logging::d(u"[QobuzTailored] type="_s + type + u" rawRows="_s + QString::number(rows.size())
            + u" parsed="_s + QString::number(items.size()) + u" tailoredFlag="_s
            + (flag ? lenientTextForm(*flag) : u"null"_s));
        const int count = int(items.size());
        co_return ContentPage{
            .items = ORVIA_UNIT::withCover(std::move(items), playlist), .total = count};
    } catch (const std::exception &error) {
        const QString cause = Logging::describe(error);
        Logging::d(u"[QobuzTailored] fail type="_s + type + u" err="_s + cause);
        Logging::w(u"[QobuzTailored] fail type="_s + type, cause);
    }
    co_return ContentPage{};
}

} // namespace orvia
