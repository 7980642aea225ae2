#pragma once

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace orvia {

// Where the health monitor learns that this computer's network connectivity changed. It needs
// only a notification and a one-shot read; which values count as a change is the source's
// (distinct consecutive values).
//
// This class itself is a source that never changes: tests call notifyChanged() by hand.
class DeviceConnectivitySource : public QObject
{
    Q_OBJECT

public:
    explicit DeviceConnectivitySource(QObject *parent = nullptr);
    ~DeviceConnectivitySource() override;

    // Reads the current connectivity once. On a computer the result never sets "no Wi-Fi".
    virtual QCoro::Task<> read();

    // Raises changed().
    void notifyChanged();

    // Over QNetworkInformation when the platform has a backend, else one that never changes.
    [[nodiscard]] static std::unique_ptr<DeviceConnectivitySource> createSystem(
        QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DeviceConnectivitySource)
};

} // namespace orvia
