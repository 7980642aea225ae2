#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/service_feed/bloc/service_feed_taps.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace orvia {

class HomeSectionRefreshBindings;
class MyCollectionRefreshBindings;
class ServiceFeedBloc;
class ServiceFeedSources;

// Keeps the member's own rows of a feed tab fresh in place, from the app's events: on a home
// tab (not Kugou's) the maker's cloud rows, the recent rows and the member's playlists; on a
// my tab the collection, after a favourite of the service changed (Tidal and Bugs also lay
// a synced favourite over the rows at once) or one of the member's Tidal playlists was
// edited. Without the sources' event controller nothing is followed. `sources` must outlive
// it; it ends with dispose(), or with the tab's state holder.
class ServiceFeedRowBindings
{
public:
    ServiceFeedRowBindings(FeedService service, ServiceFeedBloc &bloc, ServiceFeedSources *sources);
    ~ServiceFeedRowBindings();

    // The home tab's recent rows loaded again, where it follows them.
    void refreshRecent();
    void dispose();

private:
    Q_DISABLE_COPY_MOVE(ServiceFeedRowBindings)

    void bindHomeRows(EventController &events);
    void bindCollectionRows(EventController &events);

    const FeedService m_service;
    const QPointer<ServiceFeedBloc> m_bloc;
    ServiceFeedSources *const m_sources;
    std::unique_ptr<HomeSectionRefreshBindings> m_homeBindings;
    std::unique_ptr<MyCollectionRefreshBindings> m_collectionBindings;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
