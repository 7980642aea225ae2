#pragma once

#include "core/clock.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_page_support.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_shorts_exit_gate.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_view_presence.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host_slot.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h")

namespace orvia {

class CurrentBranchTracker;
class ToastBloc;
class TubeMemberContent;
class WebViewCookieChannel;
class WebviewController;
class ZiruzIruzWebHost;
class ZiruzIruzYoutubeCookieStore;

// What the video-site tab takes from the composition root; each raw pointer must outlive the
// tab, the shared ones are kept by it.
struct ZiruzIruzYoutubeServices
{
    ZiruzIruzYoutubeSite site = {};
    TubeMemberContent *tube = nullptr;
    // The proxy's reads and the queue send instead of the source's; none: its own.
    std::optional<ZiruzIruzYoutubeBloc::Tube> tubeCalls = {};
    Clock *clock = nullptr;
    WebViewCookieChannel *cookies = nullptr;
    ZiruzIruzYoutubeCookieStore *cookieStore = nullptr;
    // Completes after the window's next frame.
    std::function<QCoro::Task<>()> frameWait = {};
    // The streamer and its music play type; null: no streamer, play type 15.
    std::shared_ptr<ZiruzIruzSession> session = {};
    CurrentBranchTracker *branches = nullptr;
    ToastBloc *toasts = nullptr;
    // The screen's close; null: the tab stays.
    std::shared_ptr<ZiruzIruzNavigation> navigation = {};
    // The views the hosts drive; empty: the web engine's.
    std::function<std::unique_ptr<WebviewController>()> makeController = {};
    // The QML file of the web engine's view; empty: the app's.
    QUrl engineView = {};
};

// The video-site tab of the video screen: shows the outside video site in a web view made
// only while the tab is really on screen (the video branch shown, tab 1 selected), keeps it
// while hidden, covers it while pages load (never longer than the watchdog, sign-in pages
// excepted), runs the page scripts on every load, hands the host's reports and the pages'
// messages (only from frames of the site's own hosts) to its state holder, leaves refused
// shorts, handles the site's sign-out hop, takes the back press while it has history, and
// carries out the holder's effects. QML draws what it says.
class ZiruzIruzYoutubeSurface : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    Q_PROPERTY(orvia::ZiruzIruzWebHost *host READ host NOTIFY hostChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(bool showCover READ showsCover NOTIFY changed)
    Q_PROPERTY(bool logoutWait READ isLogoutWaitVisible NOTIFY changed)
    Q_PROPERTY(bool visibleNow READ isVisibleNow NOTIFY changed)
    // The key of the web view control: a new one mounts it anew.
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY changed)
    Q_PROPERTY(QUrl engineUrl READ engineUrl NOTIFY hostChanged)
    Q_PROPERTY(QVariantMap engineProperties READ engineProperties NOTIFY hostChanged)

public:
    static constexpr int Branch = ZiruzIruzViewPresence::Branch;
    static constexpr int TabIndex = 1;
    static constexpr std::chrono::milliseconds Watchdog{6000};
    static constexpr std::chrono::milliseconds ShortsSettle{350};
    static constexpr std::chrono::milliseconds LogoutWait{5000};

    ZiruzIruzYoutubeSurface(const ZiruzIruzYoutubeServices &services, QObject *parent = nullptr);
    ~ZiruzIruzYoutubeSurface() override;

    [[nodiscard]] ZiruzIruzYoutubeBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] ZiruzIruzWebHost *host() const;
    [[nodiscard]] bool hasFailed() const { return m_slot.hasFailed(); }
    [[nodiscard]] bool showsCover() const;
    [[nodiscard]] bool isLogoutWaitVisible() const { return m_logoutWaitVisible; }
    [[nodiscard]] bool isVisibleNow() const;
    [[nodiscard]] QString viewKey() const;
    [[nodiscard]] QUrl engineUrl() const;
    [[nodiscard]] QVariantMap engineProperties() const;
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] bool isLoggingOut() const { return m_loggingOut; }
    // Whether a back press now stays in the tab (its page history or its own).
    [[nodiscard]] bool takesBack() const;

    // What QML tells: the selected tab of the screen (-1: none), the route on top, and the
    // reload counter of the tabs (a change remounts the web view).
    Q_INVOKABLE void setCurrentTab(int index);
    Q_INVOKABLE void setRouteCurrent(bool current);
    Q_INVOKABLE void setReloadKey(int key);
    Q_INVOKABLE void retry();
    // A back press the tab takes: its state holder decides.
    Q_INVOKABLE void blocToBack();

    // The host's reports and the page's messages, as the host hands them on.
    void onPageStarted(const QString &url);
    void onUrlChanged(const QString &url);
    void onPageFinished(const QString &url);
    void onMessage(const QString &text);

Q_SIGNALS:
    void hostChanged();
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzYoutubeSurface)

    void sync();
    static QCoro::Task<> createHost(QPointer<ZiruzIruzYoutubeSurface> self);
    // The host made with its callbacks and shown to the view; a host that did not come up, or
    // whose page's render process ended, taken down for the failure panel and its retry.
    ZiruzIruzWebHost *mountHost();
    void dropFailedHost(const QPointer<ZiruzIruzWebHost> &host);
    void onBlocState();
    void runEffect(const ZiruzIruzYoutubeEffect &effect);
    void markContentShown();
    void armWatchdog(bool restart);
    void raiseCover();
    void loadKeptInWebView(const QString &url);
    void injectScripts(const QString &url);
    void syncBackIntercept();
    void exitShortsBrowse(const QString &url);
    static QCoro::Task<> runShortsExit(QPointer<ZiruzIruzYoutubeSurface> self);
    void handleClearSid();
    static QCoro::Task<> runSignOut(QPointer<ZiruzIruzYoutubeSurface> self);
    void remount();
    [[nodiscard]] ZiruzIruzYoutubeSession session() const;

    ZiruzIruzYoutubeServices m_services;
    ZiruzIruzYoutubeUtils m_urls;
    std::unique_ptr<ZiruzIruzYoutubeBloc> m_bloc;
    ZiruzIruzWebHostSlot m_slot;
    ZiruzIruzViewPresence m_presence;
    TimerHandle m_watchdog;
    ZiruzIruzShortsExitGate m_shortsExit;
    QMetaObject::Connection m_branchListener;
    int m_reloadKey = 0;
    int m_generation = 0;
    int m_lastEffectSeq = 0;
    bool m_surfaceShown = false;
    bool m_contentShown = false;
    bool m_coverVisible = false;
    bool m_onAuthPage = false;
    bool m_pullRefreshing = false;
    bool m_loggingOut = false;
    bool m_logoutWaitVisible = false;
};

} // namespace orvia
