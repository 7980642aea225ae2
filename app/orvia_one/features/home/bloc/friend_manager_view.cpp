/*
 * Translates between QML and a FriendManagerBloc: calls become events, and each state change
 * refills the MemberListModel through follow before stateChanged reaches the bindings. Most
 * properties are computed from the bloc's current state, so little is stored here. Actions take a
 * longer path through runAction, which may ask for confirmation, awaits the bloc and then shows a
 * toast.
 */
#include "orvia_one/features/home/bloc/friend_manager_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/home_page_reload.h"
#include "orvia_one/features/home/bloc/home_rules.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The bloc must not be null, as it is used at once. The events, branch, dialog, toast and profile
// services are checked before use and may be missing.
FriendManagerViewController::FriendManagerViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(inputs.bloc))
    , m_services(std::move(inputs.services))
    , m_members(std::make_unique<MemberListModel>())
{
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &FriendManagerViewController::follow);
    // The connection reports only later changes, so the model is filled once by hand from the
    // initial state.
    follow();
    if (m_services.events) {
        // The load event leaves showLoading false, so the present rows stay in view while the new
        // page is fetched.
        m_changes = m_services.events->subscribe<FriendListChangedEvent>(this,
            [this](const FriendListChangedEvent &) { m_bloc->add(FriendManagerLoadEvent{}); });
        if (m_services.currentBranch) {
            m_refresh = followHomeTabReselection(this, *m_services.events,
                {.currentBranch = m_services.currentBranch,
                    .shown = [this] { return m_shown; },
                    .loaded
                    = [this] { return m_bloc->state().status == FriendManagerStatus::loaded; },
                    .reload = [this] { m_bloc->add(FriendManagerLoadEvent{}); }});
        }
    }
}

FriendManagerViewController::~FriendManagerViewController()
{
    // The subscription's callback adds to m_bloc, so it is cancelled before the bloc is closed.
    m_changes.cancel();
    m_bloc->close();
}

int FriendManagerViewController::mode() const
{
    return int(m_bloc->state().mode);
}

bool FriendManagerViewController::hasNewReceived() const
{
    return m_bloc->state().hasNewReceived;
}

bool FriendManagerViewController::searchShown() const
{
    return m_bloc->state().mode == FriendTabMode::recommend;
}

bool FriendManagerViewController::showProgress() const
{
    // A search shows progress whenever it is loading; the tab list does so only while it has no
    // rows, so a reload over existing rows shows none.
    const FriendManagerState &state = m_bloc->state();
    return state.searching() ? state.searchStatus == FriendManagerStatus::loading
                             : state.isInitialLoading();
}

bool FriendManagerViewController::showEmpty() const
{
    // Also true after a first load that failed, as the status is then error and the model has no
    // rows.
    return !showProgress() && m_members->count() == 0;
}

bool FriendManagerViewController::canLoadMore() const
{
    // After a failed page the status is error, so this stays false until a load of that list
    // succeeds.
    const FriendManagerState &state = m_bloc->state();
    // Not before the first page is in: the end of an empty list is no reason for a next page.
    return state.searching()
        ? state.searchStatus == FriendManagerStatus::loaded && !state.searchHasReachedMax
            && !state.searchLoadingMore
        : state.status == FriendManagerStatus::loaded && !state.hasReachedMax && !state.loadingMore;
}

void FriendManagerViewController::follow()
{
    const FriendManagerState &state = m_bloc->state();
    // The model is filled before the signal because showEmpty reads its count; the other way
    // round, bindings would see the old count.
    m_members->setMembers(state.searchActive ? state.searchItems : state.items, state.mode);
    Q_EMIT stateChanged();
}

void FriendManagerViewController::shown()
{
    m_shown = true;
    // Showing a loaded view again sends no request. In the loading or error status it asks again.
    if (m_bloc->state().status == FriendManagerStatus::loaded)
        return;
    m_bloc->add(FriendManagerLoadEvent{.showLoading = true});
}

