#pragma once

#include "core/error_value.h"

#include <optional>

namespace orvia {

// The outcome of a repository call or of a state-holder request.
//
// Both fields absent is the empty result: the usual answer for a request that failed or was
// ignored with nothing to show. A result is successful when `error` is absent; requests
// without data of their own answer success with `data` true; ResultValue<> is their type.
template<typename T = bool>
struct ResultValue
{
    std::optional<T> data = {};
    std::optional<ErrorValue> error = {};

    [[nodiscard]] static ResultValue fromSuccess(T value) { return {std::move(value), {}}; }
    [[nodiscard]] static ResultValue fromError(ErrorValue failure)
    {
        return {{}, std::move(failure)};
    }
    [[nodiscard]] static ResultValue fromValue(
        std::optional<ErrorValue> failure, std::optional<T> value = {})
    {
        return {std::move(value), std::move(failure)};
    }

    friend bool operator==(const ResultValue &, const ResultValue &) = default;
};

} // namespace orvia
