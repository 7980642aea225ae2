#include "orvia_one/app/detail_wiring.h"

#include "interceptors/content_repository.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/shared/content/my_playlist_covers.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<std::optional<ContentItem>> reloadPlaylist(ContentRepository &source, ContentItem playlist)
{
    QCoro::Task<ContentItem> loading = source.albumDetail(std::move(playlist));
    co_return co_await std::move(loading);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistEditServices::CoverWatch tidalCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &tidal)
{
    return [&watcher, &tidal](ContentItem saved, std::optional<QString> oldCover,
               std::function<void(ContentItem)> report) {
        watcher.watchTidalMyPlaylistCover(
            [&tidal, saved] { return reloadPlaylist(tidal, saved); }, std::move(report),
            std::move(oldCover));
    };
}

PlaylistEditServices::CoverWatch qobuzCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &qobuz)
{
    return [&watcher, &qobuz](ContentItem saved, std::optional<QString> oldCover,
               std::function<void(ContentItem)> report) {
        ContentItem request = std::move(saved);
        if (!request.raw.is_object())
            request.raw = Json::object();
        request.raw["_qobuzCoverWatch"] = true;
        watcher.watchQobuzMyPlaylistCover(
            [&qobuz, request] { return reloadPlaylist(qobuz, request); }, std::move(report),
            std::move(oldCover));
    };
}

DetailServices detailServicesOf(AppDependencies &root, FavoriteRatings *ratings,
    EventController *events, const ListViewStore *listView)
{
    return DetailServices{.ratings = ratings,
        .events = events,
        .albumFinder = &root.crossServiceAlbumFinder(),
        .listView = listView,
        .artistImages = &root.artistImageOverrides(),
        .artistImageFill = &root.artistImageFill(),
        .playlistDetails = &root.orviaPlaylistDetailMemory()};
}

} // namespace orvia
