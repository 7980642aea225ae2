#pragma once

#include "core/clock.h"
#include "core/detach.h"
#include "ui_kit/feed_cache.h"

#include <QCoroFuture>
#include <QCoroTask>

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

namespace feed_cache_detail {

// Hands the result of `task` to whoever awaits the future, as often as they like.
template<typename R>
QCoro::Task<> fulfil(QCoro::Task<R> task, std::shared_ptr<QPromise<R>> promise)
{
    R result{};
    try {
        result = co_await std::move(task);
    } catch (...) {
        // The caches handle their own failures; anything left over counts as no entry.
    }
    promise->addResult(result);
    promise->finish();
}

template<typename R>
QFuture<R> shared(QCoro::Task<R> task)
{
    auto promise = std::make_shared<QPromise<R>>();
    promise->start();
    QFuture<R> future = promise->future();
    fulfil<R>(std::move(task), std::move(promise));
    return future;
}

// The one read of a guard that is in flight, or finished and not yet consumed.
template<typename R>
struct RememberedRead
{
    std::optional<QString> key;
    std::optional<QFuture<R>> future;
    quint64 id = 0;
    quint64 nextId = 0;

    void forget()
    {
        key.reset();
        future.reset();
    }
    // Forgets the read `readId` unless a newer one replaced it meanwhile.
    void forgetIf(quint64 readId)
    {
        if (future && id == readId)
            forget();
    }
};

// Waits for `task` while `owner` keeps what it works on.
inline QCoro::Task<> keptAlive(std::shared_ptr<void> owner, QCoro::Task<> task)
{
    co_await std::move(task);
    owner.reset();
}

// Empties a guard's cache; the remembered read goes first, so no question answers from it.
template<typename State>
QCoro::Task<> clearAll(std::shared_ptr<State> state)
{
    state->read.forget();
    QCoro::Task<> clear = state->inputs.cache->clearAll();
    co_await std::move(clear);
}

} // namespace feed_cache_detail

// Decides what a module feed may show from its cache: only sections stored for the streamer
// connected now, only when the feed may use its cache at all and (for service feeds) is
// ready to. Early questions of one feed share a single read of the file; sections stored for
// another streamer are deleted when met.
//
// The guard's state outlives a question that is still running, so a feed may go while its
// cache is being read.
template<typename T>
class HomeFeedCacheGuard
{
public:
    struct Inputs
    {
        FeedCache *cache = nullptr; // outlives the guard, or is held by `keepAlive`
        // Holds the cache while a question, a write or a clear still runs (a feed may go, and
        // its cache with it, while its cache is being read); empty: the cache outlives them.
        std::shared_ptr<void> keepAlive = {};
        std::function<bool()> canUseCache = {};
        std::function<bool()> cacheReady = {}; // empty: no further condition
        std::function<std::optional<QString>()> currentDeviceId = {};
        std::function<QString()> currentKey = {};
        std::function<T(QList<ContentModule>)> fromModules = {};
        Clock *clock = nullptr;
    };

    explicit HomeFeedCacheGuard(Inputs inputs)
        : m_state(std::make_shared<State>(State{std::move(inputs), {}}))
    { }

    // The cached state without consuming it: a later question reuses the read when it found
    // something, and reads again when it found nothing.
    QCoro::Task<std::optional<T>> peek(std::optional<QString> key = {})
    {
        auto state = m_state;
        auto [id, future] = obtain(state, key);
        std::optional<T> result = co_await future;
        if (!result)
            state->read.forgetIf(id);
        co_return result;
    }

    // The cached state; the next question reads again.
    QCoro::Task<std::optional<T>> consume(std::optional<QString> key = {})
    {
        auto state = m_state;
        auto [id, future] = obtain(state, key);
        std::optional<T> result = co_await future;
        state->read.forgetIf(id);
        co_return result;
    }

    QCoro::Task<bool> hasUsableCache(std::optional<QString> key = {})
    {
        QCoro::Task<std::optional<T>> question = peek(std::move(key));
        const std::optional<T> result = co_await std::move(question);
        co_return result.has_value();
    }

    // Stores `modules` with the current time and streamer; not awaited.
    void persist(QList<ContentModule> modules, std::optional<QString> key = {})
    {
        const Inputs &in = m_state->inputs;
        if (!in.canUseCache())
            return;
        m_state->read.forget();
        detach(feed_cache_detail::keptAlive(in.keepAlive,
                   in.cache->write(key.value_or(in.currentKey()), std::move(modules),
                       in.clock->now(), in.currentDeviceId())),
            QStringLiteral("feedCache.persist"));
    }

