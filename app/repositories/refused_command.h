#pragma once

#include "core/result_value.h"
#include "repositories/repository_mixin.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

// The command shape for a service call that reports a failure it judged itself (a refusal
// code in a 2xx answer, a base it will not send to) as a `Refusal`, a std::logic_error that
// the shared catch would let through as a programming error: here it is the result's error
// like any other failure, the exception kept.
template<class Refusal>
QCoro::Task<ResultValue<bool>> refusedCommand(QCoro::Task<> call)
{
    std::optional<ErrorValue> refused;
    try {
        QCoro::Task<ResultValue<bool>> sending = RepositoryMixin::command(std::move(call));
        co_return co_await std::move(sending);
    } catch (const Refusal &error) {
        refused = ErrorValue::fromException(error);
    }
    co_return ResultValue<bool>::fromValue(std::move(refused), false);
}

} // namespace orvia
