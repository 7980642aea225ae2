#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "sources/kugou/kugou_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

// The member's collection on Kugou: its favourite lists and their songs, the recent plays,
// the own playlists, and the favourites it adds, removes and deletes; the contracts are
// KugouSource's.
class KugouContentCollection
{
public:
    explicit KugouContentCollection(KugouContentSession &session);
    ~KugouContentCollection();
    KugouContentCollection(const KugouContentCollection &) = delete;
    KugouContentCollection &operator=(const KugouContentCollection &) = delete;

    [[nodiscard]] QCoro::Task<Json> favoriteDataRaw(QString kind, int page = 1, int size = 20);
    [[nodiscard]] QCoro::Task<QString> defaultFavoritePlaylistId();
    [[nodiscard]] QCoro::Task<KugouSongsPage> favoritePlaylistSongs(
        QString playlistId, int size, int beginIdx = 0, int page = 1);
    [[nodiscard]] QCoro::Task<QList<Json>> recentTrackMaps();
    [[nodiscard]] QCoro::Task<QList<Json>> recentAlbumMaps();
    // The own playlists, each without a picture given the cover of its first song.
    [[nodiscard]] QCoro::Task<QList<Json>> enrichPlaylistThumbnails(QList<Json> rows);

    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const;
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite);
    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &playlist) const;
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem playlist);

private:
    [[nodiscard]] QCoro::Task<Json> enrichedPlaylistRow(Json row);

    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
