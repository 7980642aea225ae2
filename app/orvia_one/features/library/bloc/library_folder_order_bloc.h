#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "sources/library_folder/library_folder.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class LibraryFolders;

enum class LibraryFolderOrderStatus { loading, loaded, error };

// The folders of the order screen, in display order.
struct LibraryFolderOrderState
{
    LibraryFolderOrderStatus status = LibraryFolderOrderStatus::loading;
    QList<LibraryFolder> folders = {};

    struct Patch
    {
        std::optional<LibraryFolderOrderStatus> status = {};
        std::optional<QList<LibraryFolder>> folders = {};
    };
    [[nodiscard]] LibraryFolderOrderState copyWith(const Patch &p) const;

    friend bool operator==(const LibraryFolderOrderState &, const LibraryFolderOrderState &)
        = default;
};

using LibraryFolderOrderReply = Completer<ResultValue<bool>>;

struct LibraryFolderOrderFetchEvent
{
    std::optional<LibraryFolderOrderReply> reply = {};
};
// `to` is the folder's position in the new order.
struct LibraryFolderOrderMoveEvent
{
    int from = 0;
    int to = 0;
    std::optional<LibraryFolderOrderReply> reply = {};

    friend bool operator==(const LibraryFolderOrderMoveEvent &, const LibraryFolderOrderMoveEvent &)
        = default;
};
struct LibraryFolderOrderDeleteEvent
{
    qint64 folderId = 0;
    std::optional<LibraryFolderOrderReply> reply = {};
};

// The state holder of the folder order screen: the member's first 200 folders, moved and
// deleted one at a time. A move shows the new order at once and sends it (the selected folder
// after the one now above it, or first); when the cloud refuses, the order as it was before the
// move comes back and the reply is "folder_move_failed". A move from or to a place outside the
// list sends nothing and answers the same. A delete removes the folder only once the cloud
// agreed, else it answers "folder_delete_failed". A failed fetch keeps the folders it had.
// Replies hold true on success. Made per screen and closed with it.
class LibraryFolderOrderBloc : public ORVIA_BLOC(LibraryFolderOrderState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the folder order screen")

public:
    // The most folders the screen shows and reorders.
    static constexpr int MaximumFolders = 200;

    // `interceptor` must outlive the holder.
    explicit LibraryFolderOrderBloc(const LibraryFolders &interceptor, QObject *parent = nullptr);
    ~LibraryFolderOrderBloc() override;

    QCoro::Task<ResultValue<bool>> blocToFetch();
    QCoro::Task<ResultValue<bool>> blocToMove(int from, int to);
    QCoro::Task<ResultValue<bool>> blocToDelete(qint64 folderId);

private:
    Q_DISABLE_COPY_MOVE(LibraryFolderOrderBloc)

    QCoro::Task<> onFetch(LibraryFolderOrderFetchEvent event, Emitter emit);
    QCoro::Task<> onMove(LibraryFolderOrderMoveEvent event, Emitter emit);
    QCoro::Task<> onDelete(LibraryFolderOrderDeleteEvent event, Emitter emit);

    const LibraryFolders &m_interceptor;
};

} // namespace orvia
