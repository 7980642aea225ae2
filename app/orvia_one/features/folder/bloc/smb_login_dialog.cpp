/*
 * Asks the user through DialogService and turns the answer into an optional result. The login
 * dialog shares a form object with its QML content and reads the fields back once the dialog has
 * answered; the edit dialog maps the chosen position to an action.
 */
#include "orvia_one/features/folder/bloc/smb_login_dialog.h"

#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"
#include "ui_kit/dialog_service.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<std::optional<SmbLoginAnswer>> showSmbLoginDialog(
    DialogService &dialogs, QString subtitle, QString initialUser, QString initialPassword)
{
    // The closing dialog may still read the form: it goes with the next turn of the loop.
    const std::unique_ptr<NetworkFolderForm, void (*)(NetworkFolderForm *)> owned(
        new NetworkFolderForm, [](NetworkFolderForm *form) { form->deleteLater(); });
    NetworkFolderForm &form = *owned;
    form.id = initialUser;
    form.password = initialPassword;
    OrviaDialogOptions options{.title = qtTrId("network_login"),
        .subtitle = subtitle,
        .content = QUrl(u"qrc:/Orvia/Features/Folder/SmbLoginContent.qml"_s),
        .contentProperties = {{u"form"_s, QVariant::fromValue<QObject *>(&form)}},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    auto showing = dialogs.showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(showing);
    // True both for an empty optional (dismissed) and for false (cancelled), so only a confirmed
    // dialog goes on to read the form.
    if (answer != true)
        co_return std::nullopt;
    co_return SmbLoginAnswer{.password = form.password, .username = form.id.trimmed()};
}

QCoro::Task<std::optional<LoginEditAction>> showLoginEditDialog(
    DialogService &dialogs, QString title)
{
    auto choosing = dialogs.showChoiceDialog(std::move(title), QString(),
        {qtTrId("smb_sub_menu_modify"), qtTrId("smb_sub_menu_deleted")}, qtTrId("confirm"),
        qtTrId("cancel"));
    const std::optional<int> chosen = co_await std::move(choosing);
    if (!chosen)
        co_return std::nullopt;
    // The number is the position in the list of texts passed above: 0 modifies, 1 removes.
    // Reordering those texts without changing this line would swap the two actions.
    co_return *chosen == 1 ? LoginEditAction::remove : LoginEditAction::modify;
}

} // namespace orvia
