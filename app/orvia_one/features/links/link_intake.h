#pragma once

#include "orvia_one/features/links/share_link_support.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

class BusyController;
class Clock;
class DeepLinkSource;
class OrviaPreferences;
class PcWindowChannel;
class PlayerAwareGoRouter;
class ShareIntentController;
class ShareIntentGate;
class ShareLinkResolver;
class ShareTargetRouter;

// The link intake as the app puts it together: links from the runner's hand-off and drops on
// the window, read by the share-link parser and opened by the share-target router.
class LinkIntake
{
public:
    struct Inputs
    {
        engine::Messenger *messenger = nullptr; // null: no runner, no links
        OrviaPreferences *preferences = nullptr;
        Clock *clock = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        // Null: no busy overlay while a shared item loads.
        BusyController *busy = nullptr;
        // The window channel the drops come over; null: no drops. Must outlive the intake.
        PcWindowChannel *windowChannel = nullptr;
        // What a shared link's item is loaded from and where its page opens; null: nothing is
        // found, nothing opens.
        ShareTargetSources *sources = nullptr;
        ShareTargetPages *pages = nullptr;
        // What a link must pass; null: nothing blocks a link.
        ShareLinkGuards *guards = nullptr;
        // How minimize mode puts a page on its service's branch; null: minimize mode is off.
        ShareLinkShell *shell = nullptr;
        // When the app is ready for links; null: at once.
        ShareLinkReadiness *readiness = nullptr;
        ShareLinkToasts *toasts = nullptr;
        // The interfaces above must outlive the intake.
    };

    explicit LinkIntake(Inputs inputs);
    ~LinkIntake();

    [[nodiscard]] ShareIntentGate &gate() const { return *m_gate; }

private:
    Q_DISABLE_COPY_MOVE(LinkIntake)

    std::unique_ptr<DeepLinkSource> m_deepLinks;
    std::unique_ptr<ShareIntentController> m_controller;
    std::unique_ptr<ShareLinkResolver> m_resolver;
    std::unique_ptr<ShareTargetRouter> m_router;
    std::unique_ptr<ShareIntentGate> m_gate;
};

} // namespace orvia
