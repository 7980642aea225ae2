/*
 * Connects a genre page's state holder to its drawn sections and turns taps into navigation or
 * queueing. The constructor starts the load, and each state change copies the modules into the
 * sections model. Taps and view-all links from QML pass through the blocTo methods to tap() and
 * openViewAll(), which share push() for opening pages.
 */
#include "orvia_one/features/content_list/bloc/genre_detail_screen_host.h"

#include "core/detach.h"
#include "orvia_one/features/content_list/bloc/content_all_sections.h"
#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"
#include "orvia_one/features/content_list/bloc/genre_detail_bloc.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

GenreDetailScreenHost::GenreDetailScreenHost(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    m_bloc = new GenreDetailBloc(m_inputs.load, m_inputs.basePath, this);
    m_sections = new ContentAllSectionsModel(m_inputs.viewAllListsItems, this);
    // Connected before the first fetch, so no state that fetch emits can bypass the sections
    // model.
    connect(m_bloc, &BlocBase::stateChanged, this,
        [this] { m_sections->setModules(m_bloc->state().modules); });
    QCoro::Task<ResultValue<bool>> first = m_bloc->fetch();
    detach(std::move(first), u"genreDetail.fetch"_s);
}

GenreDetailScreenHost::~GenreDetailScreenHost()
{
    // Runs before QObject deletes the children, so the bloc is closed while it and the sections
    // model still exist.
    m_bloc->close();
}

QString GenreDetailScreenHost::title() const
{
    // An empty title is returned as it is, never looked up as a translation id.
    if (m_inputs.titleIsText || m_inputs.title.isEmpty())
        return m_inputs.title;
    return qtTrId(m_inputs.title.toUtf8().constData());
}

void GenreDetailScreenHost::push(const QString &route, QVariant extra) const
{
    // The context is asked for at each push, so the mounted check reflects the page as it is now.
    // Without a context function the push does nothing.
    const NavigationContext context = m_inputs.context ? m_inputs.context() : NavigationContext{};
    if (context.router && context.isMounted())
        detach(context.router->push(route, std::move(extra)), u"genreDetail.open"_s);
}

QCoro::Task<> GenreDetailScreenHost::tap(ContentItem item)
{
    // The order of the cases decides: a category ends here even without a navigator, so it is
    // never queued as if it were a track.
    if (item.kind == ContentItemKind::category) {
        if (m_inputs.navigator)
            m_inputs.navigator->openCategory(
                m_inputs.context ? m_inputs.context() : NavigationContext{}, item);
        co_return;
    }
    if (contentItemOpensAsPage(item.kind)) {
        push(m_inputs.detailRoute, QVariant::fromValue(item));
        co_return;
    }
    if (!m_inputs.provider || !m_inputs.actions)
        co_return;
    const PlayCommands &commands = *m_inputs.actions;
    // The play-type mode is read at the tap, so a changed setting applies to the next tap without
    // rebuilding the page.
    QCoro::Task<PlayOutcome> queueing
        = commands.enqueue(*m_inputs.provider, std::move(item), commands.tapQueueMode());
    co_await std::move(queueing);
}

void GenreDetailScreenHost::openViewAll(const ContentModule &module)
{
    // This case comes before the viewAll check because these sections need no list of their own:
    // the items already held become the whole list.
    if (m_inputs.viewAllListsItems) {
        // Exactly the section's items, in its order, with nothing more to load.
        const ContentAllSource source{ContentAllStatic{.items = module.items}};
        push(m_inputs.viewAllRoute,
            viewAllRouteExtra(QVariant::fromValue(source), contentAllSectionTitle(module)));
        return;
    }
    // Only a section with its own list offers the link.
    if (!module.viewAll)
        return;
    const ContentAllSource source{ContentAllViewAll{.viewAll = *module.viewAll}};
    push(m_inputs.viewAllRoute,
        viewAllRouteExtra(QVariant::fromValue(source), contentAllSectionTitle(module)));
}

QCoro::QmlTask GenreDetailScreenHost::blocToTap(const QVariant &item)
{
    // A value that holds no content item gives an already finished task, so QML can wait on the
    // result either way.
    std::optional<ContentItem> tapped = contentAllItemOf(item);
    if (!tapped)
        return finishedTask();
    return quietly(tap(std::move(*tapped)));
}

void GenreDetailScreenHost::blocToOpenViewAll(const ContentModule &module)
{
    openViewAll(module);
}

} // namespace orvia

#include "moc_genre_detail_screen_host.cpp"
