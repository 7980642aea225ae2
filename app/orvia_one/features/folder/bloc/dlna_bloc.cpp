/*
 * Turns browser events into states through coroutines that ask a DLNA server and emit what comes
 * back. Two cores do the work: search() gathers servers from a discovery stream, and loadLevel()
 * lists a container from the cache or the server. Each takes a number from its own counter before
 * it waits and compares it afterwards, because another handler may have run in between. Paging
 * borrows the level's current number, so a change of level or a refresh overtakes it. Handlers
 * with a reply complete it on each way out, as a caller may be waiting.
 */
#include "orvia_one/features/folder/bloc/dlna_bloc.h"

#include "core/busy_completer_run.h"
#include "sources/folder/dlna_servers.h"

#include <QPointer>
#include <QSet>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString objectIdOf(const QList<DlnaEntry> &stack)
{
    return stack.isEmpty() ? u"0"_s : stack.last().dlnaId;
}

// The finds of one search: each server once, in the order found.
struct SearchFinds
{
    QList<DlnaDevice> servers;
    QSet<QString> keys;
};

// Turns an exception from the wait into an empty result, so callers handle one kind of answer.
QCoro::Task<ResultValue<bool>> answeredOrEmpty(QCoro::Task<ResultValue<bool>> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        // The holder closed before answering: nothing was loaded.
    }
    co_return ResultValue<bool>{};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Tries the strongest identity first: a UDN of " UUID:AB " gives "udn:uuid:ab", so case and
// padding do not make a second server. Port and path of the control URL are left out of the second
// form, so one name on one host counts once.
QString dlnaDeviceKey(const DlnaDevice &server)
{
    const QString udn = server.udn.trimmed().toLower();
    if (!udn.isEmpty() && !udn.contains(u"://"_s))
        return u"udn:"_s + udn;
    const QUrl control(server.controlUrl);
    const QString host = control.isValid() ? control.host() : QString();
    const QString name = server.name.trimmed().toLower();
    if (!host.isEmpty() && !name.isEmpty())
        return u"host:"_s + host + u'|' + name;
    return u"loc:"_s + server.location;
}

DlnaBloc::DlnaBloc(DlnaServers &dlna, QObject *parent) : Bloc(DlnaState{}, parent), m_dlna(dlna)
{
    on<DlnaDiscoveryStarted>(&DlnaBloc::onDiscoveryStarted);
    on<DlnaDeviceSelected>(&DlnaBloc::onDeviceSelected);
    on<DlnaFolderOpened>(&DlnaBloc::onFolderOpened);
    on<DlnaBackRequested>(&DlnaBloc::onBack);
    on<DlnaBreadcrumbTapped>(&DlnaBloc::onBreadcrumb);
    on<DlnaLoadMoreRequested>(&DlnaBloc::onLoadMore);
    on<DlnaRefreshed>(&DlnaBloc::onRefreshed);
}

DlnaBloc::~DlnaBloc()
{
    stopSearch();
}

void DlnaBloc::close()
{
    stopSearch();
    BlocBase::close();
}

// Both members are emptied before anything is called on them, so a second call, as from close()
// and then the destructor, finds nothing to do. Completing m_searchEnded wakes a search() that is
// suspended on it without relying on the cancelled stream to report its end.
void DlnaBloc::stopSearch()
{
    if (const auto running = std::exchange(m_search, {}))
        running->cancel();
    if (const auto ended = std::exchange(m_searchEnded, std::nullopt))
        ended->safeComplete();
}

// Two servers without a UDN would share keys such as "|0" for their roots; onDeviceSelected clears
// the cache before loading, which keeps their levels apart.
QString DlnaBloc::levelKey(const DlnaDevice &server, const QString &objectId)
{
    return server.udn + u'|' + objectId;
}

void DlnaBloc::cacheShown()
{
    const DlnaState &shown = state();
    // A level still loading or failed has nothing worth showing again.
    if (!shown.isBrowsing() || shown.loading || shown.failed)
        return;
    // The entries include the pages appended so far. A page still on its way is missing, but
    // hasMore is kept, so it can be asked for again on return.
    m_cache.insert(levelKey(shown.server, shown.objectId()),
        {shown.entries, shown.hasMore, shown.totalMatches});
}

