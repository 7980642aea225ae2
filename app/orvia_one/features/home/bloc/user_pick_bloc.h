#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "usecases/user_pick_use_cases.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

enum class UserPickStatus { initial, loading, ready };
// The list kind sent to the cloud: "all" or "friend".
enum class UserPickScope { all, friend_ };

[[nodiscard]] QString userPickScopeKind(UserPickScope scope);

// One of the three orders of the user picks, cycled in this order: "PLAYLIST_RECENT",
// "MEMBER_NAME_ASC", "MEMBER_NAME_DESC". `key` is the cloud's sort type and the saved value.
struct UserPickSort
{
    QString labelKey = {};
    QString key = {};

    [[nodiscard]] static const QList<UserPickSort> &all();
    // The entry whose key is exactly `key`, else the first.
    [[nodiscard]] static UserPickSort fromKey(const QString &key);
    // The entry after this one; the first after the last.
    [[nodiscard]] UserPickSort next() const;

    friend bool operator==(const UserPickSort &, const UserPickSort &) = default;
};

struct UserPickState
{
    UserPickStatus status = UserPickStatus::initial;
    UserPickScope scope = UserPickScope::all;
    UserPickSort sort = UserPickSort::fromKey(QString());
    QList<UserPickGroupItem> groups = {};
    int page = 0;
    bool last = true;
    bool loadingMore = false;

    [[nodiscard]] bool isInitialLoading() const
    {
        return status == UserPickStatus::loading && groups.isEmpty();
    }

    friend bool operator==(const UserPickState &, const UserPickState &) = default;
};

using UserPickReply = Completer<ResultValue<bool>>;

struct UserPickLoadEvent
{
    bool reset = false;
    std::optional<UserPickReply> completer = {};
};
struct UserPickLoadMoreEvent
{
    std::optional<UserPickReply> completer = {};
};
struct UserPickScopeChangedEvent
{
    UserPickScope scope = UserPickScope::all;
};
struct UserPickSortCycledEvent
{
};
struct UserPickPatchLikeEvent
{
    QString playlistId = {};
    bool liked = false;
    int likeCount = 0;
};

// `groups` with every playlist that matches `playlistId` (its id, raw "id" or raw "clientKey",
// trimmed) marked liked or not, with both like counts at `likeCount` (0 when negative).
// Nothing when no playlist matches.
[[nodiscard]] std::optional<QList<UserPickGroupItem>> patchUserPickLikes(
    const QList<UserPickGroupItem> &groups, const QString &playlistId, bool liked, int likeCount);

// The user-pick tab's state: the member groups of the chosen scope and sort, page by page.
// The sort is kept in "userPickSort". Like changes made anywhere in the app
// (PlaylistLikeChangedEvent) are mirrored into the shown playlists.
//
// A scope or sort change starts a new generation: an answer that an older one asked for is
// dropped, so the friends-only list never shows the all-members answer that was still on its
// way (and a load-more of the old list does not leave the paging stuck). The use case never
// fails: a failed page arrives as the empty last page.
class UserPickBloc : public ORVIA_BLOC(UserPickState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // All must outlive the holder.
        UserPickUseCases &picks;
        OrviaPreferences &preferences;
        EventController &events;
    };

    explicit UserPickBloc(Inputs inputs, QObject *parent = nullptr);
    ~UserPickBloc() override;

    void close() override;

    [[nodiscard]] static UserPickSort sortFromPrefs(const OrviaPreferences &preferences);

    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch(bool reset);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();

private:
    Q_DISABLE_COPY_MOVE(UserPickBloc)

    QCoro::Task<> onLoad(UserPickLoadEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(UserPickLoadMoreEvent event, Emitter emitter);
    void onScopeChanged(UserPickScopeChangedEvent event, Emitter emitter);
    QCoro::Task<> onSortCycled(UserPickSortCycledEvent event, Emitter emitter);
    void onPatchLike(UserPickPatchLikeEvent event, Emitter emitter);

    // The first, empty, loading state of a new list; raises the generation.
    void restart(UserPickState next, Emitter &emitter);

    Inputs m_inputs;
    int m_generation = 0;
    EventSubscription m_likes;
};

} // namespace orvia
