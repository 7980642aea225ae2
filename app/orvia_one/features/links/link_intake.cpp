/*
 * Builds the parts that take a link from its source to its page, wires them with raw pointers and
 * starts the gate once all exist.
 */
#include "orvia_one/features/links/link_intake.h"

#include "orvia_one/features/links/deep_link_source.h"
#include "orvia_one/features/links/share_intent_controller.h"
#include "orvia_one/features/links/share_intent_gate.h"
#include "orvia_one/features/links/share_link_resolver.h"
#include "orvia_one/features/links/share_target_router.h"

namespace orvia {

// `preferences`, `clock` and `router` are dereferenced here and must not be null. The controller
// takes the source's pointer, so `m_deepLinks` must stay declared before it.
LinkIntake::LinkIntake(Inputs inputs)
    : m_deepLinks(std::make_unique<DeepLinkSource>(inputs.messenger))
    , m_controller(std::make_unique<ShareIntentController>(
          m_deepLinks.get(), *inputs.preferences, *inputs.clock))
    , m_resolver(std::make_unique<ShareLinkResolver>())
{
    m_router = std::make_unique<ShareTargetRouter>(*inputs.router,
        ShareTargetRouter::Hooks{
            .sources = inputs.sources,
            .pages = inputs.pages,
            .guards = inputs.guards,
            .toasts = inputs.toasts,
            .busy = inputs.busy,
            .shell = inputs.shell,
        });
    m_gate = std::make_unique<ShareIntentGate>(ShareIntentGate::Inputs{
        .controller = m_controller.get(),
        .resolver = m_resolver.get(),
        .clock = inputs.clock,
        .readiness = inputs.readiness,
        .opener = m_router.get(),
        .toasts = inputs.toasts,
        .windowChannel = inputs.windowChannel,
    });
    m_gate->start();
}

// Defaulted here, where the part types are complete. Members go in reverse order, so the gate is
// destroyed before the parts it points to.
LinkIntake::~LinkIntake() = default;

} // namespace orvia
