#pragma once

// What the connection test asks of the app around it. The composition root implements it.

#include "core/device_connection.h"
#include "orvia_one/features/device_search/bloc/ping_test_diagnosis.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

// The loaded connection, the computer's current connection kinds, and the system share sheet.
class PingTestSupport
{
public:
    virtual ~PingTestSupport() = default;

    // ConnectionBloc's loaded connection, else the empty one.
    [[nodiscard]] virtual DeviceConnection connection() const = 0;
    [[nodiscard]] virtual QList<ping_test::NetworkKind> networkKinds() const = 0;
    // The system share sheet with a text (orviaShare).
    virtual QCoro::Task<> share(QString text) = 0;

protected:
    PingTestSupport() = default;
};

} // namespace orvia
