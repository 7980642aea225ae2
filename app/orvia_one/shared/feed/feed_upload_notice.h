#pragma once

#include <QCoroTask>

namespace orvia {

class DialogService;

// What the user is told when the feed refuses a post (FeedUploadOutcome::notAllowed), from the
// post composer or the playlist editor: the notice dialog, answered by its confirm button.
// Nothing without a dialog service, which must outlive the dialog.
[[nodiscard]] QCoro::Task<> showFeedUploadNotAllowed(DialogService *dialogs);

} // namespace orvia
