#pragma once

#include "core/lifetime.h"
#include "sources/bugs/bugs_source_context.h"

namespace orvia {

struct BugsPlayingAlbumInfo
{
    QList<ContentItem> artists = {};
    std::optional<QString> description = {};
};

// The now-playing panel's Bugs queries. Signed out, for ids of 0 or less, and on any
// failure: the empty answer.
class BugsPlayingRelated
{
public:
    explicit BugsPlayingRelated(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<BugsPlayingAlbumInfo> albumInfo(qint64 albumId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistAlbums(qint64 artistId);
    // Tracks related to the track, else (none, or no track id) to the genre.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> relatedTracks(
        std::optional<qint64> genreId, QString trackId);

private:
    BugsSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
