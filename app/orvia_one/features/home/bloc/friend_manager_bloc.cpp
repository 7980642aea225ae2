/*
 * Turns the events of the friends manager into use-case requests and emits the answers that still
 * apply as new states. The tab list and the member search run along parallel paths, loadTabPage
 * and loadSearchPage, which both wait on guardedPage and combine rows with merge. Two counters,
 * m_listGeneration and m_searchGeneration, tell whether an answer still belongs to what was asked
 * last. loadMore, loadMoreSearch and act wrap an event around a reply, so that a caller can await
 * its handler. After an await the state is read afresh, since other events may have emitted
 * meanwhile.
 */
#include "orvia_one/features/home/bloc/friend_manager_bloc.h"

#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "usecases/friend_use_cases.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A page of the use case; what it throws (the unauthorised error) is logged and is no page.
QCoro::Task<std::optional<FriendsPageData>> guardedPage(
    QCoro::Task<std::optional<FriendsPageData>> request, QString what)
{
    std::optional<FriendsPageData> page;
    try {
        // A QCoro task rethrows its exception at the co_await, so the await has to stand inside
        // the try.
        page = co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(what, Logging::describe(error));
    } catch (...) {
        logSocialFailure(what, QString());
    }
    co_return page;
}

// Whatever is thrown leaves accepted at false, so onAction sees a failed request and a refused one
// alike.
QCoro::Task<bool> guardedAction(QCoro::Task<bool> request)
{
    bool accepted = false;
    try {
        accepted = co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(u"a friend action"_s, Logging::describe(error));
    } catch (...) {
        logSocialFailure(u"a friend action"_s, QString());
    }
    co_return accepted;
}

QCoro::Task<bool> perform(FriendUseCases &friends, FriendAction action, qint64 memberId)
{
    switch (action) {
    case FriendAction::request:
        return friends.sendRequest(memberId);
    case FriendAction::approve:
        return friends.approve(memberId);
    case FriendAction::deny:
        return friends.deny(memberId);
    case FriendAction::cancel:
        return friends.cancelRequest(memberId);
    // Leaves the switch for the return below it, which gives the function a result on every path
    // without a default case.
    case FriendAction::remove:
        break;
    }
    return friends.deleteFriend(memberId);
}

struct Merged
{
    QList<Member> items;
    bool hasReachedMax = false;
};

// The list after a page: the page's members for a first page, else the shown ones followed by
// the page's members not shown yet. A page that adds no one ends the paging.
Merged merge(const QList<Member> &shown, const FriendsPageData &page, bool first)
{
    Merged merged;
    if (first) {
        merged.items = page.members;
    } else {
        merged.items = shown;
        // The set also takes the ids added from this page, so a repeat within the page is skipped
        // too. Shown 1, 2, 3 and a page of 3, 4, 4 give 1, 2, 3, 4.
        QSet<qint64> known;
        for (const Member &member : shown)
            known.insert(member.id);
        for (const Member &member : page.members) {
            if (!known.contains(member.id)) {
                known.insert(member.id);
                merged.items.append(member);
            }
        }
    }
    // The size check covers a further page made up of repeats: shown 1, 2, 3 and a page of 2, 3
    // stay at three rows, so the paging ends even without the last flag. It is left out for a
    // first page, which replaces the shown rows and may well be shorter.
    merged.hasReachedMax
        = page.last || page.members.isEmpty() || (!first && merged.items.size() <= shown.size());
    return merged;
}

