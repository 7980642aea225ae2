/*
 * Walks a USB storage in answer to events and emits the state a screen draws. Opening, going back
 * and the path bar each build a path stack and hand it to loadLevel(), which answers from the
 * cache or fetches the first page. Refreshing and paging call fetchPage() themselves and write to
 * the same cache. The handlers are coroutines, so after a fetch they check that the holder still
 * lives, that the emitter is open and that the result is still wanted.
 */
#include "orvia_one/features/folder/bloc/folder_bloc.h"

#include "core/error_value.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "sources/folder/streamer_storage.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Lets a state and the cache hold one unchangeable list. Each call makes a new pointer, which
// sameEntriesAs() takes as a new list.
std::shared_ptr<const QList<FolderEntry>> shared(QList<FolderEntry> entries)
{
    return std::make_shared<const QList<FolderEntry>>(std::move(entries));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FolderBloc::FolderBloc(Inputs inputs, QObject *parent)
    : Bloc(FolderState{}, parent), m_in(std::move(inputs))
{
    on<FolderRootOpened>(&FolderBloc::onRootOpened);
    on<FolderOpened>(&FolderBloc::onOpened);
    on<FolderBackRequested>(&FolderBloc::onBack);
    on<FolderBreadcrumbTapped>(&FolderBloc::onBreadcrumb);
    on<FolderRefreshed>(&FolderBloc::onRefreshed);
    // Requests that come while a page is loading are dropped, not queued, so fast scrolling does
    // not pile up fetches.
    on<FolderLoadMoreRequested>(&FolderBloc::onLoadMore, droppable());
    on<FolderDeviceChanged>(&FolderBloc::onDeviceChanged);
    if (!m_in.events)
        return;
    m_deviceChanges = subscribeDeviceChanged(
        *m_in.events, [this](const DeviceChangedEvent &) { return reloadForStreamer(); });
}

// Only adds the event and does not wait for the reload, which onDeviceChanged() does like any
// other handler.
QCoro::Task<> FolderBloc::reloadForStreamer()
{
    if (!isClosed())
        add(FolderDeviceChanged{});
    co_return;
}

FolderBloc::~FolderBloc() = default;

void FolderBloc::close()
{
    // The subscription's callback uses this holder, so it is cancelled before the base closes.
    m_deviceChanges.cancel();
    BlocBase::close();
}

// An empty stack gives "usb|", one that ends in "/a/b" gives "usb|/a/b". Only the last path
// counts, so a folder has one cache entry however it was reached.
QString FolderBloc::levelKey(const QList<FolderEntry> &stack)
{
    return u"usb|"_s + (stack.isEmpty() ? QString() : stack.constLast().path);
}

// onRefreshed() completes the reply on each of its ways out, including when there is nothing to
// reload.
QCoro::Task<ResultValue<bool>> FolderBloc::blocToFetch()
{
    FolderReply reply;
    add(FolderRefreshed{.reply = reply});
    return reply.future();
}

// The stack is taken by value so that it lives in the coroutine's frame; the reference to its last
// entry must hold across the wait.
QCoro::Task<FolderBloc::Page> FolderBloc::fetchPage(QList<FolderEntry> stack, int page)
{
    // An empty stack stands for the storage list, which comes whole and therefore as the last
    // page.
    if (stack.isEmpty()) {
        auto listing = m_in.folders.listRoots(m_in.mediaType);
        QList<FolderEntry> roots = co_await std::move(listing);
        co_return Page{.entries = std::move(roots), .isLast = true};
    }
    const FolderEntry &last = stack.constLast();
    auto listing = m_in.folders.listChildrenPage(m_in.extensions, last.raw, page, last.path);
    FolderListingPage fetched = co_await std::move(listing);
    co_return Page{.entries = std::move(fetched.entries), .isLast = fetched.isLast};
}

QCoro::Task<> FolderBloc::loadLevel(QList<FolderEntry> stack, Emitter emit)
{
    // Raised before the cache is asked, so a cached level also overtakes a running fetch. If
    // folder A loads as 1 and the user goes back to a cached level as 2, A's page finds 1 != 2 and
    // is neither shown nor cached.
    const int generation = ++m_generation;
    const QString key = levelKey(stack);
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        emit(FolderState{.kind = FolderState::Kind::Browsing,
            .pathStack = stack,
            .entries = cached->entries,
            .hasMore = cached->hasMore,
            .nextPage = cached->nextPage});
        co_return;
    }
    emit(FolderState{.kind = FolderState::Kind::Browsing, .pathStack = stack, .loading = true});
    // The holder may be destroyed during the wait, so self is tested before any member is read.
    QPointer self(this);
    try {
        auto fetching = fetchPage(stack, 0);
        Page page = co_await std::move(fetching);
        if (!self || emit.isDone() || generation != m_generation)
            co_return;
        auto entries = shared(std::move(page.entries));
        // Page 0 is in, so paging goes on with page 1.
        m_cache.insert(key, PageCache{.entries = entries, .hasMore = !page.isLast, .nextPage = 1});
        emit(FolderState{.kind = FolderState::Kind::Browsing,
            .pathStack = std::move(stack),
            .entries = std::move(entries),
            .hasMore = !page.isLast});
        co_return;
    } catch (...) {
        // Shown as the failed level below.
    }
    // A late failure must not replace a newer level. A failed level is not cached, so opening it
    // again fetches it again.
    if (!self || emit.isDone() || generation != m_generation)
        co_return;
    emit(FolderState{
        .kind = FolderState::Kind::Browsing, .pathStack = std::move(stack), .failed = true});
}

