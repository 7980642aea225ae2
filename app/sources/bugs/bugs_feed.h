#pragma once

#include "sources/bugs/bugs_source_context.h"

#include <QString>

#include <memory>

namespace orvia {

// The Bugs feed tabs (home, explore, my), the my tab's collection rows, and the maker's cloud rows
// shown under the Bugs feed with their recent lists. See BugsSource::feed for how each
// fails.
class BugsFeed
{
public:
    explicit BugsFeed(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(BugsFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(bool collectionOnly);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(BugsFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections();
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids);
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);

private:
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules();

    BugsSourceContext &m_ctx;
    // The failure line each tab logged last: a load that outlives the feed keeps it.
    struct FailureLines
    {
        QString explore;
        QString my;
    };
    std::shared_ptr<FailureLines> m_logged = std::make_shared<FailureLines>();
};

} // namespace orvia
