#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaPreferences;

// The streamer last chosen, by device id and address, which the device search offers first.
// Stateless: every call goes to the preference store, which answers reads from memory.
class RecentDeviceStore
{
public:
    explicit RecentDeviceStore(OrviaPreferences &preferences);

    // Empty when none was chosen.
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] QString deviceIp() const;
    // Writes the id, then the address.
    QCoro::Task<bool> setDevice(QString deviceId, QString ip) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
