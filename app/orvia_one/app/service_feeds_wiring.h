#pragma once

#include "orvia_one/app/orvia_one_lite_app_hooks.h"

#include <QUrl>

#include <memory>

namespace orvia {

class ContentSectionServices;
class CurrentBranchTracker;
class DeviceAccountSyncStatus;
class GenreFilterCache;
class KugouInAppPages;
class NoticeDismissalStore;
class QobuzFeedGenreFilter;
class ServiceFeedSources;
class ServiceFeedViewSupport;
class ServiceFeedViews;
class ServiceLoginGuard;
struct ServiceFeedPrefetchers;

// The streaming services' feed tabs: the five prefetchers, the feeds following the sign-ins,
// Kugou's in-app pages, the dismissed notices, the Qobuz tabs' one genre filter (which the
// views hold weakly), the views' place in the app, and the maker of each tab's view over all
// of them.
struct ServiceFeedParts
{
    std::unique_ptr<ServiceFeedPrefetchers> prefetchers;
    std::unique_ptr<ServiceFeedSources> sources;
    std::unique_ptr<KugouInAppPages> kugouPages;
    std::unique_ptr<NoticeDismissalStore> notices;
    std::unique_ptr<QobuzFeedGenreFilter> qobuzGenres;
    // Must outlive the views.
    std::unique_ptr<ServiceFeedViewSupport> viewSupport;
    std::unique_ptr<ServiceFeedViews> views;
};

struct ServiceFeedsInputs
{
    AppScope app;
    // Each may be null.
    DeviceAccountSyncStatus *accountSync = nullptr;
    GenreFilterCache *genreFilters = nullptr;
    ServiceLoginGuard *guard = nullptr;
    CurrentBranchTracker *branch = nullptr;
    ContentSectionServices *sections = nullptr;
    // Shows a Kugou page full-window over the shell; finishes once the member closed it.
    std::function<QCoro::Task<>(QUrl)> openPage;
};

// The feeds follow the sign-ins from here on.
[[nodiscard]] ServiceFeedParts makeServiceFeeds(ServiceFeedsInputs in);

} // namespace orvia
