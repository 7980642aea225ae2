/*
 * Turns a service name and a tab kind into a feed view. The name is resolved to an enum value, the
 * sources make a bloc for that tab, and both go into a new view along with the service's shell
 * branch. An unknown name, absent sources or a missing bloc ends in null before a view is
 * allocated.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_views.h"

#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/shared/content/sections/content_section_services.h"

namespace orvia {

ServiceFeedViews::ServiceFeedViews(
    ServiceFeedViewServices services, ContentSectionServices *sectionServices, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_sectionServices(sectionServices)
{ }

ServiceFeedViews::~ServiceFeedViews() = default;

int ServiceFeedViews::branchIndexOf(FeedService service)
{
    // Without a default label, a compiler that warns about unhandled enumerators points here when
    // a service is added; until it has a case it gets branch 0.
    switch (service) {
    case FeedService::tidal:
        return 3;
    case FeedService::qobuz:
        return 4;
    case FeedService::appleMusic:
        return 6;
    case FeedService::bugs:
        return 5;
    case FeedService::kugou:
        return 12;
    }
    return 0;
}

ServiceFeedView *ServiceFeedViews::create(
    const QString &service, int kind, int tabIndex, QObject *owner)
{
    const std::optional<FeedService> feed = feedServiceFromName(service);
    if (!feed || !m_services.sources)
        return nullptr;
    // The sources are asked by name, while the view gets the enum value.
    std::unique_ptr<ServiceFeedBloc> bloc = m_services.sources->makeBloc(service, kind);
    if (!bloc)
        return nullptr;
    // A view without an owner would belong to the JavaScript engine, which may drop it.
    return new ServiceFeedView(ServiceFeedView::Inputs{.service = *feed,
                                   .kind = kind,
                                   .tabIndex = tabIndex,
                                   .branchIndex = branchIndexOf(*feed),
                                   .services = m_services},
        std::move(bloc), owner ? owner : this);
}

} // namespace orvia

#include "moc_service_feed_views.cpp"
