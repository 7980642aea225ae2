#pragma once

#include "core/event_controller.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

Q_MOC_INCLUDE("orvia_one/shared/feed/orvia_home_bloc.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class BlocBase;
class Clock;
class ContentModuleListModel;
class ContentNavigator;
class ContentSectionServices;
class HomeFeedCacheStore;
class MyCollectionRefreshBindings;
class FeedCache;
class OrviaHomeBloc;
class UrlRouter;
class PlayCommands;
struct ContentSources;

// The my tab of the music tabs: the signed-in member's playlists and favourite tracks, albums
// and artists on the maker's cloud, or, signed out, the sign-in prompt. Signing in makes the
// rows' holder anew, which shows the rows cached for the tab ("music_my") before it loads;
// signing out drops it.
//
// - A request for the member's playlists, or a change of a favourite of the library ("MUSIC"),
//   reloads the rows while they are shown, and lays them over the shown ones by title.
// - A media-tab reload, forced or while nothing is loaded, fetches the rows again.
// - A view-all lists the row's own list, or its items; an album, playlist, mix or artist opens
//   its detail page; any other item plays through its source's content actions, once its
//   service's sign-in allows it.
class MusicMyTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the music tabs")

    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY contentChanged)
    // The member as the tab's sign-in gate (OrviaAuthGate) follows it.
    Q_PROPERTY(orvia::OrviaAuthIdentity *identity READ identity CONSTANT)
    // Null while signed out.
    Q_PROPERTY(orvia::OrviaHomeBloc *bloc READ bloc NOTIFY contentChanged)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    struct Inputs
    {
        // The rows (MusicMyRows::modules, whatever media types the holder names) and,
        // as the member's playlists alone, the same rows for a refresh after a change of the
        // member's collection (MusicMyRows::myCollectionModules); may not be null.
        OrviaHomeSectionLoads *loads = nullptr;
        // Whether a member is signed in, asked again on each state of `authChanges` (the app's
        // AuthBloc), and the member's id: another member makes the rows' holder anew. Null:
        // nobody signs in.
        OrviaHomeFeedAccount *account = nullptr;
        BlocBase *authChanges = nullptr;
        // The streamer the rows are cached for; null: none.
        OrviaHomeFeedStreamer *streamer = nullptr;
        // The page a tap opens from and the sign-in guard of a streaming-service item before
        // it plays; null: no page, and every item passes.
        OrviaHomeFeedNavigation *navigation = nullptr;
        EventController *events = nullptr;
        // The feed cache of the program; null: nothing cached.
        HomeFeedCacheStore *cacheStore = nullptr;
        Clock *clock = nullptr;
        // Where the sign-in page and the view-all lists open.
        UrlRouter *router = nullptr;
        const ContentNavigator *navigator = nullptr;
        // What plays an item of another source; null: such items do nothing.
        const ContentSources *sources = nullptr;
        const PlayCommands *actions = nullptr;
        ContentSectionServices *sections = nullptr;
    };

    // Every pointer must outlive the tab and the rows' holder, which goes a turn of the event
    // loop after it.
    explicit MusicMyTab(Inputs inputs, QObject *parent = nullptr);
    ~MusicMyTab() override;

    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] OrviaHomeBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] OrviaAuthIdentity *identity() const { return m_identity; }
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules; }
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_inputs.sections; }

    void blocToSignIn();
    Q_INVOKABLE QCoro::QmlTask blocToFetch();
    // `module`: a section's module; `item`: a tapped item.
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);
    Q_INVOKABLE QCoro::QmlTask blocToTap(const QVariant &item);
    void openViewAll(const ContentModule &module);
    [[nodiscard]] QCoro::Task<> tap(ContentItem item);

    void onMediaTabRefresh(bool force);

Q_SIGNALS:
    void contentChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicMyTab)

    void followSignIn();
    void start();
    void stop();

    Inputs m_inputs;
    // Shared with the holder, whose cache reads may outlast this object.
    std::shared_ptr<FeedCache> m_cache;
    std::unique_ptr<OrviaHomeBloc> m_bloc;
    std::unique_ptr<MyCollectionRefreshBindings> m_bindings;
    ContentModuleListModel *m_modules = nullptr;
    OrviaAuthIdentity *m_identity = nullptr;
};

} // namespace orvia
