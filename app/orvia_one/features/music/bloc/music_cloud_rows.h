#pragma once

#include "core/device_connection.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// What the music tab's pages of the member's cloud rows (the home's section, the my tab) and
// the music home share.
namespace orvia {

struct ContentModule;
class UrlRouter;

// Waits for `task`; a play refused or failed ends it quietly (the play commands told the user).
[[nodiscard]] QCoro::Task<> withoutPlayFailure(QCoro::Task<> task);
[[nodiscard]] QCoro::Task<> noTap();
// Opens the home's list of one row: its own list when it names one, else the items it shows.
// Nothing without a router; `logTag` names the push in the log.
void openCloudRowViewAll(UrlRouter *router, const ContentModule &module, const QString &logTag);

// Between two connected states, a change of the control address: whether the device id stayed
// (the same streamer at a new address). None when either state is not connected, either
// address is empty or the address stayed.
[[nodiscard]] std::optional<bool> controlAddressChange(
    const std::optional<DeviceConnection> &previous,
    const std::optional<DeviceConnection> &current);

} // namespace orvia
