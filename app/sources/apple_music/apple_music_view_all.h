#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

class AppleMusicPagers;

// The view-all lists of the Apple Music source: one page of the list a section's link names,
// with its running total.
class AppleMusicViewAll
{
public:
    AppleMusicViewAll(AppleMusicSourceContext &context, AppleMusicPagers &pagers);

    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    // The playlists of catalogue ids; needs the login.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> chartPlaylistsByIds(QStringList ids);

private:
    // Each answers none when the path is not of its kind.
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> libraryPage(
        QString path, int limit, int offset);
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> chartPage(
        QString path, int limit, int offset);
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> explorePage(
        QString path, int limit, int offset);
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> viewPage(
        QString path, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> chartPlaylistSlice(
        QStringList ids, int limit, int offset);

    AppleMusicSourceContext &m_ctx;
    AppleMusicPagers &m_pagers;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
