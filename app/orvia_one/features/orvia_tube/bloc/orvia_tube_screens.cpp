/*
 * Builds the screens and tabs of the video service on request and keeps what they share. Page
 * factories look up the route arguments by page key and give up with null when there are none; tab
 * factories check their sources before they allocate. Each native tab factory also stores a
 * callback in the shared refresh, which an applied genre choice later runs. The web and video-site
 * surfaces are remembered through weak pointers, and the back step asks them in a fixed order.
 * Screens, tabs and surfaces belong to the QObject passed in, not to the QML engine.
 */
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_screen.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_screen.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/feed_cache.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void ZiruzIruzTabRefresh::refreshAll() const
{
    // A part stays empty until its tab is first created, and calling an empty std::function throws
    // std::bad_function_call, so each is tested.
    if (my)
        my();
    if (classic)
        classic();
    if (subscribe)
        subscribe();
}

OrviaTubeScreens::OrviaTubeScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    // Made once and lent to each classic tab's bloc as a raw pointer. Without a store it stays
    // null and the bloc gets a null cache.
    if (m_in.feedCacheStore) {
        m_classicCache = makeStoreFeedCache(
            *m_in.feedCacheStore, QString::fromLatin1(ZiruzIruzClassicBloc::CacheNamespace));
    }
}

// Defined here because the header only forward-declares FeedCache, and the unique_ptr needs the
// full type to delete it.
OrviaTubeScreens::~OrviaTubeScreens() = default;

