#pragma once

#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screens.h"
#include "usecases/orvia_fm_use_cases.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class BusyController;
class Clock;
class DialogService;
class EventController;
class ToastBloc;
struct DioServices;

// The FM tuner's use case and the makers of its screen's controllers, made once by the app
// object: every "/orviafm" page gets a controller of its own over the same use case.
class OrviaFmWiring
{
public:
    struct Inputs
    {
        // All must outlive the wiring.
        DioServices &services;
        EventController &events;
        Clock &clock;
        std::function<DeviceConnection()> connection;
        bool tablet = false;
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        BusyController *busy = nullptr;
        std::function<QCoro::Task<bool>()> shouldSkipBackgroundRefresh = {};
    };

    explicit OrviaFmWiring(Inputs inputs);
    ~OrviaFmWiring();

    [[nodiscard]] OrviaFmUseCases &useCases() { return m_useCases; }
    [[nodiscard]] OrviaFmScreens &screens() { return m_screens; }

private:
    Inputs m_inputs;
    OrviaFmUseCases m_useCases;
    OrviaFmScreens m_screens;
};

} // namespace orvia
