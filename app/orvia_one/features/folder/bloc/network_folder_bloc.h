#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/error_value.h"
#include "core/result_value.h"
#include "models/folder_entry.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "sources/media_library/media_library_folders.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace orvia {

class EventController;
class StreamerStorage;

// The folder tab's sources: loading at first, then the streamer's USB storages and its
// registered network shares (with their media-scan counts once a scanner poll brought them),
// or the error of the last load.
struct NetworkFolderState
{
    enum class Kind { Loading, Ready, Error };
    Kind kind = Kind::Loading;
    QList<NetworkFolderEntry> usbDevices = {};
    QList<NetworkFolderEntry> shares = {};
    // The entries of the answer past the most that are kept.
    qsizetype omitted = 0;
    std::optional<ErrorValue> error = {};

    [[nodiscard]] bool isReady() const { return kind == Kind::Ready; }
    [[nodiscard]] bool isError() const { return kind == Kind::Error; }

    friend bool operator==(const NetworkFolderState &, const NetworkFolderState &) = default;
};

using NetworkFolderReply = Completer<ResultValue<bool>>;

struct NetworkFolderRequested
{
    std::optional<NetworkFolderReply> reply = {};
};
struct NetworkFolderScannerPolled
{
};

// The state holder of the folder tab's source list. A load keeps a shown list while it runs
// (only the first shows the loading state) and starts a scanner poll beside it; each applies
// the last scanner counts it knows, so whichever ends last shows the newest counts. A failed
// poll changes nothing.
//
// It reloads for every change to another streamer (not for a re-read of the same one) and for
// every NetworkShareListChangedEvent.
class NetworkFolderBloc : public ORVIA_BLOC(NetworkFolderState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Must outlive the holder.
        StreamerStorage &folders;
        // Streamer changes and share-list changes; null: none followed.
        EventController *events = nullptr;
    };

    explicit NetworkFolderBloc(Inputs inputs, QObject *parent = nullptr);
    ~NetworkFolderBloc() override;

    // Ends the share-list subscription, then the streamer one, then the holder.
    void close() override;

    // Reloads; the answer is true, the load's error, or empty when the holder closed first.
    QCoro::Task<ResultValue<bool>> blocToFetch();

private:
    Q_DISABLE_COPY_MOVE(NetworkFolderBloc)

    QCoro::Task<> onRequested(NetworkFolderRequested event, Emitter emit);
    QCoro::Task<> onScannerPolled(NetworkFolderScannerPolled event, Emitter emit);
    QCoro::Task<> reloadForStreamer();

    Inputs m_in;
    QList<FolderScannerStatus> m_statuses;
    EventSubscription m_shareChanges;
    DeviceRefreshSubscription m_deviceChanges;
};

} // namespace orvia
