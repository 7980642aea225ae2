/*
 * Loads groups of playlists page by page for a chosen scope and sort order, and keeps their likes
 * up to date. Handlers copy the current state, change the copy and emit it; callers of fetch() and
 * loadMore() get their answer through the reply carried in the event. A new scope or sort goes
 * through restart(), which raises m_generation, so that a page requested before it is thrown away
 * when it arrives. Like changes from elsewhere in the app come in as events too and patch the
 * loaded groups in place.
 */
#include "orvia_one/features/home/bloc/user_pick_bloc.h"

#include "core/orvia_preferences.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString SortPreference = u"userPickSort"_s;

// Loads that the holder starts itself, after a scope or sort change, carry no reply, so there is
// nobody to answer. A default value tells a waiting caller that its request was refused or
// dropped.
void answerPick(const std::optional<UserPickReply> &reply, ResultValue<bool> value)
{
    if (reply)
        reply->safeComplete(std::move(value));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString userPickScopeKind(UserPickScope scope)
{
    return scope == UserPickScope::friend_ ? u"friend"_s : u"all"_s;
}

// The order matters: next() steps through it, and the first entry is the fallback of fromKey().
const QList<UserPickSort> &UserPickSort::all()
{
    static const QList<UserPickSort> sorts{
        {u"filter_recent"_s, u"PLAYLIST_RECENT"_s},
        {u"filter_id_ase"_s, u"MEMBER_NAME_ASC"_s},
        {u"filter_id_desc"_s, u"MEMBER_NAME_DESC"_s},
    };
    return sorts;
}

// An empty or unknown key, such as a preference that was never saved, gives the first sort,
// "filter_recent".
UserPickSort UserPickSort::fromKey(const QString &key)
{
    for (const UserPickSort &sort : all()) {
        if (sort.key == key)
            return sort;
    }
    return all().first();
}

UserPickSort UserPickSort::next() const
{
    const QList<UserPickSort> &sorts = all();
    const qsizetype at = sorts.indexOf(*this);
    // Wraps around: from the last of three sorts, (2 + 1) % 3 is 0. A sort that is not in the list
    // has index -1 and so also goes to the first.
    return sorts.at((at + 1) % sorts.size());
}

// No value means no item matched, which lets onPatchLike() skip a needless state change. The
// search does not stop at a match, since the same playlist can appear in several groups.
std::optional<QList<UserPickGroupItem>> patchUserPickLikes(
    const QList<UserPickGroupItem> &groups, const QString &playlistId, bool liked, int likeCount)
{
    QList<UserPickGroupItem> patched = groups;
    bool matched = false;
    // A negative count is stored as 0.
    const int count = qMax(0, likeCount);
    for (UserPickGroupItem &group : patched) {
        for (ContentItem &item : group.playlists) {
            if (!playlistLikeMatches(item, playlistId))
                continue;
            Json raw = item.raw;
            raw["thumbup"] = liked;
            // The count is written under both spellings, so a reader of either key sees the same
            // number.
            raw["thumbupCount"] = count;
            raw["thumbUpCount"] = count;
            item = item.copyWith({.raw = std::move(raw)});
            matched = true;
        }
    }
    if (!matched)
        return std::nullopt;
    return patched;
}

// The base class is built before m_inputs exists, so the saved sort has to be read from the
// constructor's argument.
UserPickBloc::UserPickBloc(Inputs inputs, QObject *parent)
    : Bloc(UserPickState{.sort = sortFromPrefs(inputs.preferences)}, parent), m_inputs(inputs)
{
    on(&UserPickBloc::onLoad);
    on(&UserPickBloc::onLoadMore);
    on(&UserPickBloc::onScopeChanged);
    on(&UserPickBloc::onSortCycled);
    on(&UserPickBloc::onPatchLike);
    // The event source can outlive this holder, so the callback checks that it still exists and is
    // open. It adds an event instead of changing the state directly, which leaves all changes to
    // the handlers.
    m_likes = m_inputs.events.subscribe<PlaylistLikeChangedEvent>(
        this, [self = QPointer(this)](const PlaylistLikeChangedEvent &event) {
            if (self && !self->isClosed())
                self->add(UserPickPatchLikeEvent{.playlistId = event.playlistId,
                    .liked = event.thumbup,
                    .likeCount = event.likeCount});
        });
}

UserPickBloc::~UserPickBloc() = default;

void UserPickBloc::close()
{
    // Cancelled before the base class closes, so no like change arrives at a closing holder.
    m_likes.cancel();
    Bloc::close();
}

UserPickSort UserPickBloc::sortFromPrefs(const OrviaPreferences &preferences)
{
    return UserPickSort::fromKey(preferences.getString(SortPreference).value_or(QString()));
}

QCoro::Task<ResultValue<bool>> UserPickBloc::fetch(bool reset)
{
    // The event carries the reply and the caller gets its future, which ends when onLoad()
    // answers.
    UserPickReply reply;
    add(UserPickLoadEvent{.reset = reset, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> UserPickBloc::loadMore()
{
    UserPickReply reply;
    add(UserPickLoadMoreEvent{.completer = reply});
    return reply.future();
}

// Only empties the list and invalidates running requests; the caller has to add the load event.
// With last set to true, onLoadMore() refuses to page until a first page has arrived.
void UserPickBloc::restart(UserPickState next, Emitter &emitter)
{
    ++m_generation;
    next.status = UserPickStatus::loading;
    next.groups.clear();
    next.page = 0;
    next.last = true;
    // A load-more of the list left behind is dropped: it must not hold the paging.
    next.loadingMore = false;
    emitter(std::move(next));
}

QCoro::Task<> UserPickBloc::onLoad(UserPickLoadEvent event, Emitter emitter)
{
    if (event.reset) {
        UserPickState next = state();
        next.status = UserPickStatus::loading;
        next.groups.clear();
        next.page = 0;
        next.last = true;
        emitter(std::move(next));
    }
    // Remembered before the wait and compared after it: if the scope or sort changed meanwhile,
    // the page belongs to the old choice and must not fill the new list.
    const int generation = m_generation;
    UserPickPage page;
    try {
        page = co_await m_inputs.picks.fetchUserPickPage(
            0, userPickScopeKind(state().scope), state().sort.key);
    } catch (const std::exception &error) {
        answerPick(event.completer, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
        co_return;
    }
    if (emitter.isDone() || generation != m_generation) {
        answerPick(event.completer, {});
        co_return;
    }
    UserPickState next = state();
    next.status = UserPickStatus::ready;
    next.groups = std::move(page.groups);
    next.page = page.page;
    next.last = page.last;
    emitter(std::move(next));
    answerPick(event.completer, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> UserPickBloc::onLoadMore(UserPickLoadMoreEvent event, Emitter emitter)
{
    const UserPickState &now = state();
    // Refuses while there is no further page, one is already on its way or the first page is not
    // ready, so a list end reported twice does not append a page twice.
    if (now.last || now.loadingMore || now.status != UserPickStatus::ready) {
        answerPick(event.completer, {});
        co_return;
    }
    const int generation = m_generation;
    // The page number, scope and sort are copied out before the emit below, because now refers to
    // the state that the emit replaces.
    const int wanted = now.page + 1;
    const QString kind = userPickScopeKind(now.scope);
    const QString sortKey = now.sort.key;
    UserPickState loading = now;
    loading.loadingMore = true;
    emitter(std::move(loading));
    UserPickPage page;
    try {
        page = co_await m_inputs.picks.fetchUserPickPage(wanted, kind, sortKey);
    } catch (const std::exception &error) {
        // The flag is cleared only for the list that set it. Groups and page stay as they were: if
        // page 3 fails after page 2, the next call asks for page 3 again.
        if (!emitter.isDone() && generation == m_generation) {
            UserPickState next = state();
            next.loadingMore = false;
            emitter(std::move(next));
        }
        answerPick(event.completer, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
        co_return;
    }
    if (emitter.isDone() || generation != m_generation) {
        answerPick(event.completer, {});
        co_return;
    }
    // The state is read afresh after the wait, so likes patched in the meantime survive and the
    // new groups are added behind them.
    UserPickState next = state();
    next.loadingMore = false;
    next.groups.append(page.groups);
    next.page = page.page;
    next.last = page.last;
    emitter(std::move(next));
    answerPick(event.completer, ResultValue<bool>::fromSuccess(true));
}

void UserPickBloc::onScopeChanged(UserPickScopeChangedEvent event, Emitter emitter)
{
    // Choosing the current scope again keeps the loaded list and its paging.
    if (event.scope == state().scope)
        return;
    UserPickState next = state();
    next.scope = event.scope;
    restart(std::move(next), emitter);
    add(UserPickLoadEvent{.reset = true});
}

QCoro::Task<> UserPickBloc::onSortCycled(UserPickSortCycledEvent, Emitter emitter)
{
    const UserPickSort next = state().sort.next();
    UserPickState changed = state();
    changed.sort = next;
    // The new sort shows and the old list empties at once; the load follows when the preference
    // has been written, unless the holder was closed during that wait.
    restart(std::move(changed), emitter);
    co_await m_inputs.preferences.setString(SortPreference, next.key);
    if (emitter.isDone())
        co_return;
    add(UserPickLoadEvent{.reset = true});
}

void UserPickBloc::onPatchLike(UserPickPatchLikeEvent event, Emitter emitter)
{
    std::optional<QList<UserPickGroupItem>> patched
        = patchUserPickLikes(state().groups, event.playlistId, event.liked, event.likeCount);
    if (!patched)
        return;
    UserPickState next = state();
    next.groups = std::move(*patched);
    emitter(std::move(next));
}

} // namespace orvia

#include "moc_user_pick_bloc.cpp"
