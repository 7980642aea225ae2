#pragma once

#include "core/result_value.h"

#include <QMetaObject>
#include <QString>

namespace orvia {

class PlayerBloc;
class ToastBloc;

// The toast key of a player command's reply: the streamer's reason when it refused the command
// with one; the empty text when the command went through or there is nothing to say (a thrown
// failure, no streamer, a closed player).
[[nodiscard]] QString playerRefusalKey(const ResultValue<bool> &reply);

// The one place where the refused player commands are shown: every refusal the player tells
// (PlayerBloc::commandRefused), whichever entry point sent the command (mini player, player
// tab, keyboard, media keys), becomes a toast of `toasts`. Ends with either of them.
QMetaObject::Connection showPlayerRefusals(PlayerBloc &player, ToastBloc &toasts);

} // namespace orvia
