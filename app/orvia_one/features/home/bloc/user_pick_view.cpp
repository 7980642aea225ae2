/*
 * Turns the bloc's state into rows and flags for QML, and turns taps and pulls back into bloc
 * events or fetches. Each state change runs `follow`, which first updates the member rows and then
 * signals the flags. A row keeps its own card list across updates, matched by key, so a like
 * change reaches the cards without the row being replaced. Loads are either detached, or returned
 * to QML as a task when the caller has to see the end.
 */
#include "orvia_one/features/home/bloc/user_pick_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/home_page_reload.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/social/user_profile_opener.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The end of a reload, whatever it answered.
QCoro::Task<> refreshed(QCoro::Task<ResultValue<bool>> load)
{
    try {
        co_await std::move(load);
    } catch (const std::exception &) {
        // A reload that could not finish leaves the shown rows; the indicator ends all the same.
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

UserPickGroupListModel::UserPickGroupListModel(QObject *parent) : KeyedListModel(parent)
{ }

UserPickGroupListModel::~UserPickGroupListModel() = default;

QVariant UserPickGroupListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserPickGroupRow &row = rowAt(index.row());
    switch (role) {
    case MemberIdRole:
        return row.group.member.id;
    case NameRole:
        return displayMemberName(row.group.member.name);
    case ProfileImageRole:
        return row.group.member.profileImage;
    case PlaylistsRole:
        return QVariant::fromValue<QObject *>(m_cards.value(row.key));
    default:
        return {};
    }
}

QHash<int, QByteArray> UserPickGroupListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {MemberIdRole, "memberId"},
        {NameRole, "name"},
        {ProfileImageRole, "profileImage"},
        {PlaylistsRole, "playlists"},
    };
    return names;
}

// Rebuilds the rows while reusing the card list of each member that stays. A repeated member gets
// a numbered key: id 7 listed twice gives "7" and "7#1", so keys stay unique and each row has its
// own cards.
void UserPickGroupListModel::setGroups(const QList<UserPickGroupItem> &groups)
{
    QList<UserPickGroupRow> rows;
    QHash<qint64, int> seen;
    QHash<QString, ContentItemListModel *> cards;
    for (const UserPickGroupItem &group : groups) {
        const int occurrence = seen[group.member.id]++;
        QString key = QString::number(group.member.id);
        if (occurrence > 0)
            key += u'#' + QString::number(occurrence);
        // Taking the list out of `m_cards` means that whatever is left there after the loop
        // belongs to rows that are gone.
        ContentItemListModel *list = m_cards.take(key);
        if (!list)
            list = new ContentItemListModel(this);
        list->setItems(group.playlists);
        cards.insert(key, list);
        rows.append({.key = std::move(key), .group = group});
    }
    // The new map must be in place before the rows change, because `data` looks the cards up by
    // key as soon as a view asks for a new row.
    const QHash<QString, ContentItemListModel *> gone = std::exchange(m_cards, cards);
    setRows(rows);
    // Deleted only after the rows are updated, and through the event loop, since a delegate may
    // still hold the pointer at this moment.
    for (ContentItemListModel *list : gone)
        list->deleteLater();
}

// The member id is not compared, because rows with equal keys have equal ids.
QList<int> UserPickGroupListModel::changedRoles(
    const UserPickGroupRow &before, const UserPickGroupRow &after) const
{
    QList<int> roles;
    if (before.group.member.name != after.group.member.name)
        roles << NameRole;
    if (before.group.member.profileImage != after.group.member.profileImage)
        roles << ProfileImageRole;
    // The cards change inside their own list.
    return roles;
}

UserPickViewController::UserPickViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(inputs.bloc))
    , m_services(std::move(inputs.services))
    , m_groups(std::make_unique<UserPickGroupListModel>())
{
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &UserPickViewController::follow);
    // The connection reports later changes only, so the state the bloc already has is taken over
    // here.
    follow();
    if (m_services.events && m_services.currentBranch) {
        followHomeTabReselection(this, *m_services.events,
            {.currentBranch = m_services.currentBranch,
                .shown = [this] { return m_shown; },
                .loaded = [this] { return m_bloc->state().status == UserPickStatus::ready; },
                .reload = [this] { detach(m_bloc->fetch(false), u"userPick.refresh"_s); }});
    }
}

UserPickViewController::~UserPickViewController()
{
    // The destructor's body runs before the members are destroyed, so a state change sent while
    // closing still finds `m_groups` alive.
    m_bloc->close();
}

int UserPickViewController::scope() const
{
    return int(m_bloc->state().scope);
}

QString UserPickViewController::sortLabelKey() const
{
    return m_bloc->state().sort.labelKey;
}

bool UserPickViewController::showSkeleton() const
{
    const UserPickState &state = m_bloc->state();
    // `initial` is counted as well, so the tab shows the skeleton and not the empty notice before
    // its first fetch. A reload with rows on screen gives false and leaves them visible.
    return state.isInitialLoading() || state.status == UserPickStatus::initial;
}

bool UserPickViewController::showEmpty() const
{
    return !showSkeleton() && m_bloc->state().groups.isEmpty();
}

bool UserPickViewController::canLoadMore() const
{
    const UserPickState &state = m_bloc->state();
    // A fresh state has `last` true, so this stays false until a loaded page says that more
    // follow.
    return !state.last && !state.loadingMore && state.status == UserPickStatus::ready;
}

void UserPickViewController::follow()
{
    // Rows go first, so a handler of `stateChanged` that reads both the rows and the flags sees
    // one and the same state.
    m_groups->setGroups(m_bloc->state().groups);
    Q_EMIT stateChanged();
}

void UserPickViewController::shown()
{
    const bool first = !m_shown;
    // Set before the early return below, so the reselection callback knows the tab was shown even
    // when the list was already loaded. It is never reset.
    m_shown = true;
    const UserPickStatus status = m_bloc->state().status;
    if (status == UserPickStatus::ready)
        return;
    // The first sight of the tab starts from the skeleton; a later one retries quietly.
    detach(m_bloc->fetch(first), u"userPick.fetch"_s);
}

void UserPickViewController::blocToSelectScope(int scope)
{
    // QML passes a plain int; a value such as 2 matches no scope and is ignored before the cast.
    if (scope != int(UserPickScope::all) && scope != int(UserPickScope::friend_))
        return;
    m_bloc->add(UserPickScopeChangedEvent{.scope = UserPickScope(scope)});
}

void UserPickViewController::blocToCycleSort()
{
    m_bloc->add(UserPickSortCycledEvent{});
}

void UserPickViewController::blocToLoadMore()
{
    // Repeated scroll signals while a page is on its way ask for nothing more.
    if (canLoadMore())
        detach(m_bloc->loadMore(), u"userPick.more"_s);
}

QmlCall UserPickViewController::blocToRefresh()
{
    return refreshed(m_bloc->fetch(false));
}

void UserPickViewController::openProfile(qint64 memberId)
{
    if (m_services.profiles)
        m_services.profiles->pushUserProfile(memberId);
}

void UserPickViewController::openPlaylist(const ContentItemFace &face)
{
    // The context is asked for at the moment of the tap, not stored earlier; without a provider an
    // empty one is passed.
    if (m_services.openPlaylist)
        m_services.openPlaylist(
            m_services.context ? m_services.context() : NavigationContext{}, face.item);
}

} // namespace orvia

#include "moc_user_pick_view.cpp"
