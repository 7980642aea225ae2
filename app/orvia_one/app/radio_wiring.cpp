#include "orvia_one/app/radio_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/radio/bloc/radio_bloc.h"
#include "orvia_one/features/radio/bloc/radio_screens.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"
#include "usecases/radio_use_cases.h"

#include <QPointer>

namespace orvia {

RadioWiring::RadioWiring() = default;
RadioWiring::~RadioWiring() = default;

std::unique_ptr<RadioWiring> makeRadioWiring(AppDependencies &root, EventController *events,
    Clock *clock, DialogService *dialogs, ToastBloc *toasts, GridColumns *gridColumns)
{
    auto wiring = std::make_unique<RadioWiring>();
    wiring->radio = std::make_unique<RadioUseCases>(RadioUseCases::Inputs{
        .service = root.services().radio,
        .connection = root.connectionGetter(),
        .memberToken = [auth = QPointer<AuthBloc>(&root.authBloc())]() -> std::optional<QString> {
            const std::optional<OrviaUser> user = auth ? auth->currentUser() : std::nullopt;
            return user ? std::optional<QString>(user->accessToken) : std::nullopt;
        }});
    wiring->screens = std::make_unique<RadioScreens>();
    RadioUseCases *radio = wiring->radio.get();
    wiring->screens->setInputs({.makeBloc = [radio, events, clock]() -> std::unique_ptr<RadioBloc> {
                                    if (!events || !clock)
                                        return nullptr;
                                    return std::make_unique<RadioBloc>(RadioBloc::Inputs{
                                        .radio = *radio, .events = *events, .clock = *clock});
                                },
        .dialogs = dialogs,
        .toasts = toasts,
        .busy = &root.busyController(),
        .gridColumns = gridColumns});
    return wiring;
}

} // namespace orvia
