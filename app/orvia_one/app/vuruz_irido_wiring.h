#pragma once

#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"

#include <memory>

namespace orvia {

class AppDependencies;
class DialogService;
class EventController;
class GridColumns;
class ListViewStore;
class OrviaAuthIdentity;
class ToastBloc;
class UrlRouter;
class VuruzIridoCloud;
class VuruzIridoScreens;

// The VuruzIrido page over the root's radio cloud: the use case beside the radio content
// source (the member's channels, the genres and the channel changes, with the signed-in
// member's token at every call) and the screens' maker that gives each page a state holder of
// its own.
struct VuruzIridoWiring
{
    VuruzIridoWiring();
    ~VuruzIridoWiring();
    VuruzIridoWiring(const VuruzIridoWiring &) = delete;
    VuruzIridoWiring &operator=(const VuruzIridoWiring &) = delete;

    std::unique_ptr<VuruzIridoCloud> cloud;
    // Keeps the channel lists' sort order.
    std::unique_ptr<ListViewStore> sortStore;
    std::unique_ptr<VuruzIridoScreens> screens;
};

struct VuruzIridoWiringInputs
{
    AppDependencies &root;
    // May not be null.
    EventController *events = nullptr;
    // Each may be null.
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    UrlRouter *router = nullptr;
    OrviaAuthIdentity *identity = nullptr;
    GridColumns *gridColumns = nullptr;
    // The channel editor's picture sources (the router, dialogs, toasts, busy overlay and
    // cloud are filled in here); without a router the editor is not offered.
    VuruzIridoChannelEditorServices editor = {};
};

// All must outlive the wiring.
[[nodiscard]] std::unique_ptr<VuruzIridoWiring> makeVuruzIridoWiring(VuruzIridoWiringInputs in);

} // namespace orvia
