#pragma once

#include "core/orvia_preferences.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace orvia {

class DialogService;

// The one dialog that tells the user what the stores had to set aside when they opened: the
// settings reset, the sign-ins and the streamer's pairing lost, the sign-ins kept shut in a
// locked keyring, the sign-ins kept in the encrypted file for want of a keyring (with the
// choice not to remember them on this computer), or several of these. Its texts are
// translated when it is made.
[[nodiscard]] OrviaDialogOptions startUpNoticeDialog(const StartUpNotices &notices);

// Shows startUpNoticeDialog once `nextFrame` has completed (at once when it is empty), so the
// dialog comes over the first screen; nothing when there is nothing to tell or the dialogs
// are gone by then. Completes when the user has closed it; `forgetSignIns` runs when the user
// chose not to remember sign-ins on this computer.
QCoro::Task<> showStartUpNotice(StartUpNotices notices, QPointer<DialogService> dialogs,
    std::function<QCoro::Task<>()> nextFrame, std::function<void()> forgetSignIns = {});

} // namespace orvia
