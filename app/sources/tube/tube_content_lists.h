#pragma once

#include "sources/content_repository.h"
#include "sources/tube/tube_content_session.h"
#include "sources/tube/tube_content_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The member's lists on the video service (favourites, playlists, a cloud playlist's tracks),
// the videos cached on the streamer, and the view-all lists over them; the contracts are
// TubeSource's.
class TubeContentLists
{
public:
    explicit TubeContentLists(TubeContentSession &session);
    ~TubeContentLists();
    TubeContentLists(const TubeContentLists &) = delete;
    TubeContentLists &operator=(const TubeContentLists &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);

    [[nodiscard]] QCoro::Task<TubeRecordPage> myFavoritesPage(int page, int size);
    [[nodiscard]] QCoro::Task<QList<Json>> myFavorites();
    [[nodiscard]] QCoro::Task<TubeRecordPage> myPlaylistsPage(int page, int size);
    [[nodiscard]] QCoro::Task<QList<Json>> myPlaylists();
    // The videos the streamer keeps; a failed read gives no videos.
    [[nodiscard]] QCoro::Task<TubeRecordPage> cacheContentsPage(int page, int pageSize = 50);
    [[nodiscard]] QCoro::Task<TubeRecordPage> cacheContentsPageOrThrow(int page, int pageSize);
    [[nodiscard]] QCoro::Task<QList<Json>> cacheContents();
    [[nodiscard]] QCoro::Task<TubePlaylistTracks> playlistTracks(
        QString playlistId, bool memberPlaylist, int page, int size, QString sortType = {});
    [[nodiscard]] QCoro::Task<TubePlaylistTracks> playlistTracksOrThrow(
        QString playlistId, bool memberPlaylist, int page, int size, QString sortType = {});

private:
    TubeContentSession &m_session;
    const TubeContentServices &m_services;
};

} // namespace orvia
