#include "services/kugou/kugou_content_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> KugouContentDioService::recommendHome(Json body)
{
    return kugouPost(u"/recommend/home"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::recommendFreeSongs(Json body)
{
    return kugouPost(u"/recommend/freesongs"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::categoryList(Json body)
{
    return kugouPost(u"/category/list"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::perfectionTags(Json body)
{
    return kugouPost(u"/perfection_album/tags"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::perfectionSearch(Json body)
{
    return kugouPost(u"/perfection_album/search"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::singerInfos(Json body)
{
    return kugouPost(u"/singer/infos"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::singerSongs(Json body)
{
    return kugouPost(u"/singer/songs"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::singerAlbums(Json body)
{
    return kugouPost(u"/singer/albums"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::albumSongs(Json body)
{
    return kugouPost(u"/album/songs"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::songInfos(Json body)
{
    return kugouPost(u"/song/infos"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::songLyric(Json body)
{
    return kugouPost(u"/song/lyric"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::playlistSongs(Json body)
{
    return kugouPost(u"/playlist/songs"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::favoriteSongList(Json body)
{
    return kugouPost(u"/favorite/song"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::playHistory(Json body)
{
    return kugouPost(u"/playhistory/get"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::playHistoryRecent(Json body)
{
    return kugouPost(u"/playhistory/get_recent"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::deletePlaylist(Json body)
{
    return kugouPost(u"/favorite/delete/list"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::favoriteOperSong(Json body)
{
    return kugouPost(u"/favorite/oper/song"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::favoriteOperSinger(Json body)
{
    return kugouPost(u"/favorite/oper/singer"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::favoriteOperPlaylist(Json body)
{
    return kugouPost(u"/favorite/oper/playlist"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::favoriteOperAlbum(Json body)
{
    return kugouPost(u"/favorite/oper/album"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::categoryDetail(QString kind, Json body)
{
    return kindPost(u"/category/"_s, std::move(kind), {}, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::favoriteData(QString kind, Json body)
{
    if (kind == u"song"_s)
        return kugouPost(u"/favorite/song"_s, std::move(body));
    return kindPost(u"/favorite/"_s, std::move(kind), u"/list"_s, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::search(QString kind, Json body)
{
    return kindPost(u"/search/"_s, std::move(kind), {}, std::move(body));
}

QCoro::Task<Json> KugouContentDioService::kindPost(
    QString prefix, QString kind, QString suffix, Json body)
{
    co_return co_await kugouPost(prefix + encodedPathSegment(kind) + suffix, std::move(body));
}

} // namespace orvia
