#pragma once

#include "core/result_value.h"

#include <QCoroTask>
#include <QPointer>

namespace orvia {

class ToastBloc;

// Waits for a player command's reply and shows the toast of a failure that carries a message;
// a reply the closed player abandoned, or no toast holder, tells nothing. Start it detached.
QCoro::Task<> toastPlayerFailure(QCoro::Task<ResultValue<bool>> reply, QPointer<ToastBloc> toasts);

} // namespace orvia
