/*
 * Gives the feed tests rows to show, loads they finish by hand and a feed cache held in memory. A
 * call to ScriptedLoads returns a pending task and takes the next number, counting from zero;
 * answer or fail completes it by that number, and settle then lets the waiting coroutines run on.
 */
#pragma once

#include "core/completer.h"
#include "models/content_module.h"
#include "ui_kit/feed_cache.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

namespace orvia::test::feed_support {

// A row of `count` albums whose ids start with `prefix`.
inline ContentModule row(const QString &title, int count = 1, const QString &prefix = QString())
{
    ContentModule module;
    module.title = title;
    for (int i = 0; i < count; ++i) {
        ContentItem item;
        item.kind = ContentItemKind::album;
        // Title "new" with count 2 gives the ids new0 and new1; with prefix "a" they are a0 and
        // a1.
        item.id = (prefix.isEmpty() ? title : prefix) + QString::number(i);
        item.title = item.id;
        module.items.append(item);
    }
    return module;
}

inline QStringList titles(const QList<ContentModule> &modules)
{
    QStringList out;
    for (const auto &module : modules)
        out.append(module.title);
    return out;
}

inline void settle()
{
    // One round can queue work for the next, so several are run; this handles what is ready and
    // does not wait for timers.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// Loads that answer only when the test says so: each call is a pending answer.
class ScriptedLoads
{
public:
    using Rows = QList<ContentModule>;

    QCoro::Task<Rows> next()
    {
        m_pending.append(Completer<Rows>());
        return m_pending.last().future();
    }
    std::function<QCoro::Task<Rows>()> loader()
    {
        return [this] { return next(); };
    }

    [[nodiscard]] int calls() const { return int(m_pending.size()); }
    // The call must already have begun, since at() requires a valid index.
    void answer(int call, Rows rows) { m_pending.at(call).complete(std::move(rows)); }
    void fail(int call, const char *what = "offline")
    {
        m_pending.at(call).completeError(std::make_exception_ptr(std::runtime_error(what)));
    }

private:
    QList<Completer<Rows>> m_pending;
};

// A feed cache in memory that counts what it is asked.
class MemoryFeedCache final : public FeedCache
{
public:
    QCoro::Task<std::optional<FeedCacheEntry>> read(QString key) override
    {
        ++reads;
        // Asking contains first keeps a missing key apart from a stored entry without rows; both
        // count as a read.
        co_return entries.contains(key) ? std::optional<FeedCacheEntry>(entries.value(key))
                                        : std::nullopt;
    }
    QCoro::Task<> write(QString key, QList<ContentModule> modules, QDateTime savedAt,
        std::optional<QString> deviceId) override
    {
        ++writes;
        entries.insert(
            key, FeedCacheEntry{std::move(modules), std::move(savedAt), std::move(deviceId)});
        co_return;
    }
    QCoro::Task<> clear(QString key) override
    {
        entries.remove(key);
        co_return;
    }
    QCoro::Task<> clearAll() override
    {
        entries.clear();
        co_return;
    }

    QHash<QString, FeedCacheEntry> entries;
    int reads = 0;
    int writes = 0;
};

} // namespace orvia::test::feed_support
