#pragma once

#include "core/lifetime.h"
#include "models/content_module_slots.h"
#include "sources/music/music_source_context.h"

namespace orvia {

// The sections of the streamer library's album, artist and genre pages (their artist
// pictures not yet filled), the same genre's tracks for the playing track, and the items that
// open a track's album or artist.
class MusicDetailSections
{
public:
    explicit MusicDetailSections(MusicSourceContext &context);

    [[nodiscard]] ContentModuleSlots albumModuleSlots(ContentItem album);
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> genreModules(ContentItem genre);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> relatedGenreTracks(QString genreId, int limit,
        std::optional<QString> albumAbi, std::optional<QString> albumThumbnail);
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &track) const;
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &track) const;
    [[nodiscard]] QCoro::Task<ContentItem> artistNavItem(QString artistId, QString name);
    [[nodiscard]] std::optional<QString> artistImage(const ContentItem &artist) const;

private:
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> artistAlbumsSection(ContentItem album);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relatedVideosSection(ContentItem item);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> topTracksSection(
        QList<MusicAlbum> albums);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> tracksOfGenre(
        QString genreId, int limit, QString albumAbi, QString albumThumbnail);

    MusicSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
