#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "sources/library_folder/library_folder.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class BusyController;
class EventController;
class LibraryFolders;

enum class LibraryStatus { loading, loaded, error };

// The member's folder list of the library tab, paged by 10.
struct LibraryState
{
    LibraryStatus status = LibraryStatus::loading;
    QList<LibraryFolder> folders = {};
    // The last page of 10 that the list covers (from 0).
    int page = 0;
    bool loadingMore = false;
    bool hasReachedMax = false;

    struct Patch
    {
        std::optional<LibraryStatus> status = {};
        std::optional<QList<LibraryFolder>> folders = {};
        std::optional<int> page = {};
        std::optional<bool> loadingMore = {};
        std::optional<bool> hasReachedMax = {};
    };
    [[nodiscard]] LibraryState copyWith(const Patch &p) const;

    friend bool operator==(const LibraryState &, const LibraryState &) = default;
};

using LibraryReply = Completer<ResultValue<bool>>;

struct LibraryLoadingEvent
{
};
struct LibraryFetchEvent
{
    std::optional<LibraryReply> reply = {};
};
struct LibraryLoadMoreEvent
{
    std::optional<LibraryReply> reply = {};
};

// The state holder of the library tab: the member's cloud folders in pages of 10. A fetch
// reloads from the first page as many folders as are held (at least 10); a load-more appends
// the next page, refused (an empty reply) while one runs or after the last page. Replies hold
// true on success and an ErrorValue on failure: a failed fetch ("load_failed" when the cloud
// read failed) shows the error status, keeps the folders and ends paging; a failed load-more
// keeps paging possible, so the list can be asked again. A change to another streamer reloads,
// unless the list is loading.
//
// One per device session and member, made by the library tab's page and closed with it.
class LibraryBloc : public ORVIA_BLOC(LibraryState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the library tab")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasReachedMax READ hasReachedMax NOTIFY stateChanged)
    Q_PROPERTY(int folderCount READ folderCount NOTIFY stateChanged)

public:
    static constexpr int PageSize = 10;

    struct Inputs
    {
        // Must outlive the holder.
        const LibraryFolders &interceptor;
        // Streamer changes; null: none followed.
        EventController *events = nullptr;
        // The busy indicator of blocToLoadMore; null: none.
        BusyController *busy = nullptr;
    };

    explicit LibraryBloc(Inputs inputs, QObject *parent = nullptr);
    ~LibraryBloc() override;

    // Ends the streamer subscription, then the holder.
    void close() override;

    [[nodiscard]] bool isLoading() const { return state().status == LibraryStatus::loading; }
    [[nodiscard]] bool isLoadingMore() const { return state().loadingMore; }
    [[nodiscard]] bool hasReachedMax() const { return state().hasReachedMax; }
    [[nodiscard]] int folderCount() const { return int(state().folders.size()); }

    QCoro::Task<ResultValue<bool>> blocToFetch();
    // Under the busy indicator until the reply.
    QCoro::Task<ResultValue<bool>> blocToLoadMore();

private:
    Q_DISABLE_COPY_MOVE(LibraryBloc)

    void onLoading(LibraryLoadingEvent event, Emitter emit);
    QCoro::Task<> onFetch(LibraryFetchEvent event, Emitter emit);
    QCoro::Task<> onLoadMore(LibraryLoadMoreEvent event, Emitter emit);
    QCoro::Task<> reloadForNewDevice();

    Inputs m_in;
    DeviceRefreshSubscription m_deviceChanges;
};

} // namespace orvia
