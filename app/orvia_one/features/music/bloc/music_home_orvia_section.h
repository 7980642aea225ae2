#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

Q_MOC_INCLUDE("orvia_one/shared/feed/orvia_home_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class BlocBase;
class Clock;
class ConnectionBloc;
class ContentModuleListModel;
class ContentNavigator;
class ContentSectionServices;
class HomeFeedCacheStore;
class FeedCache;
class OrviaHomeBloc;
class UrlRouter;
class PlayCommands;
struct ContentSources;

// The music home's rows of the member's cloud (recent albums and tracks, the listening history,
// the member's playlists), between the counts and the library rows. It shows the rows cached
// for the home ("music_home_orvia") first and keeps what is shown through its quiet reloads;
// signed out, or after a failed first load, it shows nothing.
//
// - OrviaHomeRefreshRequestedEvent reloads every row and answers the event's completer, except
//   while a streamer switch runs (then the event is left to others).
// - HomeMyPlaylistRefreshRequestedEvent reloads the member's playlists alone; only the newest
//   such reload is applied.
// - RecentModulesFetchedEvent reloads the recent rows (the state holder follows it itself).
// - A change to another streamer's control address reloads every row afresh under the busy
//   indicator; a new address of the same streamer changes nothing.
class MusicHomeOrviaSection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(orvia::OrviaHomeBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)
    // The recent rows' title keys, which sit without a gap above them.
    Q_PROPERTY(QStringList recentTitleKeys READ recentTitleKeys CONSTANT)

public:
    // Each pointer must outlive the section; any may be null but `loads` and `events`.
    struct Inputs
    {
        // The cloud home's module sets for the music home, its recent rows and the member's
        // playlists (the cloud home source); each gives nothing without a signed-in member.
        OrviaHomeSectionLoads *loads = nullptr;
        // Whether a member is signed in, asked again on each state of `authChanges` (the app's
        // AuthBloc): a sign-in or sign-out loads the rows again. Either null: the rows do not
        // follow the account (without `account` every load counts as signed in).
        OrviaHomeFeedAccount *account = nullptr;
        BlocBase *authChanges = nullptr;
        // The streamer the rows are loaded on, whether a switch runs, and the busy indicator
        // of a reload after another streamer; null: none known, DeviceSwitchQuietGate::isRaised,
        // and the reload runs bare.
        OrviaHomeFeedStreamer *streamer = nullptr;
        // The page a tap opens from and the sign-in guard of a streaming-service item; null:
        // no page, and every item passes.
        OrviaHomeFeedNavigation *navigation = nullptr;
        EventController *events = nullptr;
        HomeFeedCacheStore *cacheStore = nullptr;
        Clock *clock = nullptr;
        ConnectionBloc *connection = nullptr;
        UrlRouter *router = nullptr;
        const ContentNavigator *navigator = nullptr;
        // Its cloud home source plays tapped tracks and videos.
        const ContentSources *sources = nullptr;
        const PlayCommands *actions = nullptr;
        ContentSectionServices *sections = nullptr;
    };

    explicit MusicHomeOrviaSection(Inputs inputs, QObject *parent = nullptr);
    ~MusicHomeOrviaSection() override;

    [[nodiscard]] OrviaHomeBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules; }
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_inputs.sections; }
    [[nodiscard]] static QStringList recentTitleKeys();
    // The room above a row: none above a recent row, so it follows the counts closely.
    Q_INVOKABLE static int gapAbove(const QString &titleKey);

    // Every row again, keeping what is shown unless `deviceChanged`; `done` is completed once
    // the reload ended, also when it failed (the failure is passed on).
    QCoro::Task<> silentFullRefresh(
        bool deviceChanged = false, std::optional<Completer<>> done = {});
    void silentMyPlaylistRefresh();

    // `module`: a section's module; `item`: a tapped item.
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item);
    void openViewAll(const ContentModule &module);
    [[nodiscard]] QCoro::Task<> tap(ContentItem item);

private:
    Q_DISABLE_COPY_MOVE(MusicHomeOrviaSection)

    void connectionChanged();
    void followSignIn();
    QCoro::Task<> myPlaylistRefresh(int generation);
    [[nodiscard]] bool switchRuns() const;

    Inputs m_inputs;
    // Shared with the holder, whose cache reads may outlast this object.
    std::shared_ptr<FeedCache> m_cache;
    std::unique_ptr<OrviaHomeBloc> m_bloc;
    ContentModuleListModel *m_modules = nullptr;
    int m_playlistGeneration = 0;
    bool m_sameDevice = false;
    std::optional<DeviceConnection> m_connection;
    bool m_signedIn = false;
    EventSubscription m_playlistSubscription;
    EventSubscription m_refreshSubscription;
};

} // namespace orvia
