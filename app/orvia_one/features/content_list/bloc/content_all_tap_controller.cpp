/*
 * Turns taps, play-all and section links into navigation or playback. A rule first picks the route
 * of a tap; the classic detail, detail and single-play routes then wait for the login guard, and
 * single play ends either in the list's bloc or in the play commands. Play-all loads the rest of
 * the list if needed, narrows it to what the screen shows and sends it as one queue. The work runs
 * in coroutines that may outlast the controller, so a QPointer to it is checked after a wait
 * before its members are used again.
 */
#include "orvia_one/features/content_list/bloc/content_all_tap_controller.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Takes its arguments by value so that the coroutine owns them while it is suspended. A bloc that
// is already gone gives an empty list.
QCoro::Task<QList<ContentItem>> remainingOf(QPointer<ContentAllBloc> bloc, PlayProgress progress)
{
    if (!bloc)
        co_return QList<ContentItem>();
    QCoro::Task<ContentItemList> loading = bloc->loadRemaining(std::move(progress));
    const ContentItemList all = co_await std::move(loading);
    co_return all.toList();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Cards hand over a face and other callers a plain item. The types must match exactly, and
// anything else, an invalid variant included, gives no item.
std::optional<ContentItem> contentAllItemOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<ContentItemFace>())
        return value.value<ContentItemFace>().item;
    if (value.metaType() == QMetaType::fromType<ContentItem>())
        return value.value<ContentItem>();
    return std::nullopt;
}

ContentAllTapController::ContentAllTapController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    // Without a check from the caller, progress counts as shown for as long as this controller
    // lives. The QPointer makes the answer false, not a dangling read, once it is gone.
    if (!m_inputs.services.progress.isShown)
        m_inputs.services.progress.isShown = [self = QPointer(this)] { return bool(self); };
}

ContentAllTapController::~ContentAllTapController() = default;

NavigationContext ContentAllTapController::navigationContext() const
{
    return m_inputs.context ? m_inputs.context() : NavigationContext{};
}

void ContentAllTapController::push(const QString &route, QVariant extra) const
{
    // The context is asked for anew at each push, since the page may have been unmounted
    // meanwhile; the push is then dropped. The push is detached, so callers do not wait for the
    // opened page to close.
    const NavigationContext context = navigationContext();
    if (context.router && context.isMounted())
        detach(context.router->push(route, std::move(extra)), u"contentList.open"_s);
}

void ContentAllTapController::pushViewAll(
    const ContentAllSource &source, const QString &title) const
{
    push(m_inputs.provider.viewAllRoute(), viewAllRouteExtra(QVariant::fromValue(source), title));
}

QCoro::Task<bool> ContentAllTapController::guardItemOrProvider(ContentItem item)
{
    // Without a guard every item is allowed.
    if (!m_inputs.services.guard)
        co_return true;
    QCoro::Task<bool> checking = m_inputs.services.guard->guardServiceItemOrProvider(
        QPointer<QObject>(this), std::move(item), m_inputs.provider.id());
    co_return co_await std::move(checking);
}

QCoro::Task<> ContentAllTapController::tap(ContentItem item)
{
    using Action = ContentAllTapRoute::Action;
    QPointer self(this);
    // Decided before any wait, from the item and the list's provider, and not worked out again
    // after the guard has answered.
    const ContentAllTapRoute route
        = contentAllTapRoute(item, m_inputs.provider.id(), m_inputs.provider.detailRoute());
    const ContentNavigator *navigator = m_inputs.services.navigator;
    switch (route.action) {
    case Action::openViewAll:
        pushViewAll(ContentAllSource{ContentAllViewAll{.viewAll = route.viewAll}}, item.title);
        co_return;
    case Action::openCategory:
        if (navigator)
            navigator->openCategory(navigationContext(), item);
        co_return;
    // These routes and the two above return without asking the guard here; only the three below
    // break out of the switch to reach it.
    case Action::openZiruzIruzPage:
    case Action::openOrviaDetail:
        if (navigator) {
            QCoro::Task<> opening
                = navigator->navigateToDetail(navigationContext(), item, route.source);
            co_await std::move(opening);
        }
        co_return;
    case Action::openClassicDetail:
    case Action::openDetail:
    case Action::playSingle:
        break;
    }
    // The guard gets a copy, because the item is still needed afterwards to open or play it.
    QCoro::Task<bool> checking = guardItemOrProvider(item);
    const bool allowed = co_await std::move(checking);
    if (!allowed || !self)
        co_return;
    if (route.action == Action::openClassicDetail) {
        push(m_inputs.provider.detailRoute(), QVariant::fromValue(item));
    } else if (route.action == Action::openDetail) {
        if (navigator) {
            QCoro::Task<> opening
                = navigator->navigateToDetail(navigationContext(), item, route.source);
            co_await std::move(opening);
        }
    } else {
        // playSingle asks its own guards, so it does not rely on having been reached through a
        // tap.
        QCoro::Task<> playing = playSingle(std::move(item));
        co_await std::move(playing);
    }
}

