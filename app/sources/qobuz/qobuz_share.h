#pragma once

#include "core/lifetime.h"
#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

// Sharing Qobuz items: the item a shared Qobuz link names, and the link for an item.
class QobuzShare
{
public:
    explicit QobuzShare(QobuzSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item);

private:
    // The playlist as Qobuz shares it (its record, title and picture); the item itself when
    // Qobuz has nothing better.
    [[nodiscard]] QCoro::Task<ContentItem> shareHydratedPlaylist(ContentItem playlist);

    QobuzSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
