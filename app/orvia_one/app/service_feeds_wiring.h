#pragma once

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/service_feed/bloc/kugou_in_app_pages.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <vector>

namespace orvia {

class ContentSectionServices;
class CurrentBranchTracker;
class DeviceAccountSyncStatus;
class GenreFilterCache;
class KugouAuthBloc;
class NoticeDismissalStore;
class QobuzFeedGenreFilter;
class ServiceFeedSources;
class ServiceFeedViewSupport;
class ServiceFeedViews;
class ServiceLoginGuard;
struct ServiceFeedPrefetchers;

// Answers Kugou's in-app pages from the root's objects: the purchase page and the profile
// reload from Kugou's sign-in state holder (nothing once it went), the control API base from
// the root's connection, the page through `openPage`, the toasts while they live. Made with
// the pages, and kept until after them.
class AppKugouPageSupport final : public KugouMembership, public KugouPageHost
{
public:
    struct Inputs
    {
        AppDependencies &root;
        ToastBloc *toasts = nullptr;
        // Shows a Kugou page full-window over the shell; finishes once the member closed it.
        std::function<QCoro::Task<>(QUrl)> openPage;
    };

    explicit AppKugouPageSupport(Inputs inputs);
    ~AppKugouPageSupport() override;
    AppKugouPageSupport(const AppKugouPageSupport &) = delete;
    AppKugouPageSupport &operator=(const AppKugouPageSupport &) = delete;

    QCoro::Task<std::optional<QString>> paymentPageUrl() override;
    QCoro::Task<> refreshProfile(QString controlApiBase) override;
    [[nodiscard]] std::optional<QString> controlApiBase() const override;

    QCoro::Task<> openPage(QString url) override;
    void toast(QString key) override;

private:
    const AppDependencies &m_root;
    QPointer<KugouAuthBloc> m_kugou;
    QPointer<ToastBloc> m_toasts;
    std::function<QCoro::Task<>(QUrl)> m_openPage;
};

// The streaming services' feed tabs: the five prefetchers, the feeds following the sign-ins,
// Kugou's in-app pages, the dismissed notices, the Qobuz tabs' one genre filter (which the
// views hold weakly), the views' place in the app, and the maker of each tab's view over all
// of them.
struct ServiceFeedParts
{
    std::unique_ptr<ServiceFeedPrefetchers> prefetchers;
    // The services' and the member's sign-ins as the feeds read them; they go after the feeds.
    std::vector<std::unique_ptr<ServiceFeedSignIn>> signIns;
    std::unique_ptr<ServiceFeedSources> sources;
    // What the in-app pages ask of the app, before the pages: they go first.
    std::unique_ptr<AppKugouPageSupport> kugouPageSupport;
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
