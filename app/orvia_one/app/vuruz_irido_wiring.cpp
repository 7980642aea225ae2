#include "orvia_one/app/vuruz_irido_wiring.h"

#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"
#include "sources/cloud/vuruz_irido_radio_cloud.h"

#include <QPointer>

namespace orvia {

VuruzIridoWiring::VuruzIridoWiring() = default;
VuruzIridoWiring::~VuruzIridoWiring() = default;

namespace {
namespace ORVIA_UNIT {

VuruzIridoViewController::OpenChannelEditor editorOpener(
    const VuruzIridoWiringInputs &in, VuruzIridoCloud *cloud)
{
    auto *router = qobject_cast<PlayerAwareGoRouter *>(in.router);
    if (!router)
        return {};
    VuruzIridoChannelEditorServices services = in.editor;
    services.dialogs = in.dialogs;
    services.toasts = in.toasts;
    services.busy = &in.root.busyController();
    services.cloud = cloud;
    return [router = QPointer(router), services](
               QObject *page, VuruzIridoBloc &bloc, std::optional<RadioChannel> editing) {
        openVuruzIridoChannelEditScreen(router, page, bloc, std::move(editing), services);
    };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<VuruzIridoWiring> makeVuruzIridoWiring(VuruzIridoWiringInputs in)
{
    AppDependencies &root = in.root;
    auto wiring = std::make_unique<VuruzIridoWiring>();
    wiring->cloud = std::make_unique<VuruzIridoRadioCloud>(root.orviaRadioSource(),
        root.services().vuruzIrido,
        [auth = QPointer<AuthBloc>(&root.authBloc())]() -> std::optional<QString> {
            const std::optional<OrviaUser> user = auth ? auth->currentUser() : std::nullopt;
            return user ? std::optional<QString>(user->accessToken) : std::nullopt;
        });
    wiring->screens = std::make_unique<VuruzIridoScreens>();
    wiring->sortStore = std::make_unique<ListViewStore>(root.preferences());
    VuruzIridoCloud *cloud = wiring->cloud.get();
    EventController *events = in.events;
    std::function<DeviceConnection()> connection = root.connectionGetter();
    wiring->screens->setInputs(
        {.makeBloc = [cloud, events, connection]() -> std::unique_ptr<VuruzIridoBloc> {
             if (!events)
                 return nullptr;
             return std::make_unique<VuruzIridoBloc>(VuruzIridoBloc::Inputs{.cloud = *cloud,
                 .events = *events,
                 .controlBaseOf = [connection] { return connection().controlApiBase(); }});
         },
            .services = {.events = in.events,
                .toasts = in.toasts,
                .dialogs = in.dialogs,
                .busy = &root.busyController(),
                .router = in.router,
                .identity = in.identity,
                .gridColumns = in.gridColumns,
                .openChannelEditor = editorOpener(in, cloud)},
            .cloud = cloud,
            .controlBaseOf = [connection] { return connection().controlApiBase(); },
            .sortStore = wiring->sortStore.get()});
    return wiring;
}

} // namespace orvia
