#pragma once

#include "core/bounded_cache.h"
#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

class AppleMusicArtistIds;
class AppleMusicPagers;

// The track lists of the Apple Music source: album, playlist and artist pages page by page, and
// the album record. The first page of a list asks Apple Music, later pages follow the "next"
// links it answered, kept per list and page start. Service failures give an empty page and a
// warning; only a missing login fails.
class AppleMusicTrackLists
{
public:
    AppleMusicTrackLists(
        AppleMusicSourceContext &context, AppleMusicPagers &pagers, AppleMusicArtistIds &artists);

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item);
    [[nodiscard]] static AppleMusicTracksPage parseTracksPage(const Json &answer);

private:
    enum class Reader { catalogAlbum, libraryAlbum, catalogPlaylist, libraryPlaylist };
    [[nodiscard]] QCoro::Task<ContentPage> tracksPage(ContentItem item, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> readTracks(
        Reader reader, ContentItem item, QString id, int limit, int offset);
    [[nodiscard]] QCoro::Task<std::optional<Json>> tracksPageResponse(
        Reader reader, QString id, AppleMusicAuthContext auth, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> orviaPlaylistTracksPage(
        ContentItem item, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentPage> artistTopSongsPage(
        ContentItem item, int limit, int offset);

    AppleMusicSourceContext &m_ctx;
    AppleMusicPagers &m_pagers;
    AppleMusicArtistIds &m_artists;
    // The next link of each list, by its key and the offset the link's page starts at: for the
    // signed-in member only, and the newest MaxNextPaths of them.
    static constexpr qsizetype MaxNextPaths = 256;
    BoundedCache<QString, std::optional<QString>> m_nextPaths{MaxNextPaths};
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
