#pragma once

#include "core/lifetime.h"
#include "sources/content_repository.h"
#include "sources/tidal/tidal_content_session.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The view-all lists of the Tidal source: which path asks Tidal what, and the user's
// collection lists in their saved sort; the path grammar is TidalSource's.
class TidalContentViewAll
{
public:
    explicit TidalContentViewAll(TidalContentSession &session);
    ~TidalContentViewAll();
    TidalContentViewAll(const TidalContentViewAll &) = delete;
    TidalContentViewAll &operator=(const TidalContentViewAll &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> myCollectionViewAllPage(
        ContentViewAll link, int limit, int offset);
    [[nodiscard]] static std::optional<TidalAlbumsPath> albumsViewAllFilter(const QString &path);

private:
    TidalContentSession &m_session;
    const TidalContentInputs &m_in;
    Lifetime m_lifetime;
};

} // namespace orvia
