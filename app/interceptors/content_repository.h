#pragma once

#include "models/content_item.h"

#include <QCoroTask>

namespace orvia {

// What every content source (a streaming service's content interceptor, the streamer's
// library, the cloud home, a file repository) offers the content actions about an item it
// lists. Only the favourite part is here so far.
class ContentRepository
{
public:
    virtual ~ContentRepository();

    // Whether the source keeps a favourite of its own for `item`. The default is no: a source
    // without favourites of its own keeps its stars on the maker's cloud only.
    [[nodiscard]] virtual bool favoriteSupportedFor(const ContentItem &item) const;

    // Adds `item` to the source's own favourites (true) or removes it (false). Throws when
    // the service reports an error. Only called while favoriteSupportedFor(item) answers true;
    // the default does nothing.
    [[nodiscard]] virtual QCoro::Task<> setFavorite(ContentItem item, bool favorite);

protected:
    ContentRepository() = default;
    ContentRepository(const ContentRepository &) = default;
    ContentRepository &operator=(const ContentRepository &) = default;
};

} // namespace orvia
