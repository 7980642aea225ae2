/*
 * Runs the page's reads as overlapping coroutines and builds the ready states from two cached
 * lists. A request or a poll queues a scanner read beside its own source read, so either list may
 * land first; each handler stores its answer, then shows the merge of both. Tickets taken before
 * the await decide afterwards whether an answer still counts, and a change of streamer voids those
 * in flight by raising the epoch.
 */
#include "orvia_one/features/media_library/bloc/media_library_bloc.h"

#include "core/error_value.h"

#include <QPointer>

namespace orvia {

MediaLibraryBloc::MediaLibraryBloc(Inputs inputs, QObject *parent)
    : Bloc(MediaLibraryState{}, parent), m_in(inputs)
{
    on<MediaLibraryRequested>(&MediaLibraryBloc::onRequested);
    on<MediaLibraryPolled>(&MediaLibraryBloc::onPolled);
    on<MediaLibraryScannerPolled>(&MediaLibraryBloc::onScannerPolled);
    on<MediaLibraryDropdownToggled>(&MediaLibraryBloc::onDropdownToggled);
    if (m_in.events) {
        m_deviceChanges = subscribeDeviceChanged(
            *m_in.events, [this](const DeviceChangedEvent &) { return deviceChanged(); });
    }
}

MediaLibraryBloc::~MediaLibraryBloc() = default;

void MediaLibraryBloc::close()
{
    m_deviceChanges.cancel();
    BlocBase::close();
}

QCoro::Task<ResultValue<bool>> MediaLibraryBloc::blocToFetch()
{
    // The event carries a copy of the completer. onRequested() completes it on each of its exits,
    // dropped answers included, so the caller is not left waiting.
    MediaLibraryReply reply;
    add(MediaLibraryRequested{.reply = reply});
    return reply.future();
}

void MediaLibraryBloc::blocToToggleDropdown(std::optional<int> index)
{
    add(MediaLibraryDropdownToggled{.index = index});
}

bool MediaLibraryBloc::acceptRegistered(Ticket ticket)
{
    // With reads 4 and 5 in flight, 5 landing first sets m_registeredShown to 5 and 4 is then
    // refused; if 4 lands first, both are shown in turn.
    if (ticket.epoch != m_epoch || ticket.number < m_registeredShown)
        return false;
    m_registeredShown = ticket.number;
    m_registeredCurrent = true;
    return true;
}

MediaLibraryState MediaLibraryBloc::merged(std::optional<int> openDropdown) const
{
    return MediaLibraryState{.loading = false,
        .rows = MediaLibraryFolders::mergeSources(m_registered, m_statuses),
        .openDropdown = openDropdown};
}

QCoro::Task<> MediaLibraryBloc::onRequested(MediaLibraryRequested event, Emitter emit)
{
    // Copied before the loading state below replaces them, so a failed read can put them back.
    const bool ready = !state().loading;
    const QList<MediaLibrarySource> keptRows = ready ? state().rows : QList<MediaLibrarySource>();
    const std::optional<int> keptOpen = ready ? state().openDropdown : std::nullopt;
    if (event.showLoading || !ready)
        emit(MediaLibraryState{});
    add(MediaLibraryScannerPolled{});
    const Ticket ticket = nextRegisteredTicket();
    std::exception_ptr failure;
    try {
        auto reading = m_in.interceptor.listRegisteredSources();
        QList<MediaLibrarySource> sources = co_await std::move(reading);
        if (emit.isDone() || !acceptRegistered(ticket)) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        m_registered = std::move(sources);
        emit(merged(keptOpen));
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // After a change of streamer, ending the loading is left to the request that deviceChanged()
    // queued.
    if (emit.isDone() || ticket.epoch != m_epoch) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // A failure ends the loading too: a failed first load leaves a ready page with no rows, and
    // polls, which return while loading, can then fill it.
    emit(MediaLibraryState{.loading = false, .rows = keptRows, .openDropdown = keptOpen});
    safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(failure)));
}

QCoro::Task<> MediaLibraryBloc::onPolled(MediaLibraryPolled, Emitter emit)
{
    if (state().loading)
        co_return;
    add(MediaLibraryScannerPolled{});
    const Ticket ticket = nextRegisteredTicket();
    try {
        auto reading = m_in.interceptor.listRegisteredSources();
        QList<MediaLibrarySource> sources = co_await std::move(reading);
        if (emit.isDone() || !acceptRegistered(ticket))
            co_return;
        m_registered = std::move(sources);
        // The open row is read after the await, so a toggle made while the read ran is kept.
        emit(merged(state().openDropdown));
    } catch (const std::exception &) {
        // A poll that failed leaves the rows as they are; the next one tries again.
    }
}

QCoro::Task<> MediaLibraryBloc::onScannerPolled(MediaLibraryScannerPolled, Emitter emit)
{
    // Scanner reads count separately from source reads, so a number is compared only within its
    // own list.
    const Ticket ticket{++m_scannerIssued, m_epoch};
    QList<FolderScannerStatus> statuses;
    try {
        auto reading = m_in.interceptor.tryFetchScannerStatuses();
        // No value and a thrown error both become an empty list, which goes on like any other
        // answer and replaces the earlier scanner states.
        statuses = (co_await std::move(reading)).value_or(QList<FolderScannerStatus>());
    } catch (const std::exception &) {
        statuses.clear();
    }
    // During the first load the states are dropped: the next poll brings them.
    if (emit.isDone() || state().loading || ticket.epoch != m_epoch
        || ticket.number < m_scannerShown)
        co_return;
    m_scannerShown = ticket.number;
    m_statuses = std::move(statuses);
    // Until the new streamer's sources are in, its states wait for them: merged with the
    // previous streamer's rows they would show a mix of both.
    if (m_registeredCurrent)
        emit(merged(state().openDropdown));
}

void MediaLibraryBloc::onDropdownToggled(MediaLibraryDropdownToggled event, Emitter emit)
{
    if (state().loading)
        return;
    // With row 2 open, toggling 2 closes it and toggling 3 opens 3 instead; an empty index closes
    // whichever is open.
    const std::optional<int> open
        = event.index == state().openDropdown ? std::nullopt : event.index;
    emit(MediaLibraryState{.loading = false, .rows = state().rows, .openDropdown = open});
}

QCoro::Task<> MediaLibraryBloc::deviceChanged()
{
    if (isClosed())
        co_return;
    // Raised before the request is queued, so the new reads carry the new epoch and those in
    // flight no longer match. The read counters are not reset: new numbers stay above the last
    // shown one. Nothing is emitted here, so the page keeps its rows until the request emits.
    ++m_epoch;
    m_statuses.clear();
    m_registered.clear();
    m_registeredCurrent = false;
    add(MediaLibraryRequested{});
    co_return;
}

} // namespace orvia

#include "moc_media_library_bloc.cpp"
