/*
 * Rethrows a captured exception to sort it by type, so that cancellations reach the debug log and
 * other failures the caught-exception log.
 */
#include "core/detach.h"

#include "core/cancellation.h"
#include "core/logging.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void logCaught(const QString &tag, std::exception_ptr error)
{
    try {
        // The pointer must not be null here; watch() checks that before it calls.
        std::rethrow_exception(std::move(error));
    } catch (const MaybeCancelled &thrown) {
        if (thrown.isCancellation())
            Logging::d(tag + u" | cancelled: "_s + Logging::describe(thrown));
        else
            Logging::caught(tag, thrown);
    } catch (const std::exception &thrown) {
        Logging::caught(tag, thrown);
    } catch (...) {
        Logging::caught(tag, std::runtime_error("an exception not derived from std::exception"));
    }
}

} // namespace orvia
