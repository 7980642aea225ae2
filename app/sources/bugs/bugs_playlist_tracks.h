#pragma once

#include "core/lifetime.h"
#include "sources/bugs/bugs_source_context.h"

namespace orvia {

// Every track of a Bugs playlist: an editor playlist's, a member playlist's (page after page) and a
// cloud playlist's (from the cloud, with progress).
class BugsPlaylistTracks
{
public:
    explicit BugsPlaylistTracks(BugsSourceContext &context) : m_ctx(context) { }

    // Every track of a member playlist, page after page, until Bugs marks the last page, sends
    // an empty one, names a next page that is not after the current one, or MyAlbumPageCap.
    [[nodiscard]] QCoro::Task<QList<Json>> myAlbumTracksAll(QString playlistId);
    // The tracks of an editor playlist, else of a member playlist.
    [[nodiscard]] QCoro::Task<QList<Json>> musicpdOrMyTracks(ContentItem item);
    // The tracks of a cloud playlist, in pages of CloudPlaylistPage, progress told after each; a
    // failing page ends the list.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> orviaPlaylistTracks(
        ContentItem item, PlayProgress progress);

private:
    BugsSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
