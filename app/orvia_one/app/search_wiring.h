#pragma once

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class ContentSectionServices;
class DialogService;
class EventController;
class VuruzIridoCloud;
class GlobalSearchRegistration;
class GlobalSearchScreens;
class PlayerAwareGoRouter;
class SearchHistoryStore;
class ServiceLoginGuard;
class ToastBloc;

// The global search: its pages' maker over the root's nine content sources, the sign-in and
// installed tests that decide which sources are searched, and the header's way into an open
// search page (the registration, made before the shell, which hands it to its header).
struct SearchWiring
{
    SearchWiring();
    ~SearchWiring();
    SearchWiring(const SearchWiring &) = delete;
    SearchWiring &operator=(const SearchWiring &) = delete;

    std::unique_ptr<SearchHistoryStore> history;
    std::unique_ptr<GlobalSearchScreens> screens;
};

struct SearchWiringInputs
{
    AppDependencies &root;
    PlayerAwareGoRouter &router;
    Clock &clock;
    // Must outlive the wiring.
    GlobalSearchRegistration &registration;
    // Each may be null.
    ServiceLoginGuard *guard = nullptr;
    ToastBloc *toasts = nullptr;
    ContentSectionServices *sections = nullptr;
    DialogService *dialogs = nullptr;
    VuruzIridoCloud *radioCloud = nullptr;
    EventController *events = nullptr;
};

[[nodiscard]] std::unique_ptr<SearchWiring> makeSearchWiring(SearchWiringInputs in);

// The header's suggestions: the video service's, empty while the streamer has no video service.
[[nodiscard]] std::function<QCoro::Task<QStringList>(QString text)> headerSuggestions(
    AppDependencies &root);

} // namespace orvia
