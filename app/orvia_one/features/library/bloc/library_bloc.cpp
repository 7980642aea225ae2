/*
 * Loads the folder list and pages through it by events. The blocTo methods add an event that
 * carries a reply and return the reply's future; the handler then reads the folders, emits a new
 * state and completes the reply. Every path of the two reading handlers completes it, because a
 * caller may be waiting on it. After each read they check the emitter before emitting, since the
 * handler may have been ended in the meantime.
 */
#include "orvia_one/features/library/bloc/library_bloc.h"

#include "core/app_error.h"
#include "core/busy_completer_run.h"
#include "sources/library_folder/library_folders.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryState LibraryState::copyWith(const Patch &p) const
{
    LibraryState next = *this;
    // An unset optional keeps the old value; a set one replaces it, even with false, 0 or an empty
    // list.
    if (p.status)
        next.status = *p.status;
    if (p.folders)
        next.folders = *p.folders;
    if (p.page)
        next.page = *p.page;
    if (p.loadingMore)
        next.loadingMore = *p.loadingMore;
    if (p.hasReachedMax)
        next.hasReachedMax = *p.hasReachedMax;
    return next;
}

LibraryBloc::LibraryBloc(Inputs inputs, QObject *parent)
    : Bloc(LibraryState{}, parent), m_in(inputs)
{
    on<LibraryLoadingEvent>(&LibraryBloc::onLoading);
    on<LibraryFetchEvent>(&LibraryBloc::onFetch);
    on<LibraryLoadMoreEvent>(&LibraryBloc::onLoadMore);
    if (m_in.events) {
        m_deviceChanges = subscribeDeviceChanged(
            *m_in.events, [this](const DeviceChangedEvent &) { return reloadForNewDevice(); });
    }
}

LibraryBloc::~LibraryBloc() = default;

void LibraryBloc::close()
{
    // Cancelled first, so that a device change can't start a reload on a holder that is closing.
    m_deviceChanges.cancel();
    BlocBase::close();
}

QCoro::Task<ResultValue<bool>> LibraryBloc::blocToFetch()
{
    LibraryReply reply;
    add(LibraryFetchEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> LibraryBloc::blocToLoadMore()
{
    if (!m_in.busy) {
        LibraryReply reply;
        add(LibraryLoadMoreEvent{.reply = reply});
        return reply.future();
    }
    return busyCompleterRun(
        *m_in.busy, [this](LibraryReply reply) { add(LibraryLoadMoreEvent{.reply = reply}); });
}

void LibraryBloc::onLoading(LibraryLoadingEvent, Emitter emit)
{
    // A default state drops the folders and page and shows loading, but starts no read itself.
    emit(LibraryState{});
}

QCoro::Task<> LibraryBloc::onFetch(LibraryFetchEvent event, Emitter emit)
{
    // A reload keeps the length of the list: with 30 folders held it asks for 30 at once, with 4
    // it asks for 10.
    const int size = std::max(int(state().folders.size()), PageSize);
    try {
        auto read = m_in.interceptor.fetchFolders(0, size);
        const LibraryFolderPage page = co_await std::move(read);
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // Thrown inside the try so that a page marked as failed ends in the same catch as an
        // exception from the read.
        if (page.failed)
            throw AppError(u"load_failed"_s);
        const int count = int(page.folders.size());
        // The page is worked back from the count, as this one read may span several pages: 30
        // folders give 39 / 10 - 1 = 2, so the next load-more asks for page 3. No folders give -1,
        // which max lifts to 0.
        emit(state().copyWith({.status = LibraryStatus::loaded,
            .folders = page.folders,
            .page = std::max((count + PageSize - 1) / PageSize - 1, 0),
            .hasReachedMax = page.isLast}));
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (const std::exception &error) {
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        emit(state().copyWith({.status = LibraryStatus::error, .hasReachedMax = true}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
    }
}

QCoro::Task<> LibraryBloc::onLoadMore(LibraryLoadMoreEvent event, Emitter emit)
{
    // loadingMore is set below before the read is awaited, so a second request that arrives during
    // the read stops here.
    if (state().hasReachedMax || state().loadingMore) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    emit(state().copyWith({.loadingMore = true}));
    const int next = state().page + 1;
    try {
        auto read = m_in.interceptor.fetchFolders(next, PageSize);
        const LibraryFolderPage page = co_await std::move(read);
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        if (page.failed)
            throw AppError(u"load_failed"_s);
        // Appends to the folders held now, after the await, and moves the page on only once the
        // read has succeeded.
        emit(state().copyWith({.folders = state().folders + page.folders,
            .page = next,
            .loadingMore = false,
            .hasReachedMax = page.isLast}));
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (const std::exception &error) {
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // Paging stays possible: the next reach of the end asks for this page again.
        emit(state().copyWith({.loadingMore = false}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
    }
}

QCoro::Task<> LibraryBloc::reloadForNewDevice()
{
    if (isClosed() || state().status == LibraryStatus::loading)
        co_return;
    // The result is awaited but not used; a failure shows through the error status that onFetch
    // emits.
    auto fetch = blocToFetch();
    co_await std::move(fetch);
}

} // namespace orvia

#include "moc_library_bloc.cpp"