QCoro::Task<> ContentAllTapController::playSingle(ContentItem item)
{
    using Way = ContentAllSinglePlay::Way;
    QPointer self(this);
    // The item's own service is asked before the broader check of item or provider; a refusal from
    // either ends the play.
    if (ServiceLoginGuard *guard = m_inputs.services.guard) {
        QCoro::Task<bool> checking = guard->guardServiceItemAction(QPointer<QObject>(this), item);
        const bool allowed = co_await std::move(checking);
        if (!allowed || !self)
            co_return;
    }
    QCoro::Task<bool> checking = guardItemOrProvider(item);
    const bool allowed = co_await std::move(checking);
    if (!allowed || !self)
        co_return;
    // Missing sources become an empty set, so the rule below can still choose a way.
    const ContentSources sources
        = m_inputs.services.sources ? *m_inputs.services.sources : ContentSources{};
    const PlayCommands *actions = m_inputs.services.actions;
    // Read after the guards have answered, and only once: the rule's index and the siblings passed
    // on below must refer to the same list.
    const ContentItemList items = m_inputs.bloc.state().items;
    const ContentAllSinglePlay way
        = contentAllSinglePlay(item, m_inputs.provider.id(), items, sources);
    if (way.way == Way::native) {
        // Native play goes through the bloc and works without play commands, which is why their
        // null check comes only after this branch. They only supply the queue mode here, with a
        // fixed fallback.
        const QueuePlayMode mode = actions ? actions->tapQueueMode() : resolvedTapQueueMode(15);
        QCoro::Task<> playing = playNative(std::move(item), mode);
        co_await std::move(playing);
        co_return;
    }
    if (!actions)
        co_return;
    // Playing with siblings keeps the list's own provider. Otherwise the provider is looked up
    // from the source the rule chose, and if none is found nothing plays.
    std::optional<ContentProvider> provider = m_inputs.provider;
    TappedItemPlace place;
    if (way.way == Way::withSiblings) {
        place.siblings = items.toList();
        place.index = way.index;
    } else {
        provider = contentProviderForSource(sources, way.source);
    }
    if (!provider)
        co_return;
    QCoro::Task<bool> playing = playTapped(*provider, actions, std::move(item), std::move(place));
    co_await std::move(playing);
}

QCoro::Task<> ContentAllTapController::playNative(ContentItem item, QueuePlayMode mode)
{
    QPointer self(this);
    QCoro::Task<bool> checking = guardItemOrProvider(item);
    const bool allowed = co_await std::move(checking);
    if (!allowed || !self)
        co_return;
    QCoro::Task<ResultValue<bool>> playing = m_inputs.bloc.play(std::move(item), mode);
    co_await std::move(playing);
}

// services must not be null, as it is dereferenced at once; both callers return early when there
// are no play commands. The other arguments are taken by value so they last through the wait.
QCoro::Task<bool> ContentAllTapController::playTapped(
    ContentProvider provider, const PlayCommands *services, ContentItem item, TappedItemPlace place)
{
    QCoro::Task<bool> playing
        = sentOf(playTappedItem(*services, std::move(provider), std::move(item), std::move(place)));
    const bool sent = co_await std::move(playing);
    co_return sent;
}

