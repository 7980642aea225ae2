#include "ui_kit/feed_cache.h"

namespace orvia {

FeedCache::~FeedCache() = default;

} // namespace orvia
