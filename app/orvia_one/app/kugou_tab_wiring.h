#pragma once

#include "orvia_one/features/kugou/bloc/kugou_account_port.h"

#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class DialogService;
class EventController;
class GridColumns;
class KugouTabScreens;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;

// What reloads the recommendations after a change of streamer.
struct KugouDeviceRefresh
{
    EventController *events = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
};

// The Kugou screen's account pane and recommendations over the root's Kugou sign-in holder and
// content source: the pane's pages open on the shown branch, a recommended album opens its
// detail page. All must outlive the screens.
// `account`: the account pane's account, reports and pages (the purchase page among them).
[[nodiscard]] std::unique_ptr<KugouTabScreens> makeKugouTabScreens(AppDependencies &root,
    PlayerAwareGoRouter *router, DialogService *dialogs, GridColumns *gridColumns, Clock *clock,
    KugouAccountPort account, KugouDeviceRefresh deviceRefresh = {});

} // namespace orvia