void FriendManagerViewController::blocToSelectMode(int mode)
{
    // The number comes from QML, and a cast would accept values that name no tab. 0 to 3 pass; -1
    // and 4 are ignored.
    if (mode < int(FriendTabMode::friendsList) || mode > int(FriendTabMode::recommend))
        return;
    m_bloc->add(FriendManagerSelectModeEvent{.mode = FriendTabMode(mode)});
}

void FriendManagerViewController::blocToSubmitSearch(const QString &text)
{
    // The bloc would take a blank query as leaving the search, so it is stopped here and the
    // current results stay.
    if (text.trimmed().isEmpty())
        return;
    m_bloc->add(FriendManagerSearchSubmitEvent{.query = text});
}

void FriendManagerViewController::searchEdited(const QString &text)
{
    // Not trimmed, unlike the submit: a field holding one space keeps the search as it is.
    if (text.isEmpty())
        m_bloc->add(FriendManagerClearSearchEvent{});
}

void FriendManagerViewController::blocToLoadMore()
{
    // QML may call this at any time, so the same condition as the property is checked again before
    // a request is made.
    if (!canLoadMore())
        return;
    if (m_bloc->state().searching())
        detach(m_bloc->loadMoreSearch(), u"friends.searchMore"_s);
    else
        detach(m_bloc->loadMore(), u"friends.more"_s);
}

QmlCall FriendManagerViewController::blocToRefresh()
{
    const FriendManagerState &state = m_bloc->state();
    // Submitting the same query again raises the search generation, so an answer still under way
    // from before the refresh is dropped.
    if (state.searching() && !state.searchQuery.trimmed().isEmpty())
        m_bloc->add(FriendManagerSearchSubmitEvent{.query = state.searchQuery});
    else
        m_bloc->add(FriendManagerLoadEvent{});
    return bloc_detail::doneTask();
}

void FriendManagerViewController::blocToAct(qint64 memberId, int action)
{
    if (action < int(FriendAction::request) || action > int(FriendAction::remove))
        return;
    detach(runAction(QPointer(this), FriendAction(action), memberId), u"friends.action"_s);
}

// Static, with a QPointer, because the controller can go away while the dialog or the request is
// pending. self is therefore checked again after each await before it is used.
QCoro::Task<> FriendManagerViewController::runAction(
    QPointer<FriendManagerViewController> self, FriendAction action, qint64 memberId)
{
    if (!self)
        co_return;
    const Member member = self->m_members->memberWithId(memberId);
    const FriendTabMode mode = self->m_bloc->state().mode;
    std::optional<FriendRowButton> asked;
    for (const FriendRowButton &button : friendRowButtons(mode, member.friendStatus)) {
        // Only a row button with a confirmation title leads to a question; an action without such
        // a button goes straight to the bloc.
        if (button.action == action && !button.confirmTitleKey.isEmpty())
            asked = button;
    }
    if (asked) {
        DialogService *dialogs = self->m_services.dialogs;
        // An action that needs a confirmation is not carried out when there is no dialog service
        // to ask with.
        if (!dialogs)
            co_return;
        OrviaDialogOptions options{.title = qtTrId(qPrintable(asked->confirmTitleKey)),
            .message = qtTrId(qPrintable(asked->confirmMessageKey)),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")};
        const std::optional<bool> confirmed = co_await dialogs->showOrviaDialog(std::move(options));
        // Comparing the optional with true treats a dialog closed without an answer like a
        // refusal.
        if (!self || confirmed != true)
            co_return;
    }
    bool accepted = false;
    try {
        accepted = co_await self->m_bloc->act(action, memberId);
    } catch (const std::exception &) {
        // The holder went with the screen before it answered: nothing to show.
    }
    // act answers after the bloc's reloads, so the toast appears once the lists have been
    // refreshed.
    if (accepted && self && self->m_services.toasts)
        self->m_services.toasts->showKey(friendActionToastKey(action));
}

void FriendManagerViewController::openProfile(qint64 memberId)
{
    if (m_services.profiles)
        m_services.profiles->pushUserProfile(memberId);
}

} // namespace orvia

#include "moc_friend_manager_view.cpp"
