#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "usecases/device_health_requester.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace orvia {

class VerifiedHttpsDevices;

// The health checks the monitor sends, with this computer's identity: one check of a base at
// a time, whose answer whoever asks the same base meanwhile shares; and the rule of whether a
// streamer may be asked over plain http at all.
class DeviceHealthChecks
{
public:
    struct Inputs
    {
        // Sends the checks; required.
        std::shared_ptr<DeviceHealthRequester> requester = {};
        // The client identity sent with every check.
        QString clientName = {};
        int clientType = 4;
        QString clientVersion = {};
        // This computer's address as sent with every check, read at each one.
        std::function<QString()> connectIp = {};
        // The streamers known over verified https. Null: any may be asked over plain http.
        VerifiedHttpsDevices *httpsDevices = nullptr;
        // A check that ends after it is gone forgets nothing; must outlive this otherwise.
        QObject *guard = nullptr;
    };

    explicit DeviceHealthChecks(Inputs inputs);

    // The streamer's answer at `base` within `limit`; a failed check reads as (false, false).
    // Throws only what the requester throws, to everyone sharing the check.
    QCoro::Task<DeviceHealthAnswer> check(QString base, std::chrono::milliseconds limit);

    // Whether the streamer of `connection` may be asked over plain http at all.
    [[nodiscard]] bool mayAskOverPlainHttp(const DeviceConnection &connection) const;

private:
    void forget(const QString &base, const Completer<DeviceHealthAnswer> &mine);

    Inputs m_in;
    QPointer<QObject> m_guard;
    QHash<QString, Completer<DeviceHealthAnswer>> m_inFlight;
};

} // namespace orvia
