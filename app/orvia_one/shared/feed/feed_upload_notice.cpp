/*
 * Shows a notice dialog with one confirm text and suspends until the dialog settles, ignoring its
 * answer; a null dialog service ends it at once.
 */
#include "orvia_one/shared/feed/feed_upload_notice.h"

#include "ui_kit/dialog_service.h"

#include <optional>

namespace orvia {

QCoro::Task<> showFeedUploadNotAllowed(DialogService *dialogs)
{
    if (!dialogs)
        co_return;
    OrviaDialogOptions options{.title = qtTrId("notice"),
        .message = qtTrId("str_feed_upload_not_allowed"),
        .confirmText = qtTrId("confirm")};
    QCoro::Task<std::optional<bool>> dialog = dialogs->showOrviaDialog(std::move(options));
    co_await std::move(dialog);
}

} // namespace orvia
