/*
 * Turns bus events into background reloads of a home feed's sections and of an own-collection
 * screen. Nothing listens until attach() is called, and dispose() ends the subscriptions without
 * stopping a load that already runs. A handler starts a coroutine and lets it go through detach()
 * under a fixed name; the coroutine awaits its loader, checks that its object still exists and
 * hands a non-empty list to `apply`. Home reloads also count their requests per section, so a
 * playlist reload cannot make a recent one stale.
 */
#include "orvia_one/app_state/events/home_section_refresh_bindings.h"

#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

HomeSectionRefreshBindings::HomeSectionRefreshBindings(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

HomeSectionRefreshBindings::~HomeSectionRefreshBindings() = default;

void HomeSectionRefreshBindings::attach()
{
    m_playlistSubscription = m_inputs.events.subscribe<HomeMyPlaylistRefreshRequestedEvent>(
        this, [this](const HomeMyPlaylistRefreshRequestedEvent &) {
            detach(reload(m_inputs.loadMyPlaylists, &HomeSectionRefreshBindings::m_playlistRequest),
                u"homeSections.myPlaylists"_s);
        });
    m_recentSubscription = m_inputs.events.subscribe<RecentModulesFetchedEvent>(
        this, [this](const RecentModulesFetchedEvent &) { refreshRecent(); });
}

void HomeSectionRefreshBindings::refreshRecent()
{
    detach(reload(m_inputs.loadRecent, &HomeSectionRefreshBindings::m_recentRequest),
        u"homeSections.recent"_s);
}

void HomeSectionRefreshBindings::dispose()
{
    m_playlistSubscription.cancel();
    m_recentSubscription.cancel();
}

QCoro::Task<> HomeSectionRefreshBindings::reload(
    const Loader &loader, int HomeSectionRefreshBindings::*number)
{
    // Leaves before the count goes up, so a request without a loader does not invalidate a load
    // under way.
    if (!loader)
        co_return;
    // The number is taken at the start, not at the answer: if request 1 answers after request 2
    // began, 1 != 2 and its list is dropped, even when request 2 later fails or comes back empty.
    const int mine = ++(this->*number);
    QPointer<HomeSectionRefreshBindings> self(this);
    QList<ContentModule> modules;
    try {
        QCoro::Task<QList<ContentModule>> loading = loader();
        modules = co_await std::move(loading);
    } catch (...) {
        co_return; // the screen keeps what it shows
    }
    // `self` must be tested first, because the counter and m_inputs belong to an object that may
    // have been destroyed during the await.
    if (!self || self->*number != mine || modules.isEmpty() || !m_inputs.apply)
        co_return;
    m_inputs.apply(modules);
}

MyCollectionRefreshBindings::MyCollectionRefreshBindings(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

MyCollectionRefreshBindings::~MyCollectionRefreshBindings() = default;

void MyCollectionRefreshBindings::attach()
{
    m_playlistSubscription = m_inputs.events.subscribe<HomeMyPlaylistRefreshRequestedEvent>(
        this, [this](const HomeMyPlaylistRefreshRequestedEvent &) {
            detach(reload(), u"myCollection.reload"_s);
        });
    if (m_inputs.listenToFavorites) {
        m_favoriteSubscription = m_inputs.events.subscribe<ContentFavoriteChangedEvent>(
            this, [this](const ContentFavoriteChangedEvent &event) { favoriteChanged(event); });
    }
}

void MyCollectionRefreshBindings::dispose()
{
    m_playlistSubscription.cancel();
    m_favoriteSubscription.cancel();
}

void MyCollectionRefreshBindings::favoriteChanged(const ContentFavoriteChangedEvent &event)
{
    // A favourite of another media type stops here, so it triggers neither the synced action nor a
    // reload.
    if (m_inputs.mediaTypeFilter && !m_inputs.mediaTypeFilter(event.mediaType))
        return;
    if (event.platformSynced && m_inputs.onSyncedFavorite)
        m_inputs.onSyncedFavorite(event);
    detach(reload(), u"myCollection.reload"_s);
}

QCoro::Task<> MyCollectionRefreshBindings::reload()
{
    // Permission is asked once, before loading; an answer that arrives later is applied without
    // asking again.
    if (!m_inputs.load || (m_inputs.mayRun && !m_inputs.mayRun()))
        co_return;
    // Runs only for a reload that really starts, and also for one that then fails or brings
    // nothing.
    if (m_inputs.beforeRun)
        m_inputs.beforeRun();
    QPointer<MyCollectionRefreshBindings> self(this);
    QList<ContentModule> modules;
    try {
        QCoro::Task<QList<ContentModule>> loading = m_inputs.load();
        modules = co_await std::move(loading);
    } catch (...) {
        co_return; // the screen keeps what it shows
    }
    if (!self || modules.isEmpty() || !m_inputs.apply)
        co_return;
    m_inputs.apply(modules);
}

} // namespace orvia

#include "moc_home_section_refresh_bindings.cpp"
