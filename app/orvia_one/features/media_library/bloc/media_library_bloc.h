#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/media_library_source.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "sources/media_library/media_library_folders.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace orvia {

class EventController;

// The media-library page: loading until the first request ends, then ready with the merged
// rows and the row whose interval list is open.
struct MediaLibraryState
{
    bool loading = true;
    QList<MediaLibrarySource> rows = {};
    std::optional<int> openDropdown = {};

    friend bool operator==(const MediaLibraryState &, const MediaLibraryState &) = default;
};

using MediaLibraryReply = Completer<ResultValue<bool>>;

struct MediaLibraryRequested
{
    std::optional<MediaLibraryReply> reply = {};
    bool showLoading = false;
};
struct MediaLibraryPolled
{
};
struct MediaLibraryScannerPolled
{
};
struct MediaLibraryDropdownToggled
{
    std::optional<int> index = {};
};

// The state holder of the media-library page. Its rows are always the merge of the last
// registered sources and the last scanner states, each list kept from the newest answer.
//
// Handlers overlap. Each read takes a number when it starts: an answer older than one already
// shown is dropped, and so is every answer to a read that started before a change of streamer,
// so the rows of the previous streamer never come back (a dropped request is answered empty).
// A request's reply holds true, or the error of a failed source list (the rows shown stay);
// polls fail silently. A change to another streamer forgets the scanner states and requests
// again without the loading state.
class MediaLibraryBloc : public ORVIA_BLOC(MediaLibraryState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Must outlive the holder.
        MediaLibraryFolders &interceptor;
        // Streamer changes; null: none followed.
        EventController *events = nullptr;
    };

    explicit MediaLibraryBloc(Inputs inputs, QObject *parent = nullptr);
    ~MediaLibraryBloc() override;

    // Ends the streamer subscription, then the holder.
    void close() override;

    QCoro::Task<ResultValue<bool>> blocToFetch();
    void blocToToggleDropdown(std::optional<int> index);

private:
    Q_DISABLE_COPY_MOVE(MediaLibraryBloc)

    // Where a read started: its number among the reads of its list and the streamer epoch.
    struct Ticket
    {
        quint64 number = 0;
        quint64 epoch = 0;
    };

    QCoro::Task<> onRequested(MediaLibraryRequested event, Emitter emit);
    QCoro::Task<> onPolled(MediaLibraryPolled event, Emitter emit);
    QCoro::Task<> onScannerPolled(MediaLibraryScannerPolled event, Emitter emit);
    void onDropdownToggled(MediaLibraryDropdownToggled event, Emitter emit);
    QCoro::Task<> deviceChanged();

    [[nodiscard]] Ticket nextRegisteredTicket() { return {++m_registeredIssued, m_epoch}; }
    // True, and the list's newest shown answer moved on, when the answer of `ticket` may show.
    [[nodiscard]] bool acceptRegistered(Ticket ticket);
    [[nodiscard]] MediaLibraryState merged(std::optional<int> openDropdown) const;

    Inputs m_in;
    QList<MediaLibrarySource> m_registered;
    QList<FolderScannerStatus> m_statuses;
    quint64 m_epoch = 0;
    quint64 m_registeredIssued = 0;
    quint64 m_registeredShown = 0;
    // The registered sources are the current streamer's.
    bool m_registeredCurrent = true;
    quint64 m_scannerIssued = 0;
    quint64 m_scannerShown = 0;
    DeviceRefreshSubscription m_deviceChanges;
};

} // namespace orvia
