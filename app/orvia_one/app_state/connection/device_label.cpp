/*
 * Chooses a streamer's display text; trimming only tests for a blank name, never alters it.
 */
#include "orvia_one/app_state/connection/device_label.h"

namespace orvia {

QString deviceLabel(const DeviceConnection &connection)
{
    const QString name = connection.name.value_or(QString());
    return !name.trimmed().isEmpty() ? name : connection.ip.value_or(QString());
}

} // namespace orvia
