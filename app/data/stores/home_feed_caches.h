#pragma once

#include <QCoroTask>
#include <QStringList>

namespace orvia {

class HomeFeedCacheStore;

// Every home's stored feed at once, for a switch to another streamer: what was kept belongs to
// the streamer it was loaded from.
class HomeFeedCaches
{
public:
    // The feed namespaces emptied beside the music home's snapshots ("musicHome"), in the
    // order their clears start.
    [[nodiscard]] static QStringList feedNamespaces();

    // Empties the ten namespaces at the same time and completes when all are done. Each clear
    // logs its own failure, so this never fails. `store` must outlive the call.
    [[nodiscard]] static QCoro::Task<> clearAll(HomeFeedCacheStore &store);
};

} // namespace orvia
