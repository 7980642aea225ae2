#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

// Apple Music's catalogue searches: pages by kind, the album finder's lookups and the genre
// chart of a playing track. They never fail: a missing login or any failure answers empty.
class AppleMusicSearch
{
public:
    explicit AppleMusicSearch(AppleMusicSourceContext &context);

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(QString query, QString title);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsByIsrc(QString isrc);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> relatedGenreTracks(QStringList genreNames);
    [[nodiscard]] static QList<ContentItem> filterByTitle(
        QList<ContentItem> items, const QString &title);

private:
    AppleMusicSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
