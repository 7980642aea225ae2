/*
 * Runs the fetch, move and delete of a folder list as bloc events. Each blocTo method adds an
 * event carrying a completer and returns that completer's future; the handler registered in the
 * constructor does the work and completes it. After each wait for the cloud a handler checks
 * emit.isDone() before it emits, and if the bloc is done it answers with an empty ResultValue, so
 * the caller is not left waiting.
 */
#include "orvia_one/features/library/bloc/library_folder_order_bloc.h"

#include "core/app_error.h"
#include "sources/library_folder/library_folders.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Builds the reply for a plain refusal, where no exception exists to make an error from; the
// message is the key itself.
ResultValue<bool> failure(const QString &key)
{
    return ResultValue<bool>::fromError(ErrorValue{.message = key, .statusCode = 0});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

LibraryFolderOrderState LibraryFolderOrderState::copyWith(const Patch &p) const
{
    LibraryFolderOrderState next = *this;
    // An unset field means "keep", which differs from a set but empty one: a patch with an empty
    // folder list clears the list, a patch without one leaves it.
    if (p.status)
        next.status = *p.status;
    if (p.folders)
        next.folders = *p.folders;
    return next;
}

LibraryFolderOrderBloc::LibraryFolderOrderBloc(const LibraryFolders &interceptor, QObject *parent)
    : Bloc(LibraryFolderOrderState{}, parent), m_interceptor(interceptor)
{
    on<LibraryFolderOrderFetchEvent>(&LibraryFolderOrderBloc::onFetch);
    on<LibraryFolderOrderMoveEvent>(&LibraryFolderOrderBloc::onMove);
    on<LibraryFolderOrderDeleteEvent>(&LibraryFolderOrderBloc::onDelete);
}

LibraryFolderOrderBloc::~LibraryFolderOrderBloc() = default;

QCoro::Task<ResultValue<bool>> LibraryFolderOrderBloc::blocToFetch()
{
    // The event takes its own copy of the completer, and the handler answers through that copy,
    // after this local is gone.
    LibraryFolderOrderReply reply;
    add(LibraryFolderOrderFetchEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> LibraryFolderOrderBloc::blocToMove(int from, int to)
{
    LibraryFolderOrderReply reply;
    add(LibraryFolderOrderMoveEvent{.from = from, .to = to, .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> LibraryFolderOrderBloc::blocToDelete(qint64 folderId)
{
    LibraryFolderOrderReply reply;
    add(LibraryFolderOrderDeleteEvent{.folderId = folderId, .reply = reply});
    return reply.future();
}

QCoro::Task<> LibraryFolderOrderBloc::onFetch(LibraryFolderOrderFetchEvent event, Emitter emit)
{
    try {
        auto read = m_interceptor.fetchFolders(0, MaximumFolders);
        const LibraryFolderPage page = co_await std::move(read);
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // Thrown so that a page marked as failed and an exception from the request end in the same
        // error branch.
        if (page.failed)
            throw AppError(u"load_failed"_s);
        emit(state().copyWith(
            {.status = LibraryFolderOrderStatus::loaded, .folders = page.folders}));
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (const std::exception &error) {
        // Checked here as well, because the request can throw after the bloc is done.
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // Only the status is patched, so folders from an earlier fetch stay in the state.
        emit(state().copyWith({.status = LibraryFolderOrderStatus::error}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
    }
}

QCoro::Task<> LibraryFolderOrderBloc::onMove(LibraryFolderOrderMoveEvent event, Emitter emit)
{
    const QList<LibraryFolder> before = state().folders;
    const int count = int(before.size());
    // With four folders, to may be 3 at most: once the folder is taken out three remain, and
    // inserting at 3 puts it at the end.
    if (event.from < 0 || event.from >= count || event.to < 0 || event.to >= count) {
        safeComplete(event.reply, failure(u"folder_move_failed"_s));
        co_return;
    }
    QList<LibraryFolder> moved = before;
    // Taking out first and inserting second makes to the final position in both directions. From
    // A, B, C, D, moving 0 to 2 leaves B, C, D and then gives B, C, A, D.
    const LibraryFolder folder = moved.takeAt(event.from);
    moved.insert(event.to, folder);
    emit(state().copyWith({.folders = moved}));
    const bool isTop = event.to == 0;
    // Read from the new order, where the folder above the moved one is at to - 1: C in that
    // example. For the first place 0 is sent, along with isTop.
    const qint64 target = isTop ? 0 : moved.at(event.to - 1).id;
    auto send = m_interceptor.moveFolder(isTop, folder.id, target);
    const bool agreed = co_await std::move(send);
    if (emit.isDone()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    if (agreed) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    }
    // The rows already show the move, so a refusal has to put back the list copied at the start.
    emit(state().copyWith({.folders = before}));
    safeComplete(event.reply, failure(u"folder_move_failed"_s));
}

QCoro::Task<> LibraryFolderOrderBloc::onDelete(LibraryFolderOrderDeleteEvent event, Emitter emit)
{
    auto send = m_interceptor.deleteFolder(event.folderId);
    const bool agreed = co_await std::move(send);
    if (emit.isDone()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    if (!agreed) {
        safeComplete(event.reply, failure(u"folder_delete_failed"_s));
        co_return;
    }
    // The list is read after the wait, so what changed in it meanwhile is kept. Matching by id
    // works wherever the folder now stands, and an id no longer listed removes nothing but still
    // answers true.
    QList<LibraryFolder> kept = state().folders;
    kept.removeIf([id = event.folderId](const LibraryFolder &folder) { return folder.id == id; });
    emit(state().copyWith({.folders = kept}));
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

} // namespace orvia

#include "moc_library_folder_order_bloc.cpp"
