/*
 * Loads the streamer's storages and shares and merges the media-scan counts into the shares.
 * Streamer changes, share-list changes and blocToFetch() all end in a NetworkFolderRequested
 * event, whose handler also queues a scanner poll. The two handlers meet in m_statuses, the last
 * counts received, so listing and poll may finish in either order.
 */
#include "orvia_one/features/folder/bloc/network_folder_bloc.h"

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "sources/folder/streamer_storage.h"

namespace orvia {

NetworkFolderBloc::NetworkFolderBloc(Inputs inputs, QObject *parent)
    : Bloc(NetworkFolderState{}, parent), m_in(inputs)
{
    on<NetworkFolderRequested>(&NetworkFolderBloc::onRequested);
    on<NetworkFolderScannerPolled>(&NetworkFolderBloc::onScannerPolled);
    if (!m_in.events)
        return;
    m_deviceChanges = subscribeDeviceChanged(
        *m_in.events, [this](const DeviceChangedEvent &) { return reloadForStreamer(); });
    m_shareChanges = m_in.events->subscribe<NetworkShareListChangedEvent>(
        this, [this](const NetworkShareListChangedEvent &) {
            if (!isClosed())
                add(NetworkFolderRequested{});
        });
}

NetworkFolderBloc::~NetworkFolderBloc() = default;

void NetworkFolderBloc::close()
{
    // Both subscriptions end before the base closes, so neither can ask a closed holder for a
    // reload.
    m_shareChanges = {};
    m_deviceChanges.cancel();
    BlocBase::close();
}

QCoro::Task<> NetworkFolderBloc::reloadForStreamer()
{
    if (!isClosed())
        add(NetworkFolderRequested{});
    co_return;
}

QCoro::Task<ResultValue<bool>> NetworkFolderBloc::blocToFetch()
{
    // The completer travels inside the event, and onRequested() completes it on each of its ways
    // out; the other requests carry no reply.
    NetworkFolderReply reply;
    add(NetworkFolderRequested{.reply = reply});
    return reply.future();
}

QCoro::Task<> NetworkFolderBloc::onRequested(NetworkFolderRequested event, Emitter emit)
{
    // A Ready list stays up during a reload, but after an Error the state goes back to Loading and
    // the old error is gone.
    if (!state().isReady())
        emit(NetworkFolderState{});
    add(NetworkFolderScannerPolled{});
    std::exception_ptr failure;
    try {
        auto listing = m_in.folders.listNetworkFolders();
        NetworkFolders folders = co_await std::move(listing);
        // The holder may have closed during the wait. Nothing is emitted then, but the reply still
        // completes, or the caller of blocToFetch() would wait forever.
        if (emit.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
        // m_statuses is read after the wait, so counts from a poll that finished during the
        // listing are included.
        emit(NetworkFolderState{.kind = NetworkFolderState::Kind::Ready,
            .usbDevices = std::move(folders.usbDevices),
            .shares = StreamerStorage::applyScannerStatuses(folders.shares, m_statuses),
            .omitted = folders.omitted});
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isDone()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const ErrorValue error = ErrorValue::fromException(failure);
    // The error state is built afresh, so lists shown until now are dropped along with it.
    emit(NetworkFolderState{.kind = NetworkFolderState::Kind::Error, .error = error});
    safeComplete(event.reply, ResultValue<bool>::fromError(error));
}

QCoro::Task<> NetworkFolderBloc::onScannerPolled(NetworkFolderScannerPolled, Emitter emit)
{
    try {
        auto polling = m_in.folders.fetchScannerStatuses();
        QList<FolderScannerStatus> statuses = co_await std::move(polling);
        if (emit.isDone())
            co_return;
        // Stored before the Ready check: when the poll beats the first listing there are no shares
        // to mark yet, and onRequested() applies these counts later.
        m_statuses = std::move(statuses);
        if (!state().isReady())
            co_return;
        // Copied after the wait, so the USB list and omitted count are the current ones and only
        // the shares change.
        NetworkFolderState next = state();
        next.shares = StreamerStorage::applyScannerStatuses(next.shares, m_statuses);
        emit(std::move(next));
    } catch (const std::exception &) {
        // A failed poll leaves the counts shown; the next one tries again.
    }
}

} // namespace orvia

#include "moc_network_folder_bloc.cpp"
