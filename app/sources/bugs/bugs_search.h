#pragma once

#include "sources/bugs/bugs_source_context.h"

namespace orvia {

// Bugs search of one kind, and the album finder's title search. Never fails: signed out and on any
// failure, the empty result.
class BugsSearch
{
public:
    explicit BugsSearch(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(QString query, QString title);
    [[nodiscard]] static QList<ContentItem> filteredByTitle(
        const QList<ContentItem> &items, const QString &title);

private:
    BugsSourceContext &m_ctx;
};

} // namespace orvia
