#pragma once

#include <exception>

// How the member's playlist writes read a failed cloud request.
namespace orvia::playlist_failures {

// An HTTP error whose answer carries a status of 500 or more. nullptr and anything else: false.
[[nodiscard]] bool isServerError(const std::exception_ptr &error);

// The request certainly did not reach the cloud, or the cloud certainly did not act on it: the
// connection was refused, or the answer is a 5xx without a body (a proxy or gateway that never
// handed it on). A time-out, a connection lost midway or a 5xx with the cloud's own error body
// may follow a write the cloud has stored: those are false, as is nullptr.
[[nodiscard]] bool certainlyNotReceived(const std::exception_ptr &error);

} // namespace orvia::playlist_failures