QCoro::Task<> ContentAllTapController::playAllWithProgress(bool shuffle)
{
    QPointer self(this);
    // A copy, so the services can still be read after a wait without going through this object.
    const Services services = m_inputs.services;
    if (!services.actions)
        co_return;
    const ContentAllState state = m_inputs.bloc.state();
    const ContentAllSource source = m_inputs.bloc.source();
    const int loaded = int(state.items.size());
    // A missing or zero total falls back to the loaded count: 50 loaded of 120 gives 120, while 50
    // loaded with no total gives 50.
    const int total = state.total.value_or(0) >= 1 ? *state.total : loaded;
    // Search text and disc are read before loading starts, so the queue matches what was on screen
    // when play-all was pressed, even if the user changes them meanwhile.
    const QString query = state.query.trimmed();
    const QString disc
        = m_inputs.view ? m_inputs.view->selectedDisc() : ContentAllAllDiscs.toString();
    // The home provider is used only if the source plays through home and a home source is
    // present; in every other case the list's provider plays.
    const ContentProvider provider
        = contentAllPlaysThroughHome(source) && services.sources && services.sources->orviaHome
        ? orviaHomeContentProvider(*services.sources->orviaHome)
        : m_inputs.provider;
    try {
        ContentItemList list = state.items;
        // Sources that queue only what is loaded skip the loading and its progress, and go on with
        // the items of the state read above.
        if (!contentAllQueuesLoadedOnly(source)) {
            // Holds the bloc weakly, since the loader may run after the bloc is gone; remainingOf
            // then returns an empty list.
            std::function<QCoro::Task<QList<ContentItem>>(PlayProgress)> loader
                = [bloc = QPointer(&m_inputs.bloc)](
                      PlayProgress progress) { return remainingOf(bloc, std::move(progress)); };
            QCoro::Task<QList<ContentItem>> loading
                = runPlayAll(std::move(loader), services.progress, loaded, total);
            list = co_await std::move(loading);
        }
        // Leaving the screen during the loading cancels the play, although all the values needed
        // are local by now.
        if (!self)
            co_return;
        // What the screen shows of the whole list: its kind, its disc, its search text.
        const QList<ContentItem> shown = contentAllVisibleItems(list, source, disc, query).toList();
        // Captures no this, so the play does not depend on the controller once it has begun.
        // playListThrough takes its arguments by value and so does not depend on the captures
        // either.
        std::function<QCoro::Task<bool>()> play
            = [provider, actions = services.actions, shown, shuffle] {
                  return playListThrough(provider, actions, shown, shuffle);
              };
        QCoro::Task<std::optional<bool>> busy = services.actions->runPlayBusy(std::move(play));
        co_await std::move(busy);
    } catch (const std::exception &) {
        // Loading the rest, the dialog, the CD notice or the play: nothing is shown.
    }
}

QCoro::Task<bool> ContentAllTapController::playListThrough(
    ContentProvider provider, const PlayCommands *services, QList<ContentItem> items, bool shuffle)
{
    // A search that matches none of the items ends here, and no empty queue is sent.
    if (items.isEmpty())
        co_return false;
    // Inside the queue play opened for it, which asked the CD gate.
    QCoro::Task<bool> playing = sentOf(services->playAll(
        std::move(provider), std::move(items), std::nullopt, shuffle, PlayStep::Held));
    const bool sent = co_await std::move(playing);
    co_return sent;
}

// Plays one item by itself, without siblings and without the rule that playSingle follows; only
// the guard for the item's own service is asked.
QCoro::Task<> ContentAllTapController::playItem(ContentItem item)
{
    QPointer self(this);
    const Services services = m_inputs.services;
    if (services.guard) {
        QCoro::Task<bool> checking
            = services.guard->guardServiceItemAction(QPointer<QObject>(this), item);
        const bool allowed = co_await std::move(checking);
        if (!allowed || !self)
            co_return;
    }
    if (!services.actions)
        co_return;
    const QString source = memberText(item.raw, "source");
    std::optional<ContentProvider> provider
        = services.sources ? contentProviderForSource(*services.sources, source) : std::nullopt;
    // Ids are compared without regard to case. If the item's source names the list's own service,
    // or no provider is found for it, the list's provider is used, so the item still plays.
    if (!provider || provider->id().toUpper() == m_inputs.provider.id().toUpper())
        provider = m_inputs.provider;
    QCoro::Task<bool> playing
        = playTapped(*provider, services.actions, std::move(item), TappedItemPlace{});
    co_await std::move(playing);
}

void ContentAllTapController::openSectionViewAll(const ContentModule &module)
{
    pushViewAll(contentAllSectionSource(module), contentAllSectionTitle(module));
}

void ContentAllTapController::openHistoryMonth(const ContentItem &item)
{
    // The month is built from the item together with this list's source, not from the item alone.
    pushViewAll(ContentAllSource{contentAllHistoryMonth(item, m_inputs.bloc.source())}, item.title);
}

QCoro::QmlTask ContentAllTapController::blocToTap(const QVariant &item)
{
    std::optional<ContentItem> tapped = contentAllItemOf(item);
    // A value that holds no item gives a task that is already finished, so QML can treat the
    // result the same way in both cases.
    if (!tapped)
        return finishedTask();
    return quietly(tap(std::move(*tapped)));
}

QCoro::QmlTask ContentAllTapController::blocToPlayAll(bool shuffle)
{
    return quietly(playAllWithProgress(shuffle));
}

void ContentAllTapController::blocToOpenSectionViewAll(const ContentModule &module)
{
    openSectionViewAll(module);
}

void ContentAllTapController::blocToOpenHistoryMonth(const QVariant &item)
{
    if (const std::optional<ContentItem> month = contentAllItemOf(item))
        openHistoryMonth(*month);
}

} // namespace orvia

#include "moc_content_all_tap_controller.cpp"
