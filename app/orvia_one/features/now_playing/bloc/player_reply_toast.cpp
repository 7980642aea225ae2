/*
 * Turns refused player commands into toasts: one function reads the key from a reply's error, the
 * other connects the player's refusal signal directly to the toasts.
 */
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"

#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "ui_kit/toast_bloc.h"

namespace orvia {

QString playerRefusalKey(const ResultValue<bool> &reply)
{
    return reply.error ? reply.error->message : QString();
}

QMetaObject::Connection showPlayerRefusals(PlayerBloc &player, ToastBloc &toasts)
{
    return QObject::connect(&player, &PlayerBloc::commandRefused, &toasts, &ToastBloc::showKey);
}

} // namespace orvia
