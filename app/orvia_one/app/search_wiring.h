#pragma once

#include "orvia_one/features/search/bloc/global_search_services.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class AppGlobalSearch;
class AuthBloc;
class Clock;
class ContentArtistImageFill;
class ContentSectionServices;
class DialogService;
class EventController;
class KugouAuthBloc;
class KugouSource;
class QobuzSource;
class ServicesBloc;
class TidalSource;
class TubeSource;
class VuruzIridoCloud;
class GlobalSearchRegistration;
class GlobalSearchScreens;
class PlayerAwareGoRouter;
class SearchHistoryStore;
class ServiceLoginGuard;
class ToastBloc;

// The global search: its pages' maker over the root's nine content sources, the sign-in and
// installed tests that decide which sources are searched, and the header's way into an open
// search page (the registration, made before the shell, which hands it to its header).
struct SearchWiring
{
    SearchWiring();
    ~SearchWiring();
    SearchWiring(const SearchWiring &) = delete;
    SearchWiring &operator=(const SearchWiring &) = delete;

    std::unique_ptr<SearchHistoryStore> history;
    // What the pages ask of the app; made before the pages' maker and gone after it.
    std::unique_ptr<AppGlobalSearch> search;
    std::unique_ptr<GlobalSearchScreens> screens;
};

struct SearchWiringInputs
{
    AppDependencies &root;
    PlayerAwareGoRouter &router;
    Clock &clock;
    // Must outlive the wiring.
    GlobalSearchRegistration &registration;
    // Each may be null.
    ServiceLoginGuard *guard = nullptr;
    ToastBloc *toasts = nullptr;
    ContentSectionServices *sections = nullptr;
    DialogService *dialogs = nullptr;
    VuruzIridoCloud *radioCloud = nullptr;
    EventController *events = nullptr;
};

// Answers the search pages from the root's objects: the nine content sources and their search
// calls, which sources the member reaches (the sign-in guard, the member's token, the
// streamer's installed services, Kugou's region), each page's holder and radio channel
// search, the providers of the tabs, and the pages' places in the router. The sign-in holders
// and the router are watched, and a part that went answers as if signed out or unrouted.
class AppGlobalSearch final : public GlobalSearchSources,
                              public SearchAvailability,
                              public GlobalSearchPageParts,
                              public GlobalSearchNavigation
{
public:
    // `history` must outlive this object; null: no history.
    AppGlobalSearch(const SearchWiringInputs &in, const SearchHistoryStore *history);
    ~AppGlobalSearch() override;
    AppGlobalSearch(const AppGlobalSearch &) = delete;
    AppGlobalSearch &operator=(const AppGlobalSearch &) = delete;

    [[nodiscard]] ContentRepository *repository(SearchService service) const override;
    QCoro::Task<GlobalSearchPreview> tidalPreviewMain(QString query) override;
    QCoro::Task<ContentPage> tidalPreviewPlaylists(QString query) override;
    QCoro::Task<GlobalSearchPreview> qobuzPreview(QString query, int limit) override;
    QCoro::Task<QList<QobuzSearchFilterOption>> qobuzFilters(
        QString language, QString zone) override;
    QCoro::Task<> reportKugouSearch(
        QString query, QMap<ContentItemKind, QList<ContentItem>> items) override;
    QCoro::Task<QStringList> suggestions(QString text, std::shared_ptr<CancelToken> token) override;
    QCoro::Task<QList<ContentItem>> fillArtistImages(
        ContentRepository *source, QList<ContentItem> items) override;

    [[nodiscard]] bool isAvailable(SearchService service) const override;
    QCoro::Task<bool> kugouRegionAllowed() const override;

    [[nodiscard]] std::unique_ptr<GlobalSearchBloc> makeBloc() override;
    [[nodiscard]] std::unique_ptr<VuruzIridoSearchBloc> makeRadioSearch() override;
    [[nodiscard]] std::optional<ContentProvider> providerOf(SearchService service) override;

    [[nodiscard]] QVariantMap routeArguments(int pageKey) const override;
    [[nodiscard]] NavigationContext context(int pageKey) const override;
    QCoro::Task<> pushFilterPage(NavigationContext context, QVariantMap properties) override;

private:
    AppDependencies &m_root;
    const ContentSources m_content;
    const QMap<SearchService, ContentRepository *> m_repositories;
    TidalSource *m_tidal;
    QobuzSource *m_qobuz;
    KugouSource *m_kugou;
    TubeSource *m_tube;
    const ContentArtistImageFill *m_fill;
    QPointer<ServiceLoginGuard> m_guard;
    QPointer<AuthBloc> m_auth;
    QPointer<ServicesBloc> m_services;
    QPointer<KugouAuthBloc> m_kugouAuth;
    QPointer<PlayerAwareGoRouter> m_router;
    const SearchHistoryStore *m_history;
    Clock &m_clock;
    EventController *m_events;
};

[[nodiscard]] std::unique_ptr<SearchWiring> makeSearchWiring(SearchWiringInputs in);

// The header's suggestions: the video service's, empty while the streamer has no video service.
[[nodiscard]] std::function<QCoro::Task<QStringList>(QString text)> headerSuggestions(
    AppDependencies &root);

} // namespace orvia
