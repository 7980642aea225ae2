/*
 * Answers questions about a source from the one kind it holds; the recent-list check reads the
 * view-all path's prefix, so only a view-all source can pass it.
 */
#include "orvia_one/shared/content_list/content_all_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool ContentAllSource::isPaged() const
{
    return as<ContentAllViewAll>() || as<ContentAllSearch>() || as<ContentAllDetail>();
}

QString ContentAllSource::viewAllKey() const
{
    const auto *viewAll = as<ContentAllViewAll>();
    return viewAll ? viewAll->viewAll.path : QString();
}

bool ContentAllSource::isRecentList() const
{
    return viewAllKey().startsWith(u"orvia|recent|"_s);
}

} // namespace orvia
