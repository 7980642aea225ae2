#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_page_support.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_view_presence.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host_slot.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_sheet_opener.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_view_controller.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h")
Q_MOC_INCLUDE("orvia_one/shared/shell/desktop_zoom.h")

namespace orvia {

class BlocBase;
class Clock;
class ContentMoreSheet;
class CurrentBranchTracker;
class DesktopZoom;
class PlayerAwareGoRouter;
class ToastBloc;
class ContentRepository;
class WebViewCookieChannel;
class WebviewController;
class ZiruzIruzGenreBloc;
class ZiruzIruzWebHost;

// What every page of the video web app shares, made once by the composition root; each raw
// pointer must outlive the pages, the shared ones are kept by the pages. A null one is left out.
struct ZiruzIruzWebServices
{
    // The video service's source: its TubeMemberContent sends the queue, the item sheet acts
    // on it as on any source.
    ContentRepository *tube = nullptr;
    Clock *clock = nullptr;
    WebViewCookieChannel *cookies = nullptr;
    // Completes after the window's next frame.
    std::function<QCoro::Task<>()> frameWait = {};
    // The video web app's base ("https://host[:port]").
    QString webBase = {};
    // The member, the streamer and the language the pages are for; null: none signed in, no
    // streamer, the default locale.
    std::shared_ptr<ZiruzIruzSession> session = {};
    // Tell of every change of the account and of the streamer.
    BlocBase *account = nullptr;
    BlocBase *connection = nullptr;
    CurrentBranchTracker *branches = nullptr;
    DesktopZoom *zoom = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    ToastBloc *toasts = nullptr;
    ContentMoreSheet *moreSheet = nullptr;
    // The channel check before a channel page opens; null: none.
    std::shared_ptr<ZiruzIruzNavigation> navigation = {};
    // The stored playlist view, told of each switch; null: grid, and no switch is kept.
    std::shared_ptr<ZiruzIruzPlaylistView> playlistView = {};
    bool isDev = false;
    // The views the hosts drive; empty: the web engine's.
    std::function<std::unique_ptr<WebviewController>()> makeController = {};
    // The QML file of the web engine's view for a host's controller; empty: the app's.
    QUrl engineView = {};
};

// The web view of one page of the video web app (the home and explore tabs, and every page
// they open): makes its host only while the page is really on screen (the video branch shown,
// its tab selected, its route on top), keeps it while hidden, hands the host's reports and the
// page's messages to its state holder and carries out the holder's effects. QML draws what it
// says. Goes with its page; the host goes two frames later.
class ZiruzIruzWebSurface : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    Q_PROPERTY(orvia::ZiruzIruzWebHost *host READ host NOTIFY hostChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY statusChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY statusChanged)
    // The black cover with its spinner until the first page finished.
    Q_PROPERTY(bool showCover READ showsCover NOTIFY pageChanged)
    Q_PROPERTY(bool pullVisible READ isPullVisible NOTIFY pageChanged)
    // The pull indicator's progress, 0 to 1.
    Q_PROPERTY(double pullProgress READ pullProgress NOTIFY pageChanged)
    Q_PROPERTY(bool interceptBack READ interceptsBack NOTIFY pageChanged)
    Q_PROPERTY(bool visibleNow READ isVisibleNow NOTIFY visibilityChanged)
    // The window's content zoom, which the web view is kept out of; null: none.
    Q_PROPERTY(orvia::DesktopZoom *zoom READ zoom CONSTANT)
    // The web engine's view for the host, and what it is made with: empty without a host.
    Q_PROPERTY(QUrl engineUrl READ engineUrl NOTIFY hostChanged)
    Q_PROPERTY(QVariantMap engineProperties READ engineProperties NOTIFY hostChanged)

public:
    // The branch of the video service in the shell.
    static constexpr int Branch = ZiruzIruzViewPresence::Branch;
    static constexpr double PullFull = 80.0;

