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
    // Only locked, nothing was lost: the title says what happened.
    const bool onlyLocked = notices.keyringLocked && paragraphs.size() == 1;
    return {.title = onlyLocked ? qtTrId("startup_keyring_locked_title")
                                : qtTrId("startup_data_reset_title"),
        .message = paragraphs.join(u"\n\n"_s),
        .confirmText = qtTrId("confirm")};
}

QCoro::Task<> showStartUpNotice(StartUpNotices notices, QPointer<DialogService> dialogs,
    std::function<QCoro::Task<>()> nextFrame)
{
    if (!notices.any())
        co_return;
    if (nextFrame) {
        QCoro::Task<> frame = nextFrame();
        co_await std::move(frame);
    }
    if (!dialogs)
        co_return;
    OrviaDialogOptions options = startUpNoticeDialog(notices);
    QCoro::Task<std::optional<bool>> shown = dialogs->showOrviaDialog(std::move(options));
    co_await std::move(shown);
}

} // namespace orvia
