#pragma once

#include "sources/bugs/bugs_source_context.h"

namespace orvia {

// The Bugs item actions: likes, deleting a member playlist, opening a shared Bugs link and making a
// share link.
class BugsItemActions
{
public:
    explicit BugsItemActions(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] static bool favoriteSupported(const ContentItem &item);
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite);
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    // The shared editor playlist marked as such for the screens that read it.
    [[nodiscard]] static ContentItem asMusicPdShare(ContentItem item, const QString &id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item);

private:
    BugsSourceContext &m_ctx;
};

} // namespace orvia
