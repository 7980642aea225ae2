#pragma once

#include "core/completer.h"
#include "core/event_controller.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/features/service_feed/bloc/service_feed_taps.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/service_feed/bloc/service_feed_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/genre_filter/genre_filter_bloc.h")
Q_MOC_INCLUDE("ui_kit/feed_tab_refresh.h")

namespace orvia {

class ContentModuleListModel;
class ContentNavigator;
class DeviceRefreshRunner;
class FeedTabController;
class FeedTabRefresh;
class GenreFilterBloc;
class KugouInAppPages;
class NoticeDismissalStore;
class QobuzFeedGenreFilter;
class QobuzTabGenreLink;
class ServiceFeedBloc;
class ServiceFeedRowBindings;
class ServiceFeedSources;
class ServiceLoginGuard;
class TabRefresh;

// Where the feed views stand in the app: the shell's shown branch, where a view's pages open,
// and the queue mode a tapped item plays with. The composition root implements it.
class ServiceFeedViewSupport
{
public:
    virtual ~ServiceFeedViewSupport() = default;

    // The shell's shown branch, for the main-tab reselection.
    [[nodiscard]] virtual int currentBranch() const = 0;
    // Where a view opens its pages, given its page key.
    [[nodiscard]] virtual NavigationContext context(int pageKey) const = 0;
    // The queue mode of a tapped item.
    [[nodiscard]] virtual QueuePlayMode tapQueueMode() const = 0;

protected:
    ServiceFeedViewSupport() = default;
};

// What the feed views use of the app beside the feed sources, made once by the composition
// root; every pointer must outlive the views, and a null one leaves its part out.
struct ServiceFeedViewServices
{
    ServiceFeedSources *sources = nullptr;
    const ContentNavigator *navigator = nullptr;
    ServiceLoginGuard *guard = nullptr;
    KugouInAppPages *kugouPages = nullptr;
    const NoticeDismissalStore *notices = nullptr;
    // Null: the main tab is never reselected, pages open nowhere, and taps replace the queue.
    ServiceFeedViewSupport *support = nullptr;
    // The Qobuz genre filter drawn over the Qobuz home and explore tabs, whose choices reload
    // them; its selection (joined with ",") is what those tabs load.
    QobuzFeedGenreFilter *qobuzGenres = nullptr;
    // Holds the busy overlay over a first load that has nothing to show meanwhile, from the
    // next drawn frame (`nextFrame`, empty: at once); null: first loads run quietly. Handed on
    // as it is to the busy overlay's presence check.
    std::shared_ptr<const DeviceRefreshRunner> busy = {};
    std::function<QCoro::Task<>()> nextFrame = {};
};

// One feed tab of a streaming-service screen: it makes the tab's state holder and starts its
// first load, shows its rows (`modules`), carries out taps, view-alls and plays, and decides
// when the feed reloads (pull to refresh, the main tab or the feed tab selected again, the
// sign-in becoming ready) and which cloud and collection rows are patched in place.
//
// Made by the app object for a service screen's tab (ServiceFeedViews::create); it lives as
// long as its tab, hidden or not, and closes its state holder with it.
class ServiceFeedView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app object for a service screen's tab")

