#pragma once

#include "models/content_module.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// What a module feed stored: its sections, when, and for which streamer.
struct FeedCacheEntry
{
    QList<ContentModule> modules = {};
    QDateTime savedAt = {};
    std::optional<QString> deviceId = {};
};

// The stored sections of one feed namespace, one entry per key. Failures are the cache's own
// business: it logs them, and a failed read gives no entry.
class FeedCache
{
public:
    virtual ~FeedCache();

    virtual QCoro::Task<std::optional<FeedCacheEntry>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QList<ContentModule> modules, QDateTime savedAt,
        std::optional<QString> deviceId)
        = 0;
    virtual QCoro::Task<> clear(QString key) = 0;
    virtual QCoro::Task<> clearAll() = 0;
};

// The music home's stored albums, artists and counts (`Entry`, with a `deviceId` member),
// kept per streamer.
template<typename Entry>
class MusicHomeCacheStore
{
public:
    virtual ~MusicHomeCacheStore() = default;

    // `deviceId` none: the entry stored without a streamer.
    virtual QCoro::Task<std::optional<Entry>> read(std::optional<QString> deviceId) = 0;
    virtual QCoro::Task<> write(Entry entry, QDateTime savedAt) = 0;
    virtual QCoro::Task<> clear(QString deviceId) = 0;
    virtual QCoro::Task<> clearAll() = 0;
};

} // namespace orvia
