#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace orvia {

class DialogService;

// What the SMB login dialog answers: the password as typed, the user trimmed.
struct SmbLoginAnswer
{
    QString password = {};
    QString username = {};

    friend bool operator==(const SmbLoginAnswer &, const SmbLoginAnswer &) = default;
};

// The choices of a saved login's dialog, in the order it offers them.
enum class LoginEditAction { modify, remove };

// Asks for a host's user and password ("network_login", `subtitle` the host's name), the
// fields filled with the initial values, the password masked; none when cancelled or
// dismissed. Nothing is checked here: an empty user fails the login check later.
[[nodiscard]] QCoro::Task<std::optional<SmbLoginAnswer>> showSmbLoginDialog(
    DialogService &dialogs, QString subtitle, QString initialUser, QString initialPassword);

// Offers to change or delete a saved login ("smb_sub_menu_modify", "smb_sub_menu_deleted"),
// change selected at the start; none when cancelled or dismissed.
[[nodiscard]] QCoro::Task<std::optional<LoginEditAction>> showLoginEditDialog(
    DialogService &dialogs, QString title);

} // namespace orvia
