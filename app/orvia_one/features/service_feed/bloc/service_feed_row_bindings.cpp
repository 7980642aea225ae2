/*
 * Connects app events to one feed tab's state holder so that single rows change without a new
 * fetch of the tab. The constructor picks the wiring from the holder's profile: home rows,
 * collection rows or nothing. Loaders come from the sources object, and what they load goes back
 * through patchOrviaModules, which merges or replaces by title. Synced favourites and playlist
 * edits go to the holder directly.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_row_bindings.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/home_section_refresh_bindings.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Whether a favourite notice of `mediaType` concerns the service's my tab.
bool favoriteConcerns(FeedService service, const QString &mediaType)
{
    // Compared in upper case, so "tidal_video" counts for Tidal. Bugs and Kugou match by prefix,
    // which takes in longer types that start with the service's name.
    const QString type = mediaType.toUpper();
    switch (service) {
    case FeedService::tidal:
        return type == u"TIDAL"_s || type == u"TIDAL_VIDEO"_s;
    case FeedService::qobuz:
        return type == u"QOBUZ"_s;
    case FeedService::bugs:
        return type.startsWith(u"BUGS"_s);
    case FeedService::kugou:
        return type.startsWith(u"KUGOU"_s);
    case FeedService::appleMusic:
        return false;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceFeedRowBindings::ServiceFeedRowBindings(
    FeedService service, ServiceFeedBloc &bloc, ServiceFeedSources *sources)
    : m_service(service), m_bloc(&bloc), m_sources(sources)
{
    EventController *events = sources ? sources->inputs().events : nullptr;
    if (!events)
        return;
    // A tab that is neither home nor my gets no bindings; both pointers then stay null, which
    // dispose() and refreshRecent() check for.
    if (bloc.profile().home && service != FeedService::kugou)
        bindHomeRows(*events);
    if (bloc.profile().my)
        bindCollectionRows(*events);
}

ServiceFeedRowBindings::~ServiceFeedRowBindings()
{
    dispose();
}

void ServiceFeedRowBindings::dispose()
{
    // The bindings are disposed but not reset, so an explicit dispose() followed by the destructor
    // disposes them twice; their dispose() has to bear a second call.
    m_subscriptions.clear();
    if (m_homeBindings)
        m_homeBindings->dispose();
    if (m_collectionBindings)
        m_collectionBindings->dispose();
}

void ServiceFeedRowBindings::refreshRecent()
{
    if (m_homeBindings)
        m_homeBindings->refreshRecent();
}

void ServiceFeedRowBindings::bindHomeRows(EventController &events)
{
    // The lambdas hold a QPointer copy rather than this object, so a load that ends after the tab
    // has closed finds null in apply and drops its rows.
    const QPointer<ServiceFeedBloc> bloc = m_bloc;
    m_subscriptions.push_back(events.subscribe<OrviaHomeRefreshRequestedEvent>(
        bloc, [bloc](const OrviaHomeRefreshRequestedEvent &) { bloc->refreshOrviaSections(); }));
    const QString name = feedServiceName(m_service);
    m_homeBindings = std::make_unique<HomeSectionRefreshBindings>(
        HomeSectionRefreshBindings::Inputs{.events = events,
            .loadMyPlaylists = m_sources->myPlaylistLoader(name),
            .loadRecent = m_sources->recentLoader(name),
            .apply = [bloc](const QList<ContentModule> &rows) {
                if (bloc)
                    bloc->patchOrviaModules(rows);
            }});
    m_homeBindings->attach();
}

void ServiceFeedRowBindings::bindCollectionRows(EventController &events)
{
    const QPointer<ServiceFeedBloc> bloc = m_bloc;
    ServiceFeedSources *sources = m_sources;
    const FeedService feed = m_service;
    const bool patches = feed == FeedService::tidal || feed == FeedService::bugs;
    const QString name = feedServiceName(feed);
    // Rows are laid only over a loaded tab: mayRun answers false while the first load runs or once
    // the holder is gone. Apple Music does not listen to favourites, in line with
    // favoriteConcerns, which answers false for it.
    MyCollectionRefreshBindings::Inputs in{.events = events,
        .load = sources->myCollectionLoader(name),
        .apply =
            [bloc](const QList<ContentModule> &rows) {
                if (bloc)
                    bloc->patchOrviaModules(rows);
            },
        .mediaTypeFilter = [feed](const QString &type) { return favoriteConcerns(feed, type); },
        .mayRun = [bloc] { return bloc && bloc->isLoaded(); },
        .onSyncedFavorite = {},
        .beforeRun = {},
        .listenToFavorites = feed != FeedService::appleMusic};
    if (patches) {
        // The favourite shows at once from the event itself, without waiting for the collection
        // load.
        in.onSyncedFavorite = [bloc](const ContentFavoriteChangedEvent &event) {
            if (bloc)
                bloc->applyLocalFavorite(event);
        };
        // Drops the prefetched my rows before the collection is loaded, so that a later fetch does
        // not show the state from before the change.
        in.beforeRun = [sources, name] { sources->invalidateMy(name); };
    }
    m_collectionBindings = std::make_unique<MyCollectionRefreshBindings>(std::move(in));
    m_collectionBindings->attach();
    // Playlist edits are followed for Tidal only; the holder's handler lays the edit over the rows
    // shown.
    if (feed == FeedService::tidal) {
        m_subscriptions.push_back(events.subscribe<PlaylistEditedEvent>(bloc,
            [bloc](const PlaylistEditedEvent &event) { bloc->applyEditedMyPlaylist(event); }));
    }
}

} // namespace orvia
