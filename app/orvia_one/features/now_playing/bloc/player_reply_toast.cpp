#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"

#include "core/completer.h"
#include "ui_kit/toast_bloc.h"

namespace orvia {

QCoro::Task<> toastPlayerFailure(QCoro::Task<ResultValue<bool>> reply, QPointer<ToastBloc> toasts)
{
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        if (result.error && !result.error->message.isEmpty() && toasts)
            toasts->showKey(result.error->message);
    } catch (const AbandonedCompleterError &) { }
}

} // namespace orvia
