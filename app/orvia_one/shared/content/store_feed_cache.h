#pragma once

#include <QString>

#include <memory>

namespace orvia {

class FeedCache;
class HomeFeedCacheStore;

// One namespace of the app's feed store as a feed's cache (what a cache guard reads and
// writes). The store must outlive it.
[[nodiscard]] std::unique_ptr<FeedCache> makeStoreFeedCache(
    HomeFeedCacheStore &store, QString nameSpace);

} // namespace orvia
