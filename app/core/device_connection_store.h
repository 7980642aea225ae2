#pragma once

#include "core/device_connection.h"

#include <QCoroTask>

namespace orvia {

class OrviaPreferences;

// The one saved streamer, kept in the preference store under "device.*". Stateless: every call
// goes to the preference store, which answers reads from memory.
class DeviceConnectionStore
{
public:
    explicit DeviceConnectionStore(OrviaPreferences &preferences);

    // The saved record, at once; the empty connection when nothing is saved.
    [[nodiscard]] DeviceConnection load() const;
    // Writes each field that is present and not blank (texts trimmed, the token as it is) and
    // removes the others. "device.recentIp" is written with the address and never removed.
    // Throws PreferencesWriteError when a write did not persist.
    [[nodiscard]] QCoro::Task<> save(DeviceConnection connection) const;
    // Removes every saved field but "device.recentIp". Throws PreferencesWriteError as save().
    [[nodiscard]] QCoro::Task<> clear() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