QCoro::Task<> FolderBloc::onRootOpened(FolderRootOpened event, Emitter emit)
{
    // Remembered so that a change of streamer can open this storage again even when no level is
    // open.
    m_root = event.root;
    auto loading = loadLevel({event.root}, emit);
    co_await std::move(loading);
}

QCoro::Task<> FolderBloc::onOpened(FolderOpened event, Emitter emit)
{
    if (!state().isBrowsing() || !event.entry.isDir)
        co_return;
    QList<FolderEntry> stack = state().pathStack;
    stack.append(event.entry);
    auto loading = loadLevel(std::move(stack), emit);
    co_await std::move(loading);
}

QCoro::Task<> FolderBloc::onBack(FolderBackRequested, Emitter emit)
{
    if (!state().isBrowsing())
        co_return;
    if (state().pathStack.isEmpty()) {
        // Leaving the storage list starts no load, so the generation is raised here; otherwise a
        // listing still on its way would bring the browser back.
        ++m_generation;
        emit(FolderState{});
        co_return;
    }
    QList<FolderEntry> stack = state().pathStack;
    stack.removeLast();
    auto loading = loadLevel(std::move(stack), emit);
    co_await std::move(loading);
}

QCoro::Task<> FolderBloc::onBreadcrumb(FolderBreadcrumbTapped event, Emitter emit)
{
    if (!state().isBrowsing())
        co_return;
    const QList<FolderEntry> &stack = state().pathStack;
    // With three levels open, 1 keeps the root, 0 shows the storage list, and 3 or more ends as 3,
    // the open level, where nothing is loaded.
    const int depth = std::clamp(event.depth, 0, int(stack.size()));
    if (depth == stack.size())
        co_return;
    auto loading = loadLevel(stack.mid(0, depth), emit);
    co_await std::move(loading);
}

QCoro::Task<> FolderBloc::onRefreshed(FolderRefreshed event, Emitter emit)
{
    if (!state().isBrowsing()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const QList<FolderEntry> stack = state().pathStack;
    // The generation is read but not raised: a refresh gives way to navigation started meanwhile.
    // No loading state is emitted, so the rows stay visible during the fetch.
    const int generation = m_generation;
    QPointer self(this);
    std::exception_ptr failure;
    try {
        auto fetching = fetchPage(stack, 0);
        Page page = co_await std::move(fetching);
        if (!self || emit.isDone() || generation != m_generation) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        auto entries = shared(std::move(page.entries));
        m_cache.insert(
            levelKey(stack), PageCache{.entries = entries, .hasMore = !page.isLast, .nextPage = 1});
        emit(FolderState{.kind = FolderState::Kind::Browsing,
            .pathStack = stack,
            .entries = std::move(entries),
            .hasMore = !page.isLast});
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || emit.isDone()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // A failed refresh leaves the state and the cache as they were; the error goes only to the
    // reply.
    safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
}

QCoro::Task<> FolderBloc::onLoadMore(FolderLoadMoreRequested, Emitter emit)
{
    const FolderState asked = state();
    if (!asked.isBrowsing() || !asked.hasMore || asked.loading || asked.loadingMore)
        co_return;
    FolderState marked = asked;
    marked.loadingMore = true;
    emit(marked);
    QPointer self(this);
    bool failed = false;
    Page page;
    try {
        auto fetching = fetchPage(asked.pathStack, asked.nextPage);
        page = co_await std::move(fetching);
    } catch (...) {
        failed = true;
    }
    if (!self || emit.isDone() || !state().isBrowsing())
        co_return;
    FolderState current = state();
    // A page of a level the user has left is dropped.
    if (!current.pathStack.isEmpty() && !asked.pathStack.isEmpty()
        && current.path() != asked.path())
        co_return;
    // Only the busy mark is cleared. hasMore and nextPage stay, so the same page can be asked for
    // again.
    if (failed) {
        current.loadingMore = false;
        emit(current);
        co_return;
    }
    // With a and b loaded, a page of b and c adds only c. Entries without a path cannot be
    // compared and are kept.
    QSet<QString> known;
    for (const FolderEntry &entry : current.entryList())
        known.insert(entry.path);
    QList<FolderEntry> fresh;
    for (const FolderEntry &entry : page.entries) {
        if (entry.path.isEmpty() || !known.contains(entry.path))
            fresh.append(entry);
    }
    // A page that brings only known entries ends the paging even if it is not called the last, or
    // the same rows could be requested without end. An empty page is no stall and follows isLast.
    const bool stalled = !page.entries.isEmpty() && fresh.isEmpty();
    if (!stalled)
        current.entries = shared(current.entryList() + fresh);
    current.hasMore = stalled ? false : !page.isLast;
    current.nextPage = current.nextPage + 1;
    current.loadingMore = false;
    // The pages so far are stored as one list, so returning to the level shows them together and
    // paging continues from there.
    m_cache.insert(levelKey(current.pathStack),
        PageCache{
            .entries = current.entries, .hasMore = current.hasMore, .nextPage = current.nextPage});
    emit(std::move(current));
}

QCoro::Task<> FolderBloc::onDeviceChanged(FolderDeviceChanged, Emitter emit)
{
    // The keys do not name the streamer, so an old entry would answer for the same path on the new
    // one. Clearing first makes loadLevel() fetch.
    m_cache.clear();
    if (state().isBrowsing()) {
        QList<FolderEntry> stack = state().pathStack;
        if (!stack.isEmpty())
            m_root = stack.constFirst();
        auto loading = loadLevel(std::move(stack), emit);
        co_await std::move(loading);
        co_return;
    }
    if (m_root) {
        auto loading = loadLevel({*m_root}, emit);
        co_await std::move(loading);
        co_return;
    }
    emit(FolderState{});
}

} // namespace orvia

#include "moc_folder_bloc.cpp"
