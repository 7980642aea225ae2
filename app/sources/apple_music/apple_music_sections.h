#pragma once

#include "core/lifetime.h"
#include "models/content_module_slots.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

class AppleMusicArtistIds;

// The related sections under the track lists of Apple Music album, artist and playlist pages.
class AppleMusicDetailSections
{
public:
    AppleMusicDetailSections(AppleMusicSourceContext &context, AppleMusicArtistIds &artists);

    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist);
    // The first artist an item's record relates to.
    [[nodiscard]] static std::optional<ContentItem> relatedArtist(const ContentItem &item);

private:
    [[nodiscard]] QCoro::Task<ContentModuleSlots> albumSlots(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistFullAlbums(
        QString artistId, AppleMusicAuthContext auth);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relatedVideos(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> catalogArtistModules(
        QString artistId, AppleMusicAuthContext auth);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> libraryArtistModules(
        QString artistId, AppleMusicAuthContext auth);

    AppleMusicSourceContext &m_ctx;
    AppleMusicArtistIds &m_artists;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
