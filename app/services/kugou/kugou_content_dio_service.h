#pragma once

#include "services/kugou/kugou_signed_post.h"

namespace orvia {

// Kugou's catalogue and the user's library: recommendations, categories, curated hi-res
// albums, singers, albums, songs, lyrics, favourites, play history and search. Each posts the
// body that the Kugou adapter built (paging fields such as "page" and "size" included) and
// gives the reply map. A kind goes into the path as one encoded segment.
class KugouContentDioService : public KugouSignedPost
{
public:
    using KugouSignedPost::KugouSignedPost;

    QCoro::Task<Json> recommendHome(Json body);
    QCoro::Task<Json> recommendFreeSongs(Json body);
    QCoro::Task<Json> categoryList(Json body);
    // `kind`: "songs" or "albums".
    QCoro::Task<Json> categoryDetail(QString kind, Json body);
    QCoro::Task<Json> perfectionTags(Json body);
    QCoro::Task<Json> perfectionSearch(Json body);
    QCoro::Task<Json> singerInfos(Json body);
    QCoro::Task<Json> singerSongs(Json body);
    QCoro::Task<Json> singerAlbums(Json body);
    QCoro::Task<Json> albumSongs(Json body);
    QCoro::Task<Json> songInfos(Json body);
    QCoro::Task<Json> songLyric(Json body);
    QCoro::Task<Json> playlistSongs(Json body);
    QCoro::Task<Json> favoriteSongList(Json body);
    // "/favorite/song" for the kind "song", else "/favorite/<kind>/list".
    QCoro::Task<Json> favoriteData(QString kind, Json body);
    QCoro::Task<Json> playHistory(Json body);
    QCoro::Task<Json> playHistoryRecent(Json body);
    // `kind`: "song", "singer", "album" or "playlist".
    QCoro::Task<Json> search(QString kind, Json body);
    QCoro::Task<Json> deletePlaylist(Json body);
    // The favourite edits: "cmd" 1 adds, 2 removes.
    QCoro::Task<Json> favoriteOperSong(Json body);
    QCoro::Task<Json> favoriteOperSinger(Json body);
    QCoro::Task<Json> favoriteOperPlaylist(Json body);
    QCoro::Task<Json> favoriteOperAlbum(Json body);

private:
    // Posts to `prefix` + `kind` as one segment + `suffix`.
    QCoro::Task<Json> kindPost(QString prefix, QString kind, QString suffix, Json body);
};

} // namespace orvia
