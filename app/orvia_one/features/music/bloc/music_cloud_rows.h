#pragma once

#include "core/device_connection.h"
#include "models/content_item.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// What the music tab's pages of the member's cloud rows (the home's section, the my tab) and
// the music home share.
namespace orvia {

class ContentNavigator;
struct ContentModule;
class OrviaHomeFeedNavigation;
class PlayCommands;
class UrlRouter;

// Waits for `task`; a play refused or failed ends it quietly (the play commands told the user).
[[nodiscard]] QCoro::Task<> withoutPlayFailure(QCoro::Task<> task);
[[nodiscard]] QCoro::Task<> noTap();
// Opens the home's list of one row: its own list when it names one, else the items it shows.
// Nothing without a router; `logTag` names the push in the log.
void openCloudRowViewAll(UrlRouter *router, const ContentModule &module, const QString &logTag);

// What a tap on an item of the cloud rows goes through; each may be null, and each must outlive
// the tap.
struct CloudRowTapRoutes
{
    // The page a tap opens from and the sign-in guard of a streaming-service item; null: no
    // page, and every item passes.
    OrviaHomeFeedNavigation *navigation = nullptr;
    const ContentNavigator *navigator = nullptr;
    const PlayCommands *actions = nullptr;
};

// A tapped item of the cloud rows, once its service's sign-in allows it (nothing more once
// `owner` went meanwhile): an album, playlist, mix or artist opens its detail page as one of
// `opensWith`; any other item plays through `provider`, and without one nothing happens.
[[nodiscard]] QCoro::Task<> openOrPlayCloudRowItem(QPointer<const QObject> owner,
    CloudRowTapRoutes routes, ContentItem item, QString opensWith,
    std::optional<ContentProvider> provider);

// Between two connected states, a change of the control address: whether the device id stayed
// (the same streamer at a new address). None when either state is not connected, either
// address is empty or the address stayed.
[[nodiscard]] std::optional<bool> controlAddressChange(
    const std::optional<DeviceConnection> &previous,
    const std::optional<DeviceConnection> &current);

} // namespace orvia
