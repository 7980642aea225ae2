/*
 * Turns the start-up's flags into one dialog, then shows it and acts on the answer. Each flag set
 * adds its own paragraph, and the title and buttons are chosen afterwards from the flags and the
 * paragraph count.
 */
#include "orvia_one/app/start_up_notice.h"

#include "ui_kit/dialog_service.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaDialogOptions startUpNoticeDialog(const StartUpNotices &notices)
{
    QStringList paragraphs;
    if (notices.settingsReset)
        paragraphs.append(qtTrId("startup_settings_reset_body"));
    if (notices.settingsPartlyReset)
        paragraphs.append(qtTrId("startup_settings_partly_reset_body"));
    if (notices.secretsReset)
        paragraphs.append(qtTrId("startup_secrets_reset_body"));
    if (notices.keyringLocked)
        paragraphs.append(qtTrId("startup_keyring_locked_body"));
    if (notices.secretsInFile)
        paragraphs.append(qtTrId("startup_secrets_in_file_body"));
    // One notice alone, nothing was lost: the title says what happened.
    QString title = qtTrId("startup_data_reset_title");
    // With keyringLocked and settingsReset both set there are two paragraphs, so the general reset
    // title stays.
    if (paragraphs.size() == 1 && notices.keyringLocked)
        title = qtTrId("startup_keyring_locked_title");
    else if (paragraphs.size() == 1 && notices.secretsInFile)
        title = qtTrId("startup_secrets_in_file_title");
    OrviaDialogOptions options{.title = title,
        .message = paragraphs.join(u"\n\n"_s),
        .confirmText = qtTrId(notices.secretsInFile ? "startup_secrets_keep" : "confirm")};
    // Depends on this flag alone, so the choice is offered even when other notices share the
    // dialog.
    if (notices.secretsInFile)
        options.cancelText = qtTrId("startup_secrets_forget");
    return options;
}

// The parameters are taken by value because the coroutine uses them after it has been suspended.
QCoro::Task<> showStartUpNotice(StartUpNotices notices, QPointer<DialogService> dialogs,
    std::function<QCoro::Task<>()> nextFrame, std::function<void()> forgetSignIns)
{
    if (!notices.any())
        co_return;
    if (nextFrame) {
        QCoro::Task<> frame = nextFrame();
        co_await std::move(frame);
    }
    // Tested after the wait, since the service may be destroyed during it.
    if (!dialogs)
        co_return;
    OrviaDialogOptions options = startUpNoticeDialog(notices);
    QCoro::Task<std::optional<bool>> shown = dialogs->showOrviaDialog(std::move(options));
    // An empty optional is not equal to false, so a dismissal fails the test below, whereas
    // `!answer` would match it.
    const std::optional<bool> answer = co_await std::move(shown);
    // Only the cancel button says "do not remember"; a dismissal keeps things as they are.
    if (notices.secretsInFile && answer == false && forgetSignIns)
        forgetSignIns();
}

} // namespace orvia
