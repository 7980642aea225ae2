#pragma once

#include "core/result_value.h"

#include <QCoroTask>

// What AmpUseCases and the helpers behind it share.
namespace orvia::amp_detail {

// A write's answer as a flag: true only when it was taken.
QCoro::Task<bool> tookIt(QCoro::Task<ResultValue<bool>> write);
// A preference write left to finish on its own; a failure is logged.
void persist(QCoro::Task<bool> write);

} // namespace orvia::amp_detail
