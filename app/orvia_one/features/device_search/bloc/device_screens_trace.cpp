/*
 * Passes the device screens' trace lines to the debug log under LogArea::Connection.
 */
#include "orvia_one/features/device_search/bloc/device_screens_trace.h"

#include "core/logging.h"

namespace orvia {

void deviceScreensTrace(const QString &line)
{
    Logging::d(LogArea::Connection, line);
}

} // namespace orvia
