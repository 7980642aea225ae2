// Every track of a Bugs playlist of any kind, for playing and for the detail lists.
#include "sources/bugs/bugs_playlist_tracks.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/bugs/bugs_content_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<QList<Json>> BugsPlaylistTracks::myAlbumTracksAll(QString playlistId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> tracks;
    if (playlistId.isEmpty())
        co_return tracks;
    qint64 page = 1;
    for (int read = 0; read < BugsSourceContext::MyAlbumPageCap; ++read) {
        BugsCaller who = m_ctx.caller();
        const int asked = int(page);
        const BugsMyAlbumTracksPage answer
            = co_await m_ctx.content().myAlbumTracksPage(std::move(who), playlistId, asked);
        alive.check();
        if (answer.items.isEmpty())
            break;
        tracks.append(answer.items);
        if (answer.isLast)
            break;
        const qint64 next = answer.nextPage.value_or(page + 1);
        // A next page that is not after this one would read the same pages for ever.
        if (next <= page)
            break;
        page = next;
    }
    co_return tracks;
}

QCoro::Task<QList<ContentItem>> BugsPlaylistTracks::orviaPlaylistTracks(
    ContentItem item, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> loaded;
    if (!m_ctx.in().cloud.tracksPage)
        co_return loaded;
    std::optional<int> total;
    for (int offset = 0;; offset += BugsSourceContext::CloudPlaylistPage) {
        ContentPage page;
        try {
            BugsCloudPlaylists::PageRequest request
                = m_ctx.cloudPageRequest(item, BugsSourceContext::CloudPlaylistPage, offset);
            page = co_await m_ctx.in().cloud.tracksPage(std::move(request));
            alive.check();
        } catch (const std::exception &error) {
            alive.check();
            Logging::w(u"bugs cloud playlist tracks failed"_s, Logging::describe(error));
            break;
        }
        if (page.total && *page.total > 0)
            total = page.total;
        if (page.items.isEmpty())
            break;
        loaded.append(page.items);
        if (progress)
            progress(int(loaded.size()), total);
        if (total ? loaded.size() >= *total
                  : page.items.size() < BugsSourceContext::CloudPlaylistPage)
            break;
    }
    co_return loaded;
}

QCoro::Task<QList<Json>> BugsPlaylistTracks::musicpdOrMyTracks(ContentItem item)
{
    if (!bugs_records::isMusicPdPlaylist(item)) {
        QString playlistId = bugs_records::myAlbumId(item);
        co_return co_await myAlbumTracksAll(std::move(playlistId));
    }
    QString id = bugs_records::idText(item.raw, "es_album_id");
    if (id.isEmpty())
        id = bugs_records::idText(item.raw, "clientKey");
    if (id.isEmpty())
        id = bugs_records::idTextOf(item.id);
    BugsCaller who = m_ctx.caller();
    co_return co_await m_ctx.content().musicpdTracks(std::move(who), id);
}

} // namespace orvia