    struct Config
    {
        QString startUrl = {};
        // The tab of the video screen that holds the view; -1: none.
        int tabIndex = -1;
        bool keepAlive = false;
        // The page of the router the view lies on; -1: none (a root tab).
        int pageKey = -1;
    };

    ZiruzIruzWebSurface(const ZiruzIruzWebServices &services, Config config,
        ZiruzIruzWebViewController *controller, QObject *parent = nullptr);
    ~ZiruzIruzWebSurface() override;

    [[nodiscard]] ZiruzIruzWebBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] ZiruzIruzWebHost *host() const;
    [[nodiscard]] bool hasFailed() const { return m_slot.hasFailed(); }
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool showsCover() const;
    [[nodiscard]] bool isPullVisible() const;
    [[nodiscard]] double pullProgress() const;
    [[nodiscard]] bool interceptsBack() const;
    [[nodiscard]] bool isVisibleNow() const;
    [[nodiscard]] DesktopZoom *zoom() const { return m_services.zoom; }
    [[nodiscard]] QUrl engineUrl() const;
    [[nodiscard]] QVariantMap engineProperties() const;
    [[nodiscard]] const Config &config() const { return m_config; }
    // Whether an item sheet opened from the page is showing.
    [[nodiscard]] bool isSheetOpen() const { return m_sheet.isOpen(); }

    // The session the page's events are judged by now.
    [[nodiscard]] ZiruzIruzWebSession session() const;
    // The genre holder of the video screen, for the member's genres; null: none.
    void setGenreBloc(ZiruzIruzGenreBloc *genres);

    // What QML tells: the item the web view lies in (for the sheet's anchor) with the first
    // values of the others; the selected tab of the tab bar around the view (-1: none);
    // whether its route is on top.
    Q_INVOKABLE void attachView(QQuickItem *item, int currentTab, bool routeCurrent);
    Q_INVOKABLE void setCurrentTab(int index);
    Q_INVOKABLE void setRouteCurrent(bool current);
    // The failure panel's retry: a new host.
    Q_INVOKABLE void retry();
    // A back press the guard blocked: a step back in the page (through the page screen's
    // controller when there is one).
    Q_INVOKABLE void blocToBack();

    // A back request; `reply` learns whether the view went back or popped.
    void requestBack(std::optional<Completer<bool>> reply);

    // Whether a back press now steps back in the page of a tab: the page is on screen and has
    // a page before it.
    [[nodiscard]] bool takesBack() const;

Q_SIGNALS:
    // The host itself changed (the engine view is made anew).
    void hostChanged();
    void statusChanged();
    void pageChanged();
    void visibilityChanged();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzWebSurface)

    void sync();
    static QCoro::Task<> createHost(QPointer<ZiruzIruzWebSurface> self);
    void onBlocState();
    void runEffect(const ZiruzIruzWebEffect &effect);
    void onMessageText(const QString &text);
    void syncBackState();
    void syncSession();
    void navigate(const QString &location, const QVariant &extra);
    static QCoro::Task<> openChannel(QPointer<ZiruzIruzWebSurface> self, QString channelId);
    void goBackNow();
    void renewStuckHost();

    ZiruzIruzWebServices m_services;
    Config m_config;
    QPointer<ZiruzIruzWebViewController> m_controller;
    std::unique_ptr<ZiruzIruzWebBloc> m_bloc;
    QPointer<ZiruzIruzGenreBloc> m_genres;
    ZiruzIruzWebHostSlot m_slot;
    ZiruzIruzViewPresence m_presence;
    ZiruzIruzWebSheetOpener m_sheet;
    QPointer<QQuickItem> m_viewItem;
    std::optional<Completer<bool>> m_pendingBack;
    QList<QMetaObject::Connection> m_listeners;
    QLocale m_locale;
    int m_lastEffectSeq = 0;
    bool m_ready = false;
    bool m_wasVisible = false;
    bool m_renewedStuckHost = false;
};

} // namespace orvia
