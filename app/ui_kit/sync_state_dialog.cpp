/*
 * Opens a progress dialog from one reading of the state and updates it from a new reading on each
 * refresh.
 */
#include "ui_kit/sync_state_dialog.h"

#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/service_sync.h"

namespace orvia {

SyncStateDialog::SyncStateDialog(
    DialogService &dialogs, std::function<SyncProgress()> select, QObject *parent)
    : QObject(parent), m_select(std::move(select))
{
    const SyncProgress progress = m_select();
    m_request = dialogs.openSyncProgressDialog(qtTrId("tidal_sync_dialog_title"),
        qtTrId("tidal_sync_confirm"), qtTrId("tidal_sync_dialog_wait"),
        syncTypeLabel(progress.syncType), progress.done, progress.total);
}

SyncStateDialog::~SyncStateDialog() = default;

void SyncStateDialog::refresh()
{
    // The request is held by a QPointer, so state changes that arrive after it is destroyed are
    // dropped without calling m_select.
    if (!m_request)
        return;
    const SyncProgress progress = m_select();
    m_request->setProgress(progress.done, progress.total, qtTrId("tidal_sync_dialog_wait"),
        syncTypeLabel(progress.syncType));
}

} // namespace orvia

#include "moc_sync_state_dialog.cpp"