QCoro::Task<bool> DlnaBloc::search(bool keepShown, Emitter emit)
{
    stopSearch();
    const quint64 generation = ++m_searchGeneration;
    if (keepShown) {
        emit(state().copyWith({.searching = true}));
    } else {
        m_cache.clear();
        emit(DlnaState{.searching = true});
    }
    auto finds = std::make_shared<SearchFinds>();
    const Completer<void> ended;
    m_searchEnded = ended;
    m_search = m_dlna.discoverDevices();
    m_search->listen(
        [this, emit, finds, generation](const DlnaDevice &server) {
            if (emit.isDone() || generation != m_searchGeneration)
                return;
            const QString key = dlnaDeviceKey(server);
            if (finds->keys.contains(key))
                return;
            finds->keys.insert(key);
            finds->servers.append(server);
            // A server picked meanwhile stays on screen; the find waits in the list.
            if (!state().isBrowsing())
                emit(DlnaState{.servers = finds->servers, .searching = true});
        },
        [ended] { ended.safeComplete(); });
    auto waiting = ended.future();
    co_await std::move(waiting);
    // The wait ends when the stream is done or when stopSearch() completes it. Checking before the
    // resets below matters: by now m_search and m_searchEnded may belong to a newer search.
    if (emit.isDone() || generation != m_searchGeneration)
        co_return false;
    m_search.reset();
    m_searchEnded.reset();
    m_lastServers = finds->servers;
    // Needed even when nothing was found: finds are emitted with searching still true, and a
    // search without finds has emitted no list.
    if (!state().isBrowsing())
        emit(DlnaState{.servers = finds->servers, .searching = false});
    co_return true;
}

QCoro::Task<> DlnaBloc::loadLevel(
    DlnaDevice server, QList<DlnaEntry> stack, bool preferCache, Emitter emit)
{
    // Taken before the cache is tried, so that a cached level also overtakes an answer still
    // pending for the level left.
    const quint64 generation = ++m_levelGeneration;
    const QString objectId = objectIdOf(stack);
    const QString key = levelKey(server, objectId);
    if (preferCache) {
        if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
            emit(DlnaState{.kind = DlnaState::Kind::Browsing,
                .server = server,
                .stack = stack,
                .entries = cached->entries,
                .hasMore = cached->hasMore,
                .totalMatches = cached->totalMatches});
            co_return;
        }
    }
    emit(DlnaState{
        .kind = DlnaState::Kind::Browsing, .server = server, .stack = stack, .loading = true});
    std::optional<DlnaBrowseResult> result;
    try {
        auto browsing = m_dlna.browse(server, objectId, 0);
        result = co_await std::move(browsing);
    } catch (const std::exception &) {
        // The browse client logged it; the level shows as failed.
    }
    // Comes before the failure branch, so neither the entries nor the failure of a left level can
    // replace what is shown now.
    if (emit.isDone() || generation != m_levelGeneration)
        co_return;
    if (!result) {
        emit(DlnaState{.kind = DlnaState::Kind::Browsing,
            .server = std::move(server),
            .stack = std::move(stack),
            .failed = true});
        co_return;
    }
    // Must precede the emit below, which moves the entries out of the result.
    m_cache.insert(key, {result->entries, result->hasMore, result->totalMatches});
    emit(DlnaState{.kind = DlnaState::Kind::Browsing,
        .server = std::move(server),
        .stack = std::move(stack),
        .entries = std::move(result->entries),
        .hasMore = result->hasMore,
        .totalMatches = result->totalMatches});
}

QCoro::Task<> DlnaBloc::onDiscoveryStarted(DlnaDiscoveryStarted, Emitter emit)
{
    // search() advances only its own counter; without this step a level still loading would be
    // shown over the server list when it answers.
    ++m_levelGeneration;
    auto searching = search(false, emit);
    co_await std::move(searching);
}

QCoro::Task<> DlnaBloc::onDeviceSelected(DlnaDeviceSelected event, Emitter emit)
{
    // A running search is not stopped by the pick, so its result still reaches m_lastServers for
    // the way back.
    m_cache.clear();
    auto loading = loadLevel(std::move(event.server), QList<DlnaEntry>(), false, emit);
    co_await std::move(loading);
}

QCoro::Task<> DlnaBloc::onFolderOpened(DlnaFolderOpened event, Emitter emit)
{
    if (!state().isBrowsing() || !event.entry.isContainer)
        co_return;
    // Has to run before loadLevel, whose loading state replaces the entries.
    cacheShown();
    QList<DlnaEntry> stack = state().stack;
    stack.append(std::move(event.entry));
    auto loading = loadLevel(state().server, std::move(stack), false, emit);
    co_await std::move(loading);
}

QCoro::Task<> DlnaBloc::onBack(DlnaBackRequested, Emitter emit)
{
    if (!state().isBrowsing())
        co_return;
    if (state().stack.isEmpty()) {
        // Whatever the left server still answers is dropped.
        ++m_levelGeneration;
        if (m_lastServers && !m_lastServers->isEmpty()) {
            emit(DlnaState{.servers = *m_lastServers, .searching = false});
            co_return;
        }
        auto searching = search(false, emit);
        co_await std::move(searching);
        co_return;
    }
    QList<DlnaEntry> stack = state().stack;
    stack.removeLast();
    auto loading = loadLevel(state().server, std::move(stack), true, emit);
    co_await std::move(loading);
}

