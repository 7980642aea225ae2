/*
 * Supplies the defaults for a source without favourites: none supported, and setting one completes
 * at once.
 */
#include "interceptors/content_repository.h"

namespace orvia {

ContentRepository::~ContentRepository() = default;

bool ContentRepository::favoriteSupportedFor(const ContentItem &) const
{
    return false;
}

QCoro::Task<> ContentRepository::setFavorite(ContentItem, bool)
{
    co_return;
}

} // namespace orvia
