/*
 * Builds the FM use cases from the app's services and registers a maker that gives each caller a
 * new screen controller over them.
 */
#include "orvia_one/app/orvia_fm_wiring.h"

#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screen.h"
#include "services/dio_services.h"

namespace orvia {

OrviaFmWiring::OrviaFmWiring(Inputs inputs)
    : m_inputs(std::move(inputs))
    , m_useCases({.service = m_inputs.services.orviaFm, .connection = m_inputs.connection})
{
    // The maker captures `this` and reads the members at each call, so the wiring must stay at its
    // address while pages can still be made.
    m_screens.setMaker([this](QObject *parent) {
        return new OrviaFmScreen(
            {.fm = m_useCases,
                .events = m_inputs.events,
                .clock = m_inputs.clock,
                .tablet = m_inputs.tablet,
                .toasts = m_inputs.toasts,
                .dialogs = m_inputs.dialogs,
                .busy = m_inputs.busy,
                .shouldSkipBackgroundRefresh = m_inputs.shouldSkipBackgroundRefresh},
            parent);
    });
}

OrviaFmWiring::~OrviaFmWiring() = default;

} // namespace orvia