QCoro::Task<> DlnaBloc::onBreadcrumb(DlnaBreadcrumbTapped event, Emitter emit)
{
    if (!state().isBrowsing())
        co_return;
    const int size = int(state().stack.size());
    // With three containers open, 1 keeps the first, 0 or a negative depth leads to the server's
    // root, and 3 or more is the level already shown, which needs no load.
    const int depth = std::clamp(event.depth, 0, size);
    if (depth == size)
        co_return;
    auto loading = loadLevel(state().server, state().stack.mid(0, depth), true, emit);
    co_await std::move(loading);
}

QCoro::Task<> DlnaBloc::onLoadMore(DlnaLoadMoreRequested event, Emitter emit)
{
    if (!state().isBrowsing() || !state().hasMore || state().loadingMore || state().loading) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const quint64 generation = m_levelGeneration;
    const DlnaDevice server = state().server;
    const QString objectId = state().objectId();
    // The next page starts after the entries shown: with 50 loaded, the server is asked from 50
    // on.
    const int start = int(state().entries.size());
    emit(state().copyWith({.loadingMore = true}));
    std::optional<DlnaBrowseResult> result;
    try {
        auto browsing = m_dlna.browse(server, objectId, start);
        result = co_await std::move(browsing);
    } catch (const std::exception &) {
        // The level stays as it was.
    }
    // The state now belongs to another level or a refresh, so its loadingMore is not touched here.
    if (emit.isDone() || generation != m_levelGeneration) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    if (!result) {
        emit(state().copyWith({.loadingMore = false}));
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    QList<DlnaEntry> entries = state().entries;
    entries.append(result->entries);
    const bool hasMore = !result->entries.isEmpty() && result->hasMore;
    const std::optional<int> total
        = result->totalMatches ? result->totalMatches : state().totalMatches;
    m_cache.insert(levelKey(server, objectId), {entries, hasMore, total});
    DlnaState next = state().copyWith(
        {.entries = std::move(entries), .hasMore = hasMore, .loadingMore = false});
    // Patch has no field for the total, so it is set on the copy.
    next.totalMatches = total;
    emit(std::move(next));
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> DlnaBloc::onRefreshed(DlnaRefreshed event, Emitter emit)
{
    if (!state().isBrowsing()) {
        auto searching = search(true, emit);
        const bool done = co_await std::move(searching);
        safeComplete(
            event.reply, done ? ResultValue<bool>::fromSuccess(true) : ResultValue<bool>{});
        co_return;
    }
    // A page still on its way belongs to the list this replaces.
    const quint64 generation = ++m_levelGeneration;
    const DlnaDevice server = state().server;
    const QList<DlnaEntry> stack = state().stack;
    std::optional<DlnaBrowseResult> result;
    std::exception_ptr failure;
    try {
        // No loading state is emitted first, so the old entries stay on screen during the wait and
        // after a failure.
        auto browsing = m_dlna.browse(server, objectIdOf(stack), 0);
        result = co_await std::move(browsing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isDone() || generation != m_levelGeneration) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    if (!result) {
        // A page request overtaken by this refresh returns without clearing its flag, so the flag
        // is cleared here; otherwise onLoadMore would refuse further pages.
        emit(state().copyWith({.loadingMore = false}));
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
        co_return;
    }
    m_cache.insert(levelKey(server, objectIdOf(stack)),
        {result->entries, result->hasMore, result->totalMatches});
    emit(DlnaState{.kind = DlnaState::Kind::Browsing,
        .server = server,
        .stack = stack,
        .entries = std::move(result->entries),
        .hasMore = result->hasMore,
        .totalMatches = result->totalMatches});
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<ResultValue<bool>> DlnaWithBloc::blocToFetch(DlnaBloc &bloc)
{
    DlnaReply reply;
    bloc.add(DlnaRefreshed{.reply = reply});
    return answeredOrEmpty(reply.future());
}

QCoro::Task<ResultValue<bool>> DlnaWithBloc::blocToLoadMore(DlnaBloc &bloc, BusyController *busy)
{
    if (!busy) {
        DlnaReply reply;
        bloc.add(DlnaLoadMoreRequested{.reply = reply});
        return answeredOrEmpty(reply.future());
    }
    // The weak pointer turns null if the holder is deleted before the lambda runs; no event is
    // added then.
    QPointer<DlnaBloc> target(&bloc);
    return answeredOrEmpty(busyCompleterRun<bool>(*busy, [target](DlnaReply reply) {
        if (target)
            target->add(DlnaLoadMoreRequested{.reply = std::move(reply)});
    }));
}

} // namespace orvia

#include "moc_dlna_bloc.cpp"
