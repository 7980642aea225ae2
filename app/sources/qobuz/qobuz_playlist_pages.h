#pragma once

#include "core/lifetime.h"
#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

// The track pages of the three kinds of Qobuz playlist (Qobuz's own, the cloud's whose tracks
// are Qobuz tracks, personalised ones), with their fallbacks from the cloud to Qobuz and over
// the ids a playlist may be known by.
class QobuzPlaylistPages
{
public:
    explicit QobuzPlaylistPages(QobuzSourceContext &context) : m_ctx(context) { }

    // One page of any Qobuz playlist, the total when known. Never fails: what fails is passed
    // over to the next source, else an empty page.
    [[nodiscard]] QCoro::Task<ContentPage> anyPlaylistPage(
        ContentItem playlist, int limit, int offset, QString token);
    // One page of Qobuz's own playlist `playlistId`. Qobuz's failures propagate.
    [[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
        int limit, int offset, QString playlistId, QString token);
    // Every track of a playlist, in pages of PlaylistPlayPage, progress told after each.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> allTracks(
        ContentItem playlist, QString token, PlayProgress progress);

private:
    [[nodiscard]] QCoro::Task<ContentPage> tailoredPlaylistPage(
        ContentItem playlist, int offset, QString token);
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> nativePageWithIdFallbacks(
        ContentItem playlist, int limit, int offset, QString token);

    QobuzSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