    QCoro::Task<> clearAll() { return feed_cache_detail::clearAll(m_state); }

private:
    struct State
    {
        Inputs inputs;
        feed_cache_detail::RememberedRead<std::optional<T>> read;
    };

    static std::pair<quint64, QFuture<std::optional<T>>> obtain(
        const std::shared_ptr<State> &state, const std::optional<QString> &requested)
    {
        const QString key = requested.value_or(state->inputs.currentKey());
        auto &read = state->read;
        if (!read.future || read.key != key) {
            // A question for another key replaces the remembered read; the old one still
            // finishes for whoever awaits it.
            read.future = feed_cache_detail::shared(computeCachedState(state->inputs, key));
            read.key = key;
            read.id = ++read.nextId;
        }
        return {read.id, *read.future};
    }

    static QCoro::Task<std::optional<T>> computeCachedState(Inputs in, QString key)
    {
        if (!in.canUseCache())
            co_return std::nullopt;
        if (in.cacheReady && !in.cacheReady())
            co_return std::nullopt;
        // The awaited tasks are built as locals first: GCC 12 destroys temporaries made inside
        // a co_await expression twice.
        QCoro::Task<std::optional<FeedCacheEntry>> read = in.cache->read(key);
        const std::optional<FeedCacheEntry> entry = co_await std::move(read);
        if (!entry || entry->modules.isEmpty())
            co_return std::nullopt;
        if (entry->deviceId == in.currentDeviceId())
            co_return in.fromModules(entry->modules);
        // Stored for another streamer: it must never show for this one.
        QCoro::Task<> clear = in.cache->clear(key);
        co_await std::move(clear);
        co_return std::nullopt;
    }

    std::shared_ptr<State> m_state;
};

// The same guard for the music home's albums, artists and counts, which are kept per
// streamer: with no streamer connected nothing shows from the cache.
template<typename Entry>
class MusicHomeCacheGuard
{
public:
    struct Inputs
    {
        MusicHomeCacheStore<Entry> *cache = nullptr; // outlives the guard
        std::function<std::optional<QString>()> currentDeviceId = {};
        Clock *clock = nullptr;
    };

    explicit MusicHomeCacheGuard(Inputs inputs)
        : m_state(std::make_shared<State>(State{std::move(inputs), {}}))
    { }

    QCoro::Task<std::optional<Entry>> consume()
    {
        auto state = m_state;
        auto &read = state->read;
        if (!read.future) {
            read.future = feed_cache_detail::shared(compute(state->inputs));
            read.id = ++read.nextId;
        }
        const quint64 id = read.id;
        QFuture<std::optional<Entry>> future = *read.future;
        std::optional<Entry> result = co_await future;
        state->read.forgetIf(id);
        co_return result;
    }

    // Stores `content` for the connected streamer with the current time; not awaited.
    void persist(Entry content)
    {
        m_state->read.forget();
        content.deviceId = m_state->inputs.currentDeviceId();
        detach(m_state->inputs.cache->write(std::move(content), m_state->inputs.clock->now()),
            QStringLiteral("musicHomeCache.persist"));
    }

    QCoro::Task<> clearAll() { return feed_cache_detail::clearAll(m_state); }

private:
    struct State
    {
        Inputs inputs;
        feed_cache_detail::RememberedRead<std::optional<Entry>> read;
    };

    static QCoro::Task<std::optional<Entry>> compute(Inputs in)
    {
        const QString id = in.currentDeviceId().value_or(QString()).trimmed();
        const std::optional<QString> readId
            = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        QCoro::Task<std::optional<Entry>> read = in.cache->read(readId);
        const std::optional<Entry> entry = co_await std::move(read);
        if (!entry)
            co_return std::nullopt;
        const QString entryId = entry->deviceId.value_or(QString()).trimmed();
        if (!id.isEmpty() && entryId != id) {
            if (!entryId.isEmpty()) {
                QCoro::Task<> clear = in.cache->clear(entryId);
                co_await std::move(clear);
            }
            co_return std::nullopt;
        }
        if (!id.isEmpty() && !entryId.isEmpty())
            co_return entry;
        co_return std::nullopt;
    }

    std::shared_ptr<State> m_state;
};

} // namespace orvia