    Q_PROPERTY(orvia::ServiceFeedBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(QString service READ service CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString sourceCode READ sourceCode CONSTANT)
    Q_PROPERTY(bool alwaysViewAll READ alwaysViewAll CONSTANT)
    Q_PROPERTY(bool playlistNoticeShown READ isPlaylistNoticeShown NOTIFY playlistNoticeChanged)
    Q_PROPERTY(bool noticeDontShowAgain READ noticeDontShowAgain NOTIFY playlistNoticeChanged)
    // The genre filter over the tab (Qobuz home and explore); null elsewhere.
    Q_PROPERTY(orvia::GenreFilterBloc *genreFilter READ genreFilter NOTIFY genreFilterChanged)
    // The classics tab wants a maker-cloud member and none is signed in: the login prompt shows.
    Q_PROPERTY(bool orviaLoginNeeded READ isOrviaLoginNeeded NOTIFY orviaMemberChanged)
    // Whether the tab's page is on display (QML binds its visibility), for the first load's
    // busy overlay.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The rows on screen are being reloaded for another genre choice: they stay, under a
    // small busy indicator, until the new rows replace them.
    Q_PROPERTY(
        bool refreshIndicatorShown READ isRefreshIndicatorShown NOTIFY refreshIndicatorChanged)

public:
    struct Inputs
    {
        FeedService service = FeedService::tidal;
        int kind = 0;
        // The tab's place in the service screen's tab control.
        int tabIndex = 0;
        // The shell branch of the service's main tab.
        int branchIndex = 0;
        ServiceFeedViewServices services = {};
    };

    ServiceFeedView(
        Inputs inputs, std::unique_ptr<ServiceFeedBloc> bloc, QObject *parent = nullptr);
    ~ServiceFeedView() override;

    [[nodiscard]] ServiceFeedBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules.get(); }
    [[nodiscard]] QString service() const { return feedServiceName(m_inputs.service); }
    [[nodiscard]] QString kind() const;
    [[nodiscard]] QString sourceCode() const
    {
        return FeedServiceRoutes::of(m_inputs.service).code;
    }
    [[nodiscard]] bool alwaysViewAll() const;
    [[nodiscard]] bool isPlaylistNoticeShown() const { return m_noticeShown; }
    [[nodiscard]] bool noticeDontShowAgain() const { return m_noticeDontShowAgain; }
    [[nodiscard]] GenreFilterBloc *genreFilter() const;
    [[nodiscard]] bool isOrviaLoginNeeded() const;
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] bool isRefreshIndicatorShown() const { return m_refreshIndicatorShown; }

    // The first load, once: under the busy overlay when the tab is shown after the next frame
    // and has no rows in memory or its cache, else quiet.
    Q_INVOKABLE void start();
    // The page the view sits on (its key in its navigator), for the pages it opens.
    Q_INVOKABLE void setPageKey(int pageKey) { m_pageKey = pageKey; }
    // The service screen's tab control, when it has one.
    void setTabController(orvia::FeedTabController *controller);
    // Pull to refresh: answers once the rows are in.
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    // A tap on `item` (a ContentItem) of the row `module` (a ContentModule).
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item, const QVariant &module);
    Q_INVOKABLE void blocToViewAll(const QVariant &module);
    // The notice's "don't show again" row tapped: the choice flips.
    Q_INVOKABLE void blocToToggleNoticeChoice();
    // The playlist notice closed, by its button or beside it; the choice, when set, keeps it
    // away for good.
    Q_INVOKABLE void blocToCloseNotice();
    // The classics tab's login prompt: the maker-cloud sign-in.
    Q_INVOKABLE void blocToLogin();

    // The hooks of the two tab refreshes.
    QCoro::Task<> onTabRefreshNeeded(bool fromDeviceChanged, bool silent);
    QCoro::Task<> onFeedTabRefresh();
    // A tap already read from QML.
    QCoro::Task<> tap(ContentItem item, ContentModule row);
    void viewAll(const ContentModule &row);

Q_SIGNALS:
    void playlistNoticeChanged();
    void genreFilterChanged();
    void orviaMemberChanged();
    void shownChanged();
    void refreshIndicatorChanged();
    // The routes the view opens, for the tests and the screen's own bookkeeping.
    void navigated(const QString &route, const QVariant &extra);

private:
    Q_DISABLE_COPY_MOVE(ServiceFeedView)

    [[nodiscard]] NavigationContext context() const;
    void push(const QString &route, const QVariant &extra);
    QCoro::Task<> play(ContentItem item, std::optional<QueuePlayMode> mode);
    QCoro::Task<> fetchFromView(bool silent);
    QCoro::Task<> onFeedTabRefreshWith(bool silent);
    [[nodiscard]] QString genreIdsForFetch(bool pullToRefresh) const;
    void followAuth();
    void followOrviaMember();
    void followGenreFilter();
    [[nodiscard]] bool hasClassicsGate() const;
    [[nodiscard]] bool followsOrviaMember() const;
    void maybeScheduleNotice();

    Inputs m_inputs;
    std::unique_ptr<ServiceFeedBloc> m_bloc;
    std::unique_ptr<ContentModuleListModel> m_modules;
    std::unique_ptr<FeedTabRefresh> m_feedTabRefresh;
    std::unique_ptr<TabRefresh> m_tabRefresh;
    std::unique_ptr<ServiceFeedRowBindings> m_rows;
    std::vector<QMetaObject::Connection> m_connections;
    int m_pageKey = -1;
    bool m_started = false;
    bool m_shown = false;
    bool m_refreshIndicatorShown = false;
    // Answered when the first load under the busy overlay is over.
    std::optional<Completer<>> m_firstLoad;
    bool m_wasSignedIn = false;
    bool m_homeWasShown = false;
    bool m_noticeScheduled = false;
    bool m_noticeShown = false;
    bool m_noticeDontShowAgain = false;
    QString m_appleMusicToken;
    std::optional<QString> m_orviaId;
    // The Qobuz home and explore tabs' hold on the genre filter; null on every other tab.
    std::unique_ptr<QobuzTabGenreLink> m_genreLink;
};

} // namespace orvia
