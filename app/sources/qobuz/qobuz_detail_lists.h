#pragma once

#include "core/lifetime.h"
#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

class QobuzPlaylistPages;

// The lists of Qobuz detail pages (an album's tracks, a playlist's, an artist's albums, a
// radio's tracks, a cloud feed post's), and the completed records of albums and playlists.
// Items of the maker's cloud that point to Qobuz are resolved to the ids Qobuz knows them by.
class QobuzDetailLists
{
public:
    QobuzDetailLists(QobuzSourceContext &context, QobuzPlaylistPages &playlists)
        : m_ctx(context), m_playlists(playlists)
    { }

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> detailItems(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item);
    [[nodiscard]] QCoro::Task<Json> trackDetails(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> trackRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistRadio(ContentItem item);

private:
    [[nodiscard]] QCoro::Task<ContentPage> albumTracksPage(ContentItem album, QString token);
    // The first album record Qobuz gives track rows for over the album's ids, else the last
    // non-empty one; none when every lookup failed or gave nothing.
    [[nodiscard]] QCoro::Task<std::optional<Json>> albumRecordOverIds(
        QStringList lookupIds, QString token);
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> orviaMemberAlbumTracks(ContentItem album);
    [[nodiscard]] QCoro::Task<ContentItem> hydratedPlaylist(ContentItem playlist);
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);

    QobuzSourceContext &m_ctx;
    QobuzPlaylistPages &m_playlists;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
