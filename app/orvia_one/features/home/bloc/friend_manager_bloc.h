#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/member.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class EventController;
class FriendUseCases;

// The tabs of the friends manager, in their order.
enum class FriendTabMode { friendsList, receive, request, recommend };

// The cloud's name of the tab's list: "friendsList", "receive", "request", "recommend".
[[nodiscard]] QString friendListKind(FriendTabMode mode);

enum class FriendManagerStatus { loading, loaded, error };

struct FriendManagerState
{
    FriendTabMode mode = FriendTabMode::friendsList;
    FriendManagerStatus status = FriendManagerStatus::loading;
    QList<Member> items = {};
    bool loadingMore = false;
    bool hasReachedMax = false;
    // The next page to ask for; pages count from 0.
    int page = 0;
    // At least one received request exists: the receive tab's badge.
    bool hasNewReceived = false;
    QString searchQuery = {};
    bool searchActive = false;
    FriendManagerStatus searchStatus = FriendManagerStatus::loaded;
    QList<Member> searchItems = {};
    bool searchLoadingMore = false;
    bool searchHasReachedMax = false;
    int searchPage = 0;

    [[nodiscard]] bool isInitialLoading() const
    {
        return status == FriendManagerStatus::loading && items.isEmpty();
    }
    // The search list stands in for the tab list.
    [[nodiscard]] bool searching() const
    {
        return mode == FriendTabMode::recommend && searchActive;
    }

    friend bool operator==(const FriendManagerState &, const FriendManagerState &) = default;
};

// A reply that holds true when a page was loaded, nothing when there was nothing to load.
using FriendPageReply = Completer<ResultValue<bool>>;

struct FriendManagerLoadEvent
{
    bool showLoading = false;
};
struct FriendManagerSelectModeEvent
{
    FriendTabMode mode = FriendTabMode::friendsList;
};
struct FriendManagerLoadMoreEvent
{
    std::optional<FriendPageReply> completer = {};
};
struct FriendManagerSearchSubmitEvent
{
    QString query = {};
};
struct FriendManagerSearchLoadMoreEvent
{
    std::optional<FriendPageReply> completer = {};
};
struct FriendManagerClearSearchEvent
{
};

enum class FriendAction { request, approve, deny, cancel, remove };

// One of the five friend actions on member `memberId`; the reply says whether the cloud took it.
struct FriendManagerActionEvent
{
    FriendAction action = FriendAction::request;
    qint64 memberId = -1;
    std::optional<Completer<bool>> completer = {};
};

// The friends manager's lists: the selected tab's members and the member search of the
// recommend tab, each paged by 20, and the five friend actions, through FriendUseCases.
//
// Events run side by side. Each first-page load of the tab list (a load, a tab switch, the
// reload after an action) and each search submit starts a new generation: an answer that an
// older generation asked for is dropped, so a page of one tab never lands under another and an
// old search never replaces a newer one. Load-more pages are de-duplicated by member id and
// stop on a page that adds no one. Whatever the use case throws is logged and read as no
// answer: a page leaves the rows and stops paging, an action answers false; every reply is
// answered. A successful action reloads the tab list, the search when one is shown and the
// badge, then publishes one FriendListChangedEvent. Nothing changes before the cloud confirms.
class FriendManagerBloc : public ORVIA_BLOC(FriendManagerState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder.
        FriendUseCases &friends;
        EventController &events;
    };

    explicit FriendManagerBloc(Inputs inputs, QObject *parent = nullptr);
    ~FriendManagerBloc() override;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMoreSearch();
    [[nodiscard]] QCoro::Task<bool> act(FriendAction action, qint64 memberId);

private:
    Q_DISABLE_COPY_MOVE(FriendManagerBloc)

    QCoro::Task<> onLoad(FriendManagerLoadEvent event, Emitter emitter);
    QCoro::Task<> onSelectMode(FriendManagerSelectModeEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(FriendManagerLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onSearchSubmit(FriendManagerSearchSubmitEvent event, Emitter emitter);
    QCoro::Task<> onSearchLoadMore(FriendManagerSearchLoadMoreEvent event, Emitter emitter);
    void onClearSearch(FriendManagerClearSearchEvent event, Emitter emitter);
    QCoro::Task<> onAction(FriendManagerActionEvent event, Emitter emitter);

    // Loads page `page` of the tab list: a first page replaces it, a further one (`more`)
    // appends.
    QCoro::Task<> loadTabPage(int page, bool more, Emitter emitter);
    QCoro::Task<> loadSearchPage(int page, bool more, Emitter emitter);
    QCoro::Task<> refreshBadge(Emitter emitter);

    Inputs m_inputs;
    int m_listGeneration = 0;
    int m_searchGeneration = 0;
};

} // namespace orvia
