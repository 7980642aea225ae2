#pragma once

#include "core/lifetime.h"
#include "sources/music/music_source_context.h"

#include <QHash>

namespace orvia {

// The track lists of library album, artist and cloud pages, and the album record with its
// artists. Each library album's sorted tracks are kept until clear().
class MusicAlbumPages
{
public:
    explicit MusicAlbumPages(MusicSourceContext &context);

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album);
    void clear();
    [[nodiscard]] bool hasCachedAlbumTracks(const QString &albumId) const;

private:
    [[nodiscard]] QCoro::Task<ContentPage> albumPage(ContentItem album, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> artistPage(ContentItem artist, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> playlistPage(
        ContentItem playlist, int limit, int offset);
    [[nodiscard]] QCoro::Task<QStringList> albumTrackIds(QString albumId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> sortedLocalAlbumTracks(
        ContentItem album, QString albumId);
    // The album with the library's record of it merged in.
    [[nodiscard]] QCoro::Task<ContentItem> withLibraryAlbum(ContentItem album, QString albumId);
    // The artist ids an album names, else its first track's artist.
    [[nodiscard]] QCoro::Task<QStringList> albumArtistIds(ContentItem album);
    [[nodiscard]] QCoro::Task<ContentItem> withArtists(ContentItem album, QStringList artistIds);

    MusicSourceContext &m_ctx;
    // The sorted track items of each library album opened, by album id; never an empty list.
    QHash<QString, QList<ContentItem>> m_albumTracks;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
