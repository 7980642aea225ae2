#pragma once

#include "orvia_one/app_state/util/legacy_gallery_pick.h"

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class DialogService;
class EventController;
class FeedComposeScreens;
class PlayerAwareGoRouter;
class ToastBloc;

struct FeedComposeWiringInputs
{
    AppDependencies &root;
    Clock &clock;
    PlayerAwareGoRouter *router = nullptr;
    // Each may be null.
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    EventController *events = nullptr;
    // The system file dialog, asked at each gallery pick (it may come later than the screens);
    // empty: gallery picks add nothing.
    std::function<LegacyGalleryPick::FileChooser()> fileChooser = {};
};

// The feed compose page over the root's feed use case: the busy indicator, the image source
// question, the gallery pick (shrunk, then read off the GUI thread) and the picture search
// page on the compose page's branch. All must outlive the screens.
[[nodiscard]] std::unique_ptr<FeedComposeScreens> makeFeedComposeScreens(
    FeedComposeWiringInputs in);

} // namespace orvia
