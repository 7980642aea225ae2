#pragma once

#include "core/event_controller.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/features/home/bloc/rerovove_premium_home_banner_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/features/home/bloc/orvia_home_friend_requests.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")
Q_MOC_INCLUDE("orvia_one/shared/genre_filter/genre_filter_bloc.h")

namespace orvia {

class ContentModuleListModel;
class ContentNavigator;
class ContentSectionServices;
class FeedTabController;
class FeedTabRefresh;
class GenreFilterBloc;
class OrviaHomeFriendRequests;
class PlayCommands;
class TabRefresh;
class UrlRouter;
struct ContentSources;

// The home page's first tab: the member's cloud home feed under the home's media filter,
// headed by the classical-video service's banner and the received friend requests, with its
// skeleton until the first sections.
//
// - The first load waits for the filter's choices and uses the cache when it can (without the
//   busy indicator then, under it otherwise). A change of the filter's selection loads the
//   primary sections of the new media types; a pull loads everything again.
// - OrviaHomeRefreshRequestedEvent reloads (not while a streamer switch runs) and answers its
//   completer once the reload ended; HomeMyPlaylistRefreshRequestedEvent reloads the member's
//   playlists alone, only the newest answer applied.
// - A return to the tab (the home's tab bar settling on it, the shell's home branch selected
//   again or the keyboard's soft refresh while it is the home's current tab) with a loaded
//   feed asks for the recent sections only; a change of streamer is the state holder's own.
// - A window width across 900 switches the banner resolution ("PC" above, "MOBILE" otherwise)
//   and reloads.
// - Taps and view-all follow orviaHomeTapRoute and orviaHomeViewAllPath; a tap in a
//   recently-played section opens the album of its item when it has one, a video channel
//   opens once the channel check confirms it, and a played item plays among its section's
//   previewed items.
class OrviaHomeFeedView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root for each home page")

    Q_PROPERTY(orvia::OrviaHomeBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)
    Q_PROPERTY(orvia::GenreFilterBloc *genreFilter READ genreFilter CONSTANT)
    Q_PROPERTY(orvia::OrviaHomeFriendRequests *requests READ requests CONSTANT)
    // Null: no banner.
    Q_PROPERTY(orvia::RerovovePremiumHomeBannerController *banner READ banner CONSTANT)
    // The feed's skeleton: nothing requested yet, or loading with nothing to show.
    Q_PROPERTY(bool skeleton READ skeleton NOTIFY feedChanged)
    // The feed's load failed with nothing to show: the failure's words and a Retry
    // (blocToPullRefresh), never the empty words.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY feedChanged)
    // The titles drawn without the gap above them.
    Q_PROPERTY(QStringList gaplessTitles READ gaplessTitles CONSTANT)
    // The skeleton's seven placeholder sections in the shapes of the feed's first sections
    // (FeedModuleSkeleton's "sections").
    Q_PROPERTY(QVariantList skeletonSections READ skeletonSections CONSTANT)

public:
    struct Inputs
    {
        // Everything but the media types, which follow the filter. Its loads also give the
        // member's playlists alone (none: not reloaded on their own); its streamer runs the
        // first load under the busy indicator (null: it runs bare).
        OrviaHomeBloc::Inputs bloc;
        // Where the feed sits and where its taps lead; null: no return to the shell's home
        // branch followed, taps open from no page, every item passes and every channel shows.
        // Must outlive the view.
        OrviaHomeFeedNavigation *navigation = nullptr;
        // Keeps what the pointers above reach for as long as the view; may be empty.
        std::shared_ptr<void> supportOwner = {};
        // The home's filter; null: every media type.
        GenreFilterBloc *filter = nullptr;
        EventController *events = nullptr;
        UrlRouter *router = nullptr;
        const ContentNavigator *navigator = nullptr;
        const ContentSources *sources = nullptr;
        const PlayCommands *actions = nullptr;
        ContentSectionServices *sections = nullptr;
        std::unique_ptr<OrviaHomeFriendRequests> requests = {};
        std::unique_ptr<RerovovePremiumHomeBannerController> banner = {};
        // The home's tab bar; null: the tab counts as always current.
        FeedTabController *tabs = nullptr;
    };

    explicit OrviaHomeFeedView(Inputs inputs, QObject *parent = nullptr);
    // Closes the state holder.
    ~OrviaHomeFeedView() override;

    [[nodiscard]] OrviaHomeBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules; }
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_in.sections; }
    [[nodiscard]] GenreFilterBloc *genreFilter() const { return m_in.filter; }
    [[nodiscard]] OrviaHomeFriendRequests *requests() const { return m_in.requests.get(); }
    [[nodiscard]] RerovovePremiumHomeBannerController *banner() const { return m_in.banner.get(); }
    [[nodiscard]] bool skeleton() const { return m_bloc->isLoading(); }
    [[nodiscard]] bool hasFailed() const
    {
        return m_bloc->state().status == OrviaHomeStatus::error
            && m_bloc->state().modules.isEmpty();
    }
    [[nodiscard]] static QStringList gaplessTitles();
    [[nodiscard]] static QVariantList skeletonSections();
    // The media types of the filter's selection; empty: all.
    [[nodiscard]] QString filterMediaTypes() const;
    [[nodiscard]] bool initialFetchStarted() const { return m_initialFetchStarted; }

    // After the tab's first frame: the first load, under the busy indicator unless cached.
    Q_INVOKABLE void start();
    // The same with the window's width first, so the first load asks for (and reads the cache
    // of) the banner resolution the window has; with no width yet (a page not yet in its
    // window), the first width the page gets starts it.
    Q_INVOKABLE void start(qreal windowWidth);
    // The window's width: the banner resolution. A width of 0 or less (no window) is ignored.
    Q_INVOKABLE void setWindowWidth(qreal width);
    Q_INVOKABLE orvia::QmlCall blocToPullRefresh();
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item, const orvia::ContentModule &module);
    // The home's tab bar settled on this tab after another one.
    void onFeedTabRefresh();
    // The shell's home branch was selected (again, or by the keyboard's soft refresh), or the
    // streamer changed (`fromDeviceChanged`: nothing to do, the state holder reloads).
    void onTabRefreshNeeded(bool fromDeviceChanged);
    // The filter's selection was replaced or its choices arrived.
    void filterChanged();

    [[nodiscard]] QCoro::Task<> initialFetch(bool busy);
    [[nodiscard]] QCoro::Task<> reload();
    [[nodiscard]] QCoro::Task<> tap(ContentItem item, ContentModule module);
    void openViewAll(const ContentModule &module);

Q_SIGNALS:
    void feedChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaHomeFeedView)

    void softRefresh();
    QCoro::Task<> myPlaylistRefresh(int number);
    [[nodiscard]] bool switchRuns() const;
    // A tap's ways: a history month's list, a channel (once it is known to be there), or the
    // item played through its row.
    QCoro::Task<> openHistoryMonth(ContentItem item);
    QCoro::Task<> openChannel(QString channelId);
    QCoro::Task<> playFromRow(ContentItem item, ContentModule module);

    Inputs m_in;
    std::unique_ptr<OrviaHomeBloc> m_bloc;
    ContentModuleListModel *m_modules = nullptr;
    bool m_initialFetchStarted = false;
    bool m_startWaitsForWidth = false;
    std::optional<QString> m_lastBannerResolution;
    int m_myPlaylistNumber = 0;
    EventSubscription m_refreshSubscription;
    EventSubscription m_playlistSubscription;
    std::unique_ptr<FeedTabRefresh> m_feedTabRefresh;
    TabRefresh *m_tabRefresh = nullptr;
};

} // namespace orvia
