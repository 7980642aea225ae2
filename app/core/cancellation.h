#pragma once

#include <exception>

namespace orvia {

// An exception that may only say that its work was called off, as a cancelled request does.
// Such an end is routine: whoever logs a caught exception logs a cancellation at debug level,
// not as an error.
class MaybeCancelled : public std::exception
{
public:
    [[nodiscard]] virtual bool isCancellation() const noexcept = 0;
};

} // namespace orvia
