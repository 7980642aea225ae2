#pragma once

#include "models/content_module.h"

#include <QString>

namespace orvia {

// How the services' feed tabs differ, for one tab.
struct ServiceFeedProfile
{
    enum class Service { tidal, qobuz, appleMusic, bugs, kugou };

    Service service = Service::tidal;
    // The kind's name: the cache key (Qobuz adds the genre suffix) and what the tab is.
    QString kindName = {};
    bool home = false;
    bool my = false;
    bool classics = false;
    bool cacheable = false;

    [[nodiscard]] static ServiceFeedProfile tidal(TidalFeedKind kind);
    [[nodiscard]] static ServiceFeedProfile qobuz(QobuzFeedKind kind);
    [[nodiscard]] static ServiceFeedProfile appleMusic(AppleMusicFeedKind kind);
    [[nodiscard]] static ServiceFeedProfile bugs(BugsFeedKind kind);
    [[nodiscard]] static ServiceFeedProfile kugou(KugouFeedKind kind);

    // The cache namespace of the service ("tidal_feed" …).
    [[nodiscard]] QString cacheNamespace() const;
    // A fetch of classics that finds nothing while nothing shows keeps the loading state.
    [[nodiscard]] bool hasClassicsRule() const
    {
        return classics && (service == Service::tidal || service == Service::qobuz);
    }
    [[nodiscard]] bool hasFavoritePatches() const
    {
        return my && (service == Service::tidal || service == Service::bugs);
    }
};

} // namespace orvia
