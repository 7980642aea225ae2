#pragma once

// A feed tab's prefetcher, service and sign-in in the tests: what they answer is set by the
// test, and what they were asked is recorded.

#include "feed_test_support.h"

#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace orvia::test::feed_support {

// What the three parts of a tab answer, and what they were asked.
struct FeedTabScript
{
    using Rows = QList<ContentModule>;

    // The prefetcher's loads, the cloud rows (when `cloudRows`) and the genre loads.
    ScriptedLoads loads;
    ScriptedLoads cloud;
    ScriptedLoads genres;
    std::optional<Rows> snapshot;
    bool cloudRows = false;
    QString saved;
    bool signedIn = true;
    std::optional<QString> deviceId = QStringLiteral("dev-1");

    int invalidations = 0;
    std::optional<Rows> replaced;
    QStringList genreAsked;
    QStringList played;
};

// The prefetcher: the snapshot as set, loads from `loads`, invalidations counted and the
// rows replaced kept.
class FakeFeedTabPrefetch final : public FeedTabPrefetch
{
public:
    explicit FakeFeedTabPrefetch(FeedTabScript *script) : m_script(script) { }

    [[nodiscard]] std::optional<QList<ContentModule>> snapshot() const override
    {
        return m_script->snapshot;
    }
    void invalidate() override { ++m_script->invalidations; }
    QCoro::Task<QList<ContentModule>> get() override { return m_script->loads.next(); }
    void replace(QList<ContentModule> rows) override { m_script->replaced = std::move(rows); }

private:
    FeedTabScript *m_script;
};

// The service: cloud rows from `cloud` where the tab has them, genre loads from `genres`
// with the ids asked recorded, the saved genres as set, no picture fill, and plays recorded.
class FakeServiceFeedSource final : public ServiceFeedSource
{
public:
    explicit FakeServiceFeedSource(FeedTabScript *script) : m_script(script) { }

    [[nodiscard]] bool hasOrviaSections() const override { return m_script->cloudRows; }
    Rows orviaSections() override { return m_script->cloud.next(); }
    Rows genreFeed(QString genreIds) override
    {
        m_script->genreAsked.append(genreIds);
        return m_script->genres.next();
    }
    [[nodiscard]] QString savedGenreIds() const override { return m_script->saved; }
    QCoro::Task<> play(ContentItem item, QueuePlayMode) override
    {
        m_script->played.append(item.id);
        return played();
    }

private:
    static QCoro::Task<> played() { co_return; }

    FeedTabScript *m_script;
};

// The sign-in and the streamer as set; no account sync to wait for.
class FakeServiceFeedAccess final : public ServiceFeedAccess
{
public:
    explicit FakeServiceFeedAccess(const FeedTabScript *script) : m_script(script) { }

    [[nodiscard]] bool signedIn() const override { return m_script->signedIn; }
    [[nodiscard]] std::optional<QString> deviceId() const override { return m_script->deviceId; }

private:
    const FeedTabScript *m_script;
};

// A tab's port over `script`, which must outlive it; no cache, events or clock.
inline ServiceFeedPort fakeFeedPort(FeedTabScript &script)
{
    return ServiceFeedPort{.prefetch = std::make_unique<FakeFeedTabPrefetch>(&script),
        .source = std::make_unique<FakeServiceFeedSource>(&script),
        .access = std::make_unique<FakeServiceFeedAccess>(&script),
        .cache = nullptr,
        .events = nullptr,
        .clock = nullptr};
}

} // namespace orvia::test::feed_support
