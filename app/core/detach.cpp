#include "core/detach.h"

#include "core/logging.h"

#include <stdexcept>

namespace orvia {

void logCaught(const QString &tag, std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception &thrown) {
        Logging::caught(tag, thrown);
    } catch (...) {
        Logging::caught(tag, std::runtime_error("an exception not derived from std::exception"));
    }
}

} // namespace orvia
