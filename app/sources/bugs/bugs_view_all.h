#pragma once

#include "core/lifetime.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "sources/bugs/bugs_source_context.h"

#include <QStringList>

namespace orvia {

// The view-all lists of the Bugs sections: one page of the list a path names (the paths are listed
// at BugsSource::viewAllPage), and the cloud's own "orvia|…" rows.
class BugsViewAll
{
public:
    explicit BugsViewAll(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);

private:
    // One Bugs page of a paged list and what its items are.
    struct PagedList
    {
        BugsPage answer = {};
        ContentItemKind kind = ContentItemKind::track;
        bool mine = false;
    };
    // The page `page` of `limit` items of the list the path's parts name; none for a path that
    // names no paged list.
    [[nodiscard]] QCoro::Task<std::optional<PagedList>> pagedList(
        QStringList parts, int page, int limit);

    BugsSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
