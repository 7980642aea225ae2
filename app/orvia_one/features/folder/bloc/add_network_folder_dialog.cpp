/*
 * Asks for a network share in a dialog and turns the way it closed into an optional login. The
 * form object lives in the coroutine across the wait, and the QML content edits its fields. After
 * the dialog closes, the fields go to networkShareAnswer, which cleans and checks them.
 */
#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"

#include "ui_kit/dialog_service.h"

#include <QRegularExpression>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool isNetworkShareUrl(const QString &url)
{
    static const QRegularExpression pattern(
        u"^(https?|smb|ftp|sftp)://.+"_s, QRegularExpression::CaseInsensitiveOption);
    return pattern.match(url).hasMatch();
}

std::optional<NetworkShareLogin> networkShareAnswer(
    std::optional<bool> confirmed, const QString &url, const QString &id, const QString &password)
{
    const QString trimmedUrl = url.trimmed();
    // Comparing with true covers both an answer of false and no answer at all.
    if (confirmed != true || !isNetworkShareUrl(trimmedUrl))
        return std::nullopt;
    return NetworkShareLogin{.id = id.trimmed(), .password = password, .url = trimmedUrl};
}

QCoro::Task<std::optional<NetworkShareLogin>> showAddNetworkFolderDialog(
    DialogService &dialogs, NetworkShareLogin initial)
{
    // The closing dialog may still read the form: it goes with the next turn of the loop.
    const std::unique_ptr<NetworkFolderForm, void (*)(NetworkFolderForm *)> owned(
        new NetworkFolderForm, [](NetworkFolderForm *form) { form->deleteLater(); });
    NetworkFolderForm &form = *owned;
    form.url = initial.url;
    form.id = initial.id;
    form.password = initial.password;
    OrviaDialogOptions options{.title = qtTrId("network_add"),
        .content = QUrl(u"qrc:/Orvia/Features/Folder/AddNetworkFolderContent.qml"_s),
        .contentProperties = {{u"form"_s, QVariant::fromValue<QObject *>(&form)}},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    auto showing = dialogs.showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(showing);
    co_return networkShareAnswer(answer, form.url, form.id, form.password);
}

} // namespace orvia

#include "moc_add_network_folder_dialog.cpp"
