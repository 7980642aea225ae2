#pragma once

#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class DialogService;
class EventController;
class GridColumns;
class RadioUseCases;
class RadioScreens;
class ToastBloc;

// The streamer radio screen's pages over the root's radio service: the use case that reads the
// connected streamer, its device token and the signed-in member's token at every call, and the
// screens' maker that gives each page a state holder of its own.
struct RadioWiring
{
    RadioWiring();
    ~RadioWiring();
    RadioWiring(const RadioWiring &) = delete;
    RadioWiring &operator=(const RadioWiring &) = delete;

    std::unique_ptr<RadioUseCases> radio;
    std::unique_ptr<RadioScreens> screens;
};

// All must outlive the wiring; `events` and `clock` may not be null, the others may.
[[nodiscard]] std::unique_ptr<RadioWiring> makeRadioWiring(AppDependencies &root,
    EventController *events, Clock *clock, DialogService *dialogs, ToastBloc *toasts,
    GridColumns *gridColumns);

} // namespace orvia
