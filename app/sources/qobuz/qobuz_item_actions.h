#pragma once

#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

// What the item sheet, the favourite control and the Qobuz settings do to Qobuz items:
// favourites, the member's own playlists, purchased downloads and the streaming quality.
class QobuzItemActions
{
public:
    explicit QobuzItemActions(QobuzSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] static bool favoriteSupported(const ContentItem &item);
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite);
    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &item) const;
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    [[nodiscard]] QCoro::Task<> downloadPurchased(ContentItem album, QList<ContentItem> tracks);
    [[nodiscard]] QCoro::Task<int> soundQuality();
    [[nodiscard]] QCoro::Task<> setSoundQuality(int quality);

private:
    QobuzSourceContext &m_ctx;
};

} // namespace orvia
