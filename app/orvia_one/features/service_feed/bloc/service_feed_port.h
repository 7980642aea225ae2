#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "models/queue_play_mode.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class Clock;
class EventController;
class FeedCache;

// A tab's rows as its service's prefetcher holds them, bound to the tab's kind.
class FeedTabPrefetch
{
public:
    virtual ~FeedTabPrefetch() = default;

    // The rows prefetched and still usable; none: nothing.
    [[nodiscard]] virtual std::optional<QList<ContentModule>> snapshot() const = 0;
    virtual void invalidate() = 0;
    // The rows of the running prefetch, or of a new load.
    virtual QCoro::Task<QList<ContentModule>> get() = 0;
    virtual void replace(QList<ContentModule> rows) = 0;

protected:
    FeedTabPrefetch() = default;
};

// What a tab loads and plays through its service itself. The defaults are a service without
// the call: no cloud rows, a genre load that fails, no saved genres, no picture fill, and a
// play that fails.
class ServiceFeedSource
{
public:
    using Rows = QCoro::Task<QList<ContentModule>>;

    virtual ~ServiceFeedSource() = default;

    // Whether the tab has the maker's cloud rows (Kugou: none), and those rows.
    [[nodiscard]] virtual bool hasOrviaSections() const { return false; }
    virtual Rows orviaSections();
    // Qobuz: the tab loaded for these genre ids, past the prefetcher; and the saved selection
    // of the tab (empty on classics and my).
    virtual Rows genreFeed(QString genreIds);
    [[nodiscard]] virtual QString savedGenreIds() const { return {}; }
    // Whether missing artist pictures are filled in, and the rows with them filled.
    [[nodiscard]] virtual bool fillsArtistImages() const { return false; }
    virtual Rows fillArtistImages(QList<ContentModule> modules);
    virtual QCoro::Task<> play(ContentItem item, QueuePlayMode mode);

protected:
    ServiceFeedSource() = default;
};

// Whether the tab's service is signed in, and the streamer the app is connected to.
class ServiceFeedAccess
{
public:
    virtual ~ServiceFeedAccess() = default;

    [[nodiscard]] virtual bool signedIn() const = 0;
    // The connected streamer's device id; none when not connected.
    [[nodiscard]] virtual std::optional<QString> deviceId() const { return std::nullopt; }
    // Waits (at most 20 s) until the account sync has settled the sign-in; the default does not
    // wait.
    virtual QCoro::Task<bool> awaitAuthReady();
    // Apple Music: whether the account sync is reading the logins now.
    [[nodiscard]] virtual bool accountSyncRunning() const { return false; }

protected:
    ServiceFeedAccess() = default;
};

// What the holder uses of its prefetcher, its service, the sign-in and the app. None of the
// three parts may be null; every pointer must outlive the holder.
struct ServiceFeedPort
{
    std::unique_ptr<FeedTabPrefetch> prefetch = {};
    std::unique_ptr<ServiceFeedSource> source = {};
    std::unique_ptr<ServiceFeedAccess> access = {};
    FeedCache *cache = nullptr;
    EventController *events = nullptr;
    Clock *clock = nullptr;
};

} // namespace orvia