QHash<QString, UrlRouter::ScreenPage> OrviaTubeScreens::screenPages()
{
    // The pages receive a plain pointer to this object, so it must outlive them.
    const QVariantMap properties{{u"orviaTubeScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"ZiruzIruzChannelDetailScreen"_s,
                {u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzChannelDetailPage.qml"_s, properties}},
        {u"ZiruzIruzWebScreen"_s,
            {u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzWebScreenPage.qml"_s, properties}},
        {u"ZiruzIruzScreen"_s,
            {u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzScreenPage.qml"_s, properties}}};
}

ZiruzIruzWebScreen *OrviaTubeScreens::createWebScreen(QObject *page, int pageKey)
{
    PageStackNavigator *navigator = nullptr;
    // The navigator is filled in only together with the arguments, so it is set once the check
    // below has passed.
    const std::optional<QVariantMap> arguments
        = routeArguments(m_in.web.router, pageKey, &navigator);
    if (!arguments)
        return nullptr;
    // A key missing from the route arguments reads as an invalid QVariant, which gives an empty
    // url or title and a false fullPage.
    auto *screen = new ZiruzIruzWebScreen(m_in.web,
        {.url = arguments->value(u"url"_s).toString(),
            .title = arguments->value(u"title"_s).toString(),
            .fullPage = arguments->value(u"fullPage"_s).toBool(),
            .pageKey = pageKey},
        navigator, page);
    // Keeps the QML garbage collector away from an object handed to QML; its parent deletes it.
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

std::optional<QVariantMap> OrviaTubeScreens::routeArguments(
    PlayerAwareGoRouter *router, int pageKey, PageStackNavigator **navigator)
{
    // A missing router and a page key without a stack end the same way, with no arguments.
    PageStackNavigator *stack = router ? router->navigatorOf(pageKey) : nullptr;
    if (!stack)
        return std::nullopt;
    // The stack holds several pages, so the one with this key is searched for rather than taking
    // the top page.
    for (const RoutePage &routePage : stack->pages()) {
        if (routePage.key == pageKey) {
            if (navigator)
                *navigator = stack;
            return routePage.screen.arguments;
        }
    }
    return std::nullopt;
}

ZiruzIruzWebSurface *OrviaTubeScreens::createWebTab(QObject *owner, int tabIndex)
{
    QString path;
    if (tabIndex == 0)
        path = u"home"_s;
    else if (tabIndex == 3)
        path = u"explore"_s;
    else
        return nullptr;
    // A tab is not a pushed page, so it gets no navigator and -1 in place of a route page key.
    auto *surface = new ZiruzIruzWebSurface(m_in.web,
        {.startUrl = ziruzIruzWebV2Url(m_in.web.webBase, path),
            .tabIndex = tabIndex,
            .keepAlive = true,
            .pageKey = -1},
        nullptr, owner);
    QQmlEngine::setObjectOwnership(surface, QQmlEngine::CppOwnership);
    // Surfaces destroyed with their owner leave null entries. Dropping them here keeps the list
    // from growing: with A gone, [null, B] becomes [B] and then [B, C].
    m_webTabs.removeAll(nullptr);
    m_webTabs.append(surface);
    return surface;
}

ZiruzIruzWebSurface *OrviaTubeScreens::webTabTakingBack() const
{
    // The oldest surface that takes the press wins. Entries can still be null here, since they are
    // only removed when a new tab is made.
    for (const QPointer<ZiruzIruzWebSurface> &tab : m_webTabs) {
        if (tab && tab->takesBack())
            return tab;
    }
    return nullptr;
}

ZiruzIruzScreen *OrviaTubeScreens::createScreen(QObject *page)
{
    auto *screen = new ZiruzIruzScreen(*this,
        {.services = m_in.services, .cookies = m_in.youtube.cookieStore, .identity = m_in.identity},
        page);
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

ZiruzIruzYoutubeSurface *OrviaTubeScreens::createYoutubeTab(QObject *owner)
{
    auto *surface = new ZiruzIruzYoutubeSurface(m_in.youtube, owner);
    QQmlEngine::setObjectOwnership(surface, QQmlEngine::CppOwnership);
    m_youtubeTab = surface;
    return surface;
}

bool OrviaTubeScreens::webTabTakesBack() const
{
    // Must test the same surfaces as webTabBack, or the router would be promised a back step that
    // nobody performs.
    return (m_youtubeTab && m_youtubeTab->takesBack()) || webTabTakingBack();
}

bool OrviaTubeScreens::webTabBack()
{
    // The video-site tab is asked first, and the return keeps one press from moving two surfaces
    // back.
    if (m_youtubeTab && m_youtubeTab->takesBack()) {
        m_youtubeTab->blocToBack();
        return true;
    }
    if (ZiruzIruzWebSurface *tab = webTabTakingBack()) {
        tab->blocToBack();
        return true;
    }
    return false;
}

ZiruzIruzChannelDetailScreen *OrviaTubeScreens::createChannelScreen(QObject *page, int pageKey)
{
    const std::optional<QVariantMap> arguments
        = routeArguments(m_in.channel.router, pageKey, nullptr);
    if (!arguments)
        return nullptr;
    return createChannelScreenFor(page, arguments->value(u"channelId"_s).toString(), pageKey);
}

ZiruzIruzChannelDetailScreen *OrviaTubeScreens::createChannelScreenFor(
    QObject *page, const QString &channelId, int pageKey)
{
    if (!capabilityOf<TubeMemberContent>(m_in.channel.tube))
        return nullptr;
    auto *screen = new ZiruzIruzChannelDetailScreen(m_in.channel, channelId, pageKey, page);
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

ZiruzIruzTabServices OrviaTubeScreens::tabServices() const
{
    // Works on a copy, so m_in.tabs keeps its own channel services while the tabs get those of the
    // channel page.
    ZiruzIruzTabServices services = m_in.tabs;
    services.channel = m_in.channel;
    return services;
}

ZiruzIruzClassicTab *OrviaTubeScreens::createClassicTab(QObject *owner)
{
    ZiruzIruzClassicPrefetcher *prefetcher = m_in.prefetchers.classic;
    if (!prefetcher)
        return nullptr;
    // The bloc is made before the tab, which needs a reference to it, and so has no parent yet.
    // Setting the parent below ties its life to the tab.
    auto *bloc = new ZiruzIruzClassicBloc({.prefetcher = *prefetcher,
        .device = m_in.channel.device,
        .memberKey = m_in.tabs.memberId,
        .cache = m_classicCache.get(),
        .clock = m_in.clock,
        .events = m_in.channel.events});
    auto *tab = new ZiruzIruzClassicTab(tabServices(), *bloc, owner);
    bloc->setParent(tab);
    // The weak pointer turns the callback into a no-op once the tab and its bloc are gone.
    // Creating another classic tab replaces the callback, so only the newest one is refreshed.
    m_tabRefresh.classic = [bloc = QPointer(bloc)] {
        if (bloc)
            detach(bloc->blocToRefresh(), u"ziruzIruz.refreshClassic"_s);
    };
    QQmlEngine::setObjectOwnership(tab, QQmlEngine::CppOwnership);
    return tab;
}

ZiruzIruzMyTab *OrviaTubeScreens::createMyTab(QObject *owner)
{
    ZiruzIruzMyPrefetcher *prefetcher = m_in.prefetchers.my;
    if (!prefetcher)
        return nullptr;
    auto *bloc = new ZiruzIruzMyBloc(*prefetcher);
    auto *tab = new ZiruzIruzMyTab(tabServices(), *bloc, owner);
    bloc->setParent(tab);
    // The first fetch is not forced, unlike the one in the refresh callback. The other two native
    // tab factories start no fetch themselves.
    detach(bloc->blocToFetch(false), u"ziruzIruz.myFirst"_s);
    m_tabRefresh.my = [bloc = QPointer(bloc)] {
        if (bloc)
            detach(bloc->blocToFetch(true), u"ziruzIruz.refreshMy"_s);
    };
    QQmlEngine::setObjectOwnership(tab, QQmlEngine::CppOwnership);
    return tab;
}

ZiruzIruzSubscribeTab *OrviaTubeScreens::createSubscribeTab(QObject *owner)
{
    ZiruzIruzSubscribePrefetcher *prefetcher = m_in.prefetchers.subscribe;
    // Both sources are passed on as references, so both must be present before the bloc is made.
    TubeMemberContent *tube = capabilityOf<TubeMemberContent>(m_in.channel.tube);
    if (!prefetcher || !tube)
        return nullptr;
    auto *bloc = new ZiruzIruzSubscribeBloc({.tube = *tube, .prefetcher = *prefetcher});
    auto *tab = new ZiruzIruzSubscribeTab(tabServices(), *bloc, owner);
    bloc->setParent(tab);
    m_tabRefresh.subscribe = [bloc = QPointer(bloc)] {
        if (bloc)
            detach(bloc->blocToFetch(true), u"ziruzIruz.refreshSubscribe"_s);
    };
    QQmlEngine::setObjectOwnership(tab, QQmlEngine::CppOwnership);
    return tab;
}

ZiruzIruzGenreBloc *OrviaTubeScreens::createGenreBloc(QObject *owner) const
{
    // The clock is dereferenced below, so a null one is refused here, while createClassicTab
    // passes its pointer on unchecked.
    TubeMemberContent *tube = capabilityOf<TubeMemberContent>(m_in.channel.tube);
    if (!tube || !m_in.clock)
        return nullptr;
    return new ZiruzIruzGenreBloc({.tube = *tube, .clock = *m_in.clock}, owner);
}

ZiruzIruzGenreChoice *OrviaTubeScreens::createGenreChoice(
    QObject *page, ZiruzIruzGenreBloc &bloc, ZiruzIruzGenreChoice::Mode mode)
{
    // The callback reads the refresh parts when it runs, so tabs created after this choice are
    // refreshed too. It captures this object, which must outlive the choice.
    auto *choice = new ZiruzIruzGenreChoice({.bloc = bloc,
                                                .mode = mode,
                                                .tablet = m_in.tablet,
                                                .toasts = m_in.channel.toasts,
                                                .onApplied = [this] { m_tabRefresh.refreshAll(); }},
        page);
    QQmlEngine::setObjectOwnership(choice, QQmlEngine::CppOwnership);
    return choice;
}

} // namespace orvia

#include "moc_orvia_tube_screens.cpp"