// The completer is optional: a load-more event added without one has nobody waiting and is passed
// over.
void answerPage(const std::optional<FriendPageReply> &reply, ResultValue<bool> value)
{
    if (reply)
        reply->safeComplete(std::move(value));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString friendListKind(FriendTabMode mode)
{
    switch (mode) {
    case FriendTabMode::friendsList:
        return u"friendsList"_s;
    case FriendTabMode::receive:
        return u"receive"_s;
    case FriendTabMode::request:
        return u"request"_s;
    case FriendTabMode::recommend:
        break;
    }
    return u"recommend"_s;
}

FriendManagerBloc::FriendManagerBloc(Inputs inputs, QObject *parent)
    : Bloc(FriendManagerState{}, parent), m_inputs(inputs)
{
    on(&FriendManagerBloc::onLoad);
    on(&FriendManagerBloc::onSelectMode);
    on(&FriendManagerBloc::onLoadMore);
    on(&FriendManagerBloc::onSearchSubmit);
    on(&FriendManagerBloc::onSearchLoadMore);
    on(&FriendManagerBloc::onClearSearch);
    on(&FriendManagerBloc::onAction);
}

FriendManagerBloc::~FriendManagerBloc() = default;

QCoro::Task<ResultValue<bool>> FriendManagerBloc::loadMore()
{
    // The event carries the reply to onLoadMore, which answers it on its early return as well as
    // after the page, so the awaiting caller is released either way.
    FriendPageReply reply;
    add(FriendManagerLoadMoreEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> FriendManagerBloc::loadMoreSearch()
{
    FriendPageReply reply;
    add(FriendManagerSearchLoadMoreEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<bool> FriendManagerBloc::act(FriendAction action, qint64 memberId)
{
    Completer<bool> reply;
    add(FriendManagerActionEvent{.action = action, .memberId = memberId, .completer = reply});
    return reply.future();
}

QCoro::Task<> FriendManagerBloc::loadTabPage(int page, bool more, Emitter emitter)
{
    const bool first = !more;
    // A first page starts a new generation, which also drops a load-more still under way.
    const int generation = first ? ++m_listGeneration : m_listGeneration;
    if (!first) {
        FriendManagerState next = state();
        next.loadingMore = true;
        emitter(std::move(next));
    }
    // The mode is read when the request is made, so a caller that changes the tab must emit the
    // new mode first.
    const QString kind = friendListKind(state().mode);
    const std::optional<FriendsPageData> answer
        = co_await guardedPage(m_inputs.friends.fetchFriends(kind, page), u"the friend list"_s);
    // Example: a load-more starts under generation 4 and a tab switch raises it to 5; the late
    // page finds 4 != 5 and is dropped. The newer first page clears loadingMore when it lands.
    if (emitter.isDone() || generation != m_listGeneration)
        co_return;
    // Copied after the await, not before: an older copy would undo what other handlers, such as
    // the badge or the search, emitted in the meantime.
    FriendManagerState next = state();
    next.loadingMore = false;
    if (!answer) {
        // The rows and the page number stay as they were. Only a failed further page also sets
        // hasReachedMax; a successful first page sets it anew through merge.
        next.status = FriendManagerStatus::error;
        if (!first)
            next.hasReachedMax = true;
        emitter(std::move(next));
        co_return;
    }
    Merged merged = merge(next.items, *answer, first);
    next.status = FriendManagerStatus::loaded;
    next.items = std::move(merged.items);
    next.hasReachedMax = merged.hasReachedMax;
    // Moves on only after a success: page 0 leaves 1 here, which onLoadMore then asks for.
    next.page = page + 1;
    emitter(std::move(next));
}

QCoro::Task<> FriendManagerBloc::loadSearchPage(int page, bool more, Emitter emitter)
{
    const bool first = !more;
    // Unlike loadTabPage, a first page does not raise the counter here. onSearchSubmit and
    // onSelectMode raise it, while the reload after an action runs under the current number.
    const int generation = m_searchGeneration;
    if (!first) {
        FriendManagerState next = state();
        next.searchLoadingMore = true;
        emitter(std::move(next));
    }
    const std::optional<FriendsPageData> answer = co_await guardedPage(
        m_inputs.friends.searchFriends(state().searchQuery, page), u"the member search"_s);
    if (emitter.isDone() || generation != m_searchGeneration)
        co_return;
    FriendManagerState next = state();
    next.searchLoadingMore = false;
    if (!answer) {
        next.searchStatus = FriendManagerStatus::error;
        if (!first)
            next.searchHasReachedMax = true;
        emitter(std::move(next));
        co_return;
    }
    Merged merged = merge(next.searchItems, *answer, first);
    next.searchStatus = FriendManagerStatus::loaded;
    next.searchItems = std::move(merged.items);
    next.searchHasReachedMax = merged.hasReachedMax;
    next.searchPage = page + 1;
    emitter(std::move(next));
}

QCoro::Task<> FriendManagerBloc::refreshBadge(Emitter emitter)
{
    // Asks for the first page of received requests whatever tab is selected, and uses its
    // totalCount rather than its rows. Without an answer the badge keeps its last value.
    const std::optional<FriendsPageData> answer = co_await guardedPage(
        m_inputs.friends.fetchFriends(friendListKind(FriendTabMode::receive), 0),
        u"the received requests"_s);
    if (emitter.isDone() || !answer)
        co_return;
    FriendManagerState next = state();
    next.hasNewReceived = answer->totalCount > 0;
    emitter(std::move(next));
}

QCoro::Task<> FriendManagerBloc::onLoad(FriendManagerLoadEvent event, Emitter emitter)
{
    if (event.showLoading) {
        FriendManagerState next = state();
        next.status = FriendManagerStatus::loading;
        emitter(std::move(next));
    }
    // The badge comes first, so the tab request starts only after the badge request has ended,
    // with or without an answer.
    co_await refreshBadge(emitter);
    if (emitter.isDone())
        co_return;
    co_await loadTabPage(0, false, emitter);
}

QCoro::Task<> FriendManagerBloc::onSelectMode(FriendManagerSelectModeEvent event, Emitter emitter)
{
    if (event.mode == state().mode)
        co_return;
    FriendManagerState next = state();
    next.mode = event.mode;
    next.status = FriendManagerStatus::loading;
    // With the rows gone and the status at loading, isInitialLoading holds and the old tab's
    // members are not shown under the new mode.
    next.items.clear();
    next.page = 0;
    next.hasReachedMax = false;
    next.searchActive = false;
    next.searchQuery.clear();
    next.searchItems.clear();
    next.searchPage = 0;
    next.searchHasReachedMax = false;
    emitter(std::move(next));
    // The search of the tab left behind is no longer shown: its answers are dropped.
    ++m_searchGeneration;
    co_await loadTabPage(0, false, emitter);
}

QCoro::Task<> FriendManagerBloc::onLoadMore(FriendManagerLoadMoreEvent event, Emitter emitter)
{
    const FriendManagerState &now = state();
    // A page already under way, a finished list or an active search leaves nothing to load here;
    // the reply then gets an empty result instead of a success.
    if (now.loadingMore || now.hasReachedMax || now.searchActive) {
        answerPage(event.completer, {});
        co_return;
    }
    co_await loadTabPage(now.page, true, emitter);
    answerPage(event.completer, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> FriendManagerBloc::onSearchSubmit(
    FriendManagerSearchSubmitEvent event, Emitter emitter)
{
    const QString query = event.query.trimmed();
    // Raised before anything else, even for a blank query, so that answers to the previous search
    // no longer match.
    ++m_searchGeneration;
    FriendManagerState next = state();
    next.searchQuery = query;
    next.searchActive = !query.isEmpty();
    next.searchItems.clear();
    next.searchPage = 0;
    next.searchHasReachedMax = false;
    // A blank query leaves the search: the cleared state is emitted and no request is sent.
    if (query.isEmpty()) {
        emitter(std::move(next));
        co_return;
    }
    next.searchStatus = FriendManagerStatus::loading;
    // Has to precede loadSearchPage, which takes the query from state().
    emitter(std::move(next));
    co_await loadSearchPage(0, false, emitter);
}

QCoro::Task<> FriendManagerBloc::onSearchLoadMore(
    FriendManagerSearchLoadMoreEvent event, Emitter emitter)
{
    const FriendManagerState &now = state();
    if (!now.searchActive || now.searchLoadingMore || now.searchHasReachedMax) {
        answerPage(event.completer, {});
        co_return;
    }
    co_await loadSearchPage(now.searchPage, true, emitter);
    answerPage(event.completer, ResultValue<bool>::fromSuccess(true));
}

void FriendManagerBloc::onClearSearch(FriendManagerClearSearchEvent, Emitter emitter)
{
    FriendManagerState next = state();
    next.searchActive = false;
    next.searchQuery.clear();
    next.searchItems.clear();
    next.searchPage = 0;
    next.searchHasReachedMax = false;
    emitter(std::move(next));
}

QCoro::Task<> FriendManagerBloc::onAction(FriendManagerActionEvent event, Emitter emitter)
{
    const bool accepted
        = co_await guardedAction(perform(m_inputs.friends, event.action, event.memberId));
    if (accepted && !emitter.isDone()) {
        // The order matters to listeners: this bloc's own lists and badge are brought up to date
        // before the event is published. The emitter is checked again before each step, as it may
        // be done after any await.
        co_await loadTabPage(0, false, emitter);
        if (!emitter.isDone() && state().searchActive)
            co_await loadSearchPage(0, false, emitter);
        if (!emitter.isDone())
            co_await refreshBadge(emitter);
        if (!emitter.isDone())
            m_inputs.events.publish(FriendListChangedEvent{});
    }
    // Answered last, so act resolves only after the reloads. It carries the cloud's verdict even
    // if the emitter was done and the reloads were skipped.
    if (event.completer)
        event.completer->safeComplete(accepted);
}

} // namespace orvia

#include "moc_friend_manager_bloc.cpp"
