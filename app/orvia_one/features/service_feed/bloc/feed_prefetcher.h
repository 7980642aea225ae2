#pragma once

#include "core/completer.h"
#include "core/detach.h"
#include "models/content_module.h"

#include <QCoroTask>

#include <QHash>
#include <QList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

// How the prefetchers of the services differ.
struct FeedPrefetcherPolicy
{
    // A failed load answers an empty list instead of passing the failure on.
    bool failureAsEmpty = false;
    // A non-empty result of a load that was dropped, cleared or replaced while it ran still
    // becomes its kind's finished list (the started loads are left as they are).
    bool keepsOvertakenResults = false;
};

// Loads a service's feed tabs ahead of the member and shares each load with whoever asks for
// the same tab later. One per service, made by the composition root and kept for the app's
// life. A kind is "started" while it has a load, running or finished; a finished non-empty
// load stays until the kind is invalidated, cleared or replaced, so later questions are
// answered without a request. Empty results and failures are never kept.
//
// clear() also starts a new epoch: a load begun before it never changes the maps afterwards,
// not even for the services that keep overtaken results, so rows of an account that was
// signed out (or of another streamer) cannot come back.
template<typename Kind>
class FeedPrefetcher
{
public:
    using Load = std::function<QCoro::Task<QList<ContentModule>>(Kind)>;

    FeedPrefetcher(Load load, FeedPrefetcherPolicy policy) : m_state(std::make_shared<State>())
    {
        m_state->load = std::move(load);
        m_state->policy = policy;
    }

    // Starts a load for each kind that is not started; the outcome is never reported.
    void prefetch(const QList<Kind> &kinds)
    {
        for (const Kind kind : kinds) {
            if (!m_state->started.contains(kind))
                start(kind);
        }
    }

    // The kind's started load, or a new one. Fails as the load fails (unless the policy turns
    // failures into an empty list).
    [[nodiscard]] QCoro::Task<QList<ContentModule>> get(Kind kind)
    {
        auto found = m_state->started.constFind(kind);
        std::shared_ptr<Entry> entry = found != m_state->started.constEnd() ? *found : start(kind);
        return entry->done.future();
    }

    // The kind's finished list when it has one that is not empty; starts nothing.
    [[nodiscard]] std::optional<QList<ContentModule>> snapshot(Kind kind) const
    {
        const auto found = m_state->finished.constFind(kind);
        if (found == m_state->finished.constEnd() || found->isEmpty())
            return std::nullopt;
        return *found;
    }

    // Drops the kind; a load still running goes on, and its result no longer counts as the
    // kind's load.
    void invalidate(Kind kind)
    {
        m_state->started.remove(kind);
        m_state->finished.remove(kind);
    }

    void clear()
    {
        m_state->started.clear();
        m_state->finished.clear();
        ++m_state->epoch;
    }

    // `modules` (when not empty) becomes the kind's finished list and its completed load.
    void replace(Kind kind, QList<ContentModule> modules)
    {
        if (modules.isEmpty())
            return;
        auto entry = std::make_shared<Entry>();
        entry->done.complete(modules);
        m_state->started.insert(kind, entry);
        m_state->finished.insert(kind, std::move(modules));
    }

    [[nodiscard]] bool isStarted(Kind kind) const { return m_state->started.contains(kind); }

private:
    struct Entry
    {
        Completer<QList<ContentModule>> done;
    };
    struct State
    {
        Load load;
        FeedPrefetcherPolicy policy;
        QHash<Kind, std::shared_ptr<Entry>> started;
        QHash<Kind, QList<ContentModule>> finished;
        quint64 epoch = 0;
    };

    std::shared_ptr<Entry> start(Kind kind)
    {
        auto entry = std::make_shared<Entry>();
        m_state->started.insert(kind, entry);
        // A waiter that never comes must not make the failure show as unhandled: the future is
        // the caller's, and the completer only fails its own waiters.
        detach(drive(m_state, kind, entry), QStringLiteral("feedPrefetcher.load"));
        return entry;
    }

    static bool isCurrent(const State &state, Kind kind, const std::shared_ptr<Entry> &entry)
    {
        const auto found = state.started.constFind(kind);
        return found != state.started.constEnd() && *found == entry;
    }

    static void forget(State &state, Kind kind)
    {
        state.started.remove(kind);
        state.finished.remove(kind);
    }

    static QCoro::Task<> drive(
        std::shared_ptr<State> state, Kind kind, std::shared_ptr<Entry> entry)
    {
        const quint64 epoch = state->epoch;
        std::exception_ptr failure;
        QList<ContentModule> modules;
        try {
            QCoro::Task<QList<ContentModule>> loading = state->load(kind);
            modules = co_await std::move(loading);
        } catch (...) {
            failure = std::current_exception();
        }
        const bool current = isCurrent(*state, kind, entry);
        if (failure) {
            if (current)
                forget(*state, kind);
            if (state->policy.failureAsEmpty)
                entry->done.complete({});
            else
                entry->done.completeError(failure);
            co_return;
        }
        if (modules.isEmpty()) {
            if (current)
                forget(*state, kind);
        } else if (current) {
            state->finished.insert(kind, modules);
        } else if (state->policy.keepsOvertakenResults && state->epoch == epoch) {
            state->finished.insert(kind, modules);
        }
        entry->done.complete(std::move(modules));
    }

    std::shared_ptr<State> m_state;
};

using TidalFeedPrefetcher = FeedPrefetcher<TidalFeedKind>;
using QobuzFeedPrefetcher = FeedPrefetcher<QobuzFeedKind>;
using AppleMusicFeedPrefetcher = FeedPrefetcher<AppleMusicFeedKind>;
using BugsFeedPrefetcher = FeedPrefetcher<BugsFeedKind>;
using KugouFeedPrefetcher = FeedPrefetcher<KugouFeedKind>;

[[nodiscard]] inline FeedPrefetcherPolicy tidalFeedPrefetcherPolicy()
{
    return {};
}
[[nodiscard]] inline FeedPrefetcherPolicy qobuzFeedPrefetcherPolicy()
{
    return {.failureAsEmpty = false, .keepsOvertakenResults = true};
}
// A failed Apple Music tab fails (its Retry shows) rather than reading as empty.
[[nodiscard]] inline FeedPrefetcherPolicy appleMusicFeedPrefetcherPolicy()
{
    return {.failureAsEmpty = false, .keepsOvertakenResults = false};
}
[[nodiscard]] inline FeedPrefetcherPolicy bugsFeedPrefetcherPolicy()
{
    return {};
}
[[nodiscard]] inline FeedPrefetcherPolicy kugouFeedPrefetcherPolicy()
{
    return {.failureAsEmpty = false, .keepsOvertakenResults = true};
}

} // namespace orvia
