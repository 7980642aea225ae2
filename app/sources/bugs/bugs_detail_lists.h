#pragma once

#include "core/lifetime.h"
#include "sources/bugs/bugs_source_context.h"

namespace orvia {

class BugsPlaylistTracks;

// The Bugs source's detail lists: the tracks under an album, playlist, artist or feed card, the
// refreshed header of an album or playlist page, and a member playlist's running time. Never
// throws: a failure is an empty page (total 0 for a feed card).
class BugsDetailLists
{
public:
    BugsDetailLists(BugsSourceContext &context, BugsPlaylistTracks &playlists)
        : m_ctx(context), m_playlists(playlists)
    { }

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album);
    [[nodiscard]] QCoro::Task<int> myAlbumTotalDurationSeconds(ContentItem item);

private:
    [[nodiscard]] QCoro::Task<ContentPage> myAlbumTracksDetailPage(
        ContentItem item, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> wholeListPage(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentPage> feedSingleTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentPage> feedCloudTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);
    [[nodiscard]] QCoro::Task<std::optional<Json>> headerRecord(ContentItem item);

    BugsSourceContext &m_ctx;
    BugsPlaylistTracks &m_playlists;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
