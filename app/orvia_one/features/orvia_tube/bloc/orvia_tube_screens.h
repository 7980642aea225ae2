#pragma once

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_screen.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_choice.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_views.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_surface.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_screen.h")
Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_screen.h")

#include <functional>
#include <memory>

namespace orvia {

class Clock;
class PageStackNavigator;
class PlayerAwareGoRouter;
class HomeFeedCacheStore;
class FeedCache;
class ZiruzIruzWebScreen;
class ZiruzIruzScreen;
class CurrentServiceTracker;
class OrviaAuthIdentity;

// The refresh of every native video tab after a genre change: a forced my fetch, a classic
// fetch and a forced subscriptions fetch, in that order. The tabs' state holders set their
// parts while they live; an empty part is skipped.
struct ZiruzIruzTabRefresh
{
    std::function<void()> my = {};
    std::function<void()> classic = {};
    std::function<void()> subscribe = {};

    void refreshAll() const;
};

// The video service's screens, from what the app object gave them once: the channel page
// (route "/orvia_tube/channel", required property "orviaTubeScreens"), the genre holder and
// the two genre screens, and the tab prefetchers the tabs read.
class OrviaTubeScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        ZiruzIruzChannelServices channel = {};
        ZiruzIruzPrefetchers prefetchers = {};
        // The genre holder's time-out.
        Clock *clock = nullptr;
        // The genre grid's 6 columns.
        bool tablet = false;
        // The pages of the video web app.
        ZiruzIruzWebServices web = {};
        // The native tabs (their channel services are the channel page's), and the feed cache
        // whose "orvia_tube_classic" namespace keeps the classic rows (null: none).
        ZiruzIruzTabServices tabs = {};
        HomeFeedCacheStore *feedCacheStore = nullptr;
        // The video-site tab.
        ZiruzIruzYoutubeServices youtube = {};
        // The screen: the app-wide current service and the member its gate follows.
        CurrentServiceTracker *services = nullptr;
        OrviaAuthIdentity *identity = nullptr;
    };

    explicit OrviaTubeScreens(Inputs inputs, QObject *parent = nullptr);
    ~OrviaTubeScreens() override;

    // The channel page, the web page and the video screen by their routes' screen names, made with
    // this object as its "orviaTubeScreens".
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    [[nodiscard]] const ZiruzIruzPrefetchers &prefetchers() const { return m_in.prefetchers; }
    [[nodiscard]] ZiruzIruzTabRefresh &tabRefresh() { return m_tabRefresh; }

    // The channel page's screen for the route page `pageKey` (its channel id from the route),
    // a child of `page`; null without the video source or for a page not on a stack.
    Q_INVOKABLE orvia::ZiruzIruzChannelDetailScreen *createChannelScreen(
        QObject *page, int pageKey);
    // The same for a channel id given directly.
    [[nodiscard]] ZiruzIruzChannelDetailScreen *createChannelScreenFor(
        QObject *page, const QString &channelId, int pageKey);

    // The pushed web page of the route page `pageKey` (its url, title and full-page flag from
    // the route), a child of `page`; null for a page not on a stack.
    Q_INVOKABLE orvia::ZiruzIruzWebScreen *createWebScreen(QObject *page, int pageKey);
    // The home (0) or explore (3) tab's web view of the video screen, a child of `owner`,
    // shown while that tab of the screen's tab bar is selected in the video branch; it answers
    // the router's web-page back step while shown; null for any other tab.
    Q_INVOKABLE orvia::ZiruzIruzWebSurface *createWebTab(QObject *owner, int tabIndex);
    [[nodiscard]] const ZiruzIruzWebServices &webServices() const { return m_in.web; }

    // The video screen of a page ("/orvia_tube" and the hub's copy), a child of `page`.
    Q_INVOKABLE orvia::ZiruzIruzScreen *createScreen(QObject *page);
    // The video-site tab of the video screen, a child of `owner`; the one most recently made
    // answers the router's web-page back step while it lives.
    orvia::ZiruzIruzYoutubeSurface *createYoutubeTab(QObject *owner);
    // What the router's web-page back step asks: whether the tab of the video screen shown now
    // takes a back press (the video-site tab, or a web app tab with a page before the one it
    // shows), and the press itself (true when it took it).
    [[nodiscard]] bool webTabTakesBack() const;
    bool webTabBack();

    // The native tabs of the video screen, each over a state holder of its own made with it
    // (a child of the tab); each state holder takes its part of the refresh of every native
    // tab while it lives. Null without the video source or the prefetchers.
    orvia::ZiruzIruzClassicTab *createClassicTab(QObject *owner);
    orvia::ZiruzIruzMyTab *createMyTab(QObject *owner);
    orvia::ZiruzIruzSubscribeTab *createSubscribeTab(QObject *owner);

    // A genre holder for the video screen, a child of `owner`; null without the video source.
    [[nodiscard]] ZiruzIruzGenreBloc *createGenreBloc(QObject *owner) const;
    // The onboarding's or the selection screen's choice over `bloc`, a child of `page`. The
    // selection screen's applied save refreshes every native tab.
    [[nodiscard]] ZiruzIruzGenreChoice *createGenreChoice(
        QObject *page, ZiruzIruzGenreBloc &bloc, ZiruzIruzGenreChoice::Mode mode);

private:
    Q_DISABLE_COPY_MOVE(OrviaTubeScreens)

    [[nodiscard]] ZiruzIruzTabServices tabServices() const;
    // The web app tab that takes a back press now; null: none.
    [[nodiscard]] ZiruzIruzWebSurface *webTabTakingBack() const;
    // The screen arguments of the route page `pageKey` and its stack; none for a page not on
    // a stack.
    [[nodiscard]] static std::optional<QVariantMap> routeArguments(
        PlayerAwareGoRouter *router, int pageKey, PageStackNavigator **navigator);

    Inputs m_in;
    ZiruzIruzTabRefresh m_tabRefresh;
    std::unique_ptr<FeedCache> m_classicCache;
    QPointer<ZiruzIruzYoutubeSurface> m_youtubeTab;
    QList<QPointer<ZiruzIruzWebSurface>> m_webTabs;
};

} // namespace orvia
