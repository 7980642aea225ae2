#pragma once

#include "models/discovered_device.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class DeviceDiscovery;

// Finds the record the search screen connects to at an address: among the search's records,
// through the streamer's LAN address when it is in its own access-point mode ("0.0.0.0"), or
// by asking the streamer at the address. Owned by DeviceSearchScreenController.
class DeviceRecordFinder : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Null: only the search's records are used.
        DeviceDiscovery *discovery = nullptr;
        // Null: the look-ups run without the busy overlay.
        BusyController *busy = nullptr;
        // Shows that no streamer was found at the address; empty: nothing is shown.
        std::function<void()> notFound = {};
    };

    explicit DeviceRecordFinder(Inputs inputs);
    ~DeviceRecordFinder() override;

    // The records of `devices` at the address, narrowed to the preferred id when one is given;
    // a preferred id found at no record of the address is looked for among all records.
    [[nodiscard]] static QList<DiscoveredDevice> candidatesAt(
        const QList<DiscoveredDevice> &devices, const QString &address, const QString &preferredId);

    // The record to connect, its `ip` the address to connect to. A complete first candidate is
    // taken as it is; otherwise the streamer is asked at the address. Calls notFound when there
    // is none.
    QCoro::Task<std::optional<DiscoveredDevice>> findRecord(
        QString address, QString preferredId, QList<DiscoveredDevice> candidates);

private:
    Q_DISABLE_COPY_MOVE(DeviceRecordFinder)

    QCoro::Task<std::optional<QString>> accessPointLanAddress(QString deviceId);
    void showNotFound();

    Inputs m_in;
};

} // namespace orvia
