#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

#include <QHash>

namespace orvia {

class AppleMusicArtistIds;

// The item actions of the Apple Music source: library favourites, new library playlists,
// shared links, the artist header image and artist names.
class AppleMusicItemActions
{
public:
    AppleMusicItemActions(AppleMusicSourceContext &context, AppleMusicArtistIds &artists);

    [[nodiscard]] static bool favoriteSupportedFor(const ContentItem &item);
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite);
    [[nodiscard]] QCoro::Task<QString> createLibraryPlaylist(
        QString name, QString description, QList<ContentItem> tracks);
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item);
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);
    [[nodiscard]] QCoro::Task<QHash<QString, QString>> artistNamesByIds(QStringList ids);

private:
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> sharedPlaylist(
        QString id, AppleMusicAuthContext auth);

    AppleMusicSourceContext &m_ctx;
    AppleMusicArtistIds &m_artists;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
