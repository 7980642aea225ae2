/*
 * Puts together the desktop shell: zoom, services, search history, header, shell controller,
 * shortcuts, update status and user row. The constructor builds these parts and hands them to one
 * another as plain pointers, and this object owns the ones it makes. Small adapters let the
 * shortcuts and the screen reports reach the navigation and the tracker without depending on how
 * long those live. shellPage then offers the finished controllers to the QML page.
 */
#include "orvia_one/features/shell/bloc/desktop_shell.h"

#include "core/search_history_store.h"
#include "orvia_one/app_state/analytics/orvia_analytics.h"
#include "orvia_one/features/shell/bloc/desktop_keyboard_control.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/features/shell/bloc/pc_update_status_controller.h"
#include "orvia_one/features/shell/bloc/pc_user_row_controller.h"
#include "orvia_one/features/shell/bloc/shell_support.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "orvia_one/shared/social/user_profile_opener.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The shortcuts' tabs and back over the shell's controller; the back waits for the leave
// guards' word.
class DesktopShellNavigation final : public ShortcutNavigation
{
public:
    DesktopShellNavigation(
        MainShellController *shell, UrlRouter *router, ShellLeaveGuards *leaveGuards)
        : m_shell(shell), m_router(router), m_leaveGuards(leaveGuards)
    { }

    void cycleTab(bool reverse) override
    {
        if (m_shell)
            m_shell->cycle(reverse);
    }

    void back() override
    {
        // Without guards nothing can refuse, and the back goes straight to the shell.
        if (m_shell && !(m_leaveGuards && m_leaveGuards->refusesBack()))
            m_shell->back();
    }

    // The page on top of everything leaves politely: a page above the shell from the root
    // stack, else a page pushed on the shown branch; a page that guards its leaving is asked
    // (popRefused) and leaves its own way. A branch's first page and the shell stay.
    bool closeTopmost() override
    {
        if (!m_router)
            return false;
        // While the shell is shown, the page on top lies in the current branch's own stack;
        // otherwise it lies in the root stack that covers the shell.
        PageStackNavigator *top = m_router->isShellShown()
            ? m_router->branchNavigator(m_router->currentBranch())
            : m_router->rootNavigator();
        if (!top || !top->canPop())
            return false;
        top->maybePop();
        // Means that a page was asked, not that it left: the outcome of maybePop is not passed on,
        // so a page that refuses still gives true.
        return true;
    }

    [[nodiscard]] int currentBranch() const override
    {
        // Falls back to the first branch once the router is gone.
        return m_router ? m_router->currentBranch() : 0;
    }

private:
    // The guarded pointers turn null when the shell or router is destroyed, hence the checks
    // above. The leave guards have no such protection and must outlive this object.
    QPointer<MainShellController> m_shell;
    QPointer<UrlRouter> m_router;
    ShellLeaveGuards *m_leaveGuards = nullptr;
};

// The screen-view tracker while it lives.
class TrackedScreenViews final : public ShellScreenViews
{
public:
    explicit TrackedScreenViews(OrviaAnalytics *tracker) : m_tracker(tracker) { }

    void reportScreen(const OrviaScreenView &view) override
    {
        // Views reported after the tracker has gone are dropped.
        if (m_tracker)
            m_tracker->report(view);
    }

private:
    QPointer<OrviaAnalytics> m_tracker;
};

std::unique_ptr<PcUserRowController> makeUserRow(
    const DesktopShell::Inputs &inputs, MainShellController *shell)
{
    // The row takes these three by reference, so it is not made at all when one is missing. The
    // profile opener is optional and leaves an empty hook.
    if (!inputs.auth || !inputs.members || !inputs.events)
        return nullptr;
    auto row
        = std::make_unique<PcUserRowController>(PcUserRowController::Inputs{.auth = *inputs.auth,
            .members = *inputs.members,
            .events = *inputs.events,
            .openProfile = inputs.profiles ? inputs.profiles->openProfileHook() : nullptr});
    // The side navigation is drawn anew with the shell: the row retries a level it could not
    // read then.
    PcUserRowController *target = row.get();
    // With the row as the receiver, both connections end when the row is destroyed.
    QObject::connect(
        shell, &MainShellController::selectedIndexChanged, target, &PcUserRowController::rebuilt);
    QObject::connect(
        shell, &MainShellController::layoutChanged, target, &PcUserRowController::rebuilt);
    return row;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// `router` and `clock` are dereferenced and must not be null, while missing preferences just mean
// no search history. A ServicesBloc is made here when none is passed in, and m_services points at
// whichever is in use. Parts take pointers from parts listed before them (the keyboard needs
// m_navigation, which needs m_shell). C++ initialises members in the order of their declaration,
// so the declarations must keep this order too.
DesktopShell::DesktopShell(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_zoom(std::make_unique<DesktopZoom>(inputs.preferences))
    , m_ownServices(inputs.services
              ? nullptr
              : std::make_unique<ServicesBloc>(
                  ServicesBloc::Inputs{.preferences = inputs.preferences, .events = inputs.events}))
    , m_services(inputs.services ? inputs.services : m_ownServices.get())
    , m_history(
          inputs.preferences ? std::make_unique<SearchHistoryStore>(*inputs.preferences) : nullptr)
    , m_header(std::make_unique<PcHeaderController>(m_history.get(), inputs.search, *inputs.clock))
    , m_screenViews(std::make_unique<TrackedScreenViews>(inputs.analytics))
    , m_shell(std::make_unique<MainShellController>(*inputs.router, inputs.preferences, m_services,
          inputs.events, m_header.get(), *inputs.clock,
          // The Kugou region check comes with its screens.
          MainShellSupport{.leaveGuards = inputs.leaveGuards,
              .allowKugouEntry = {},
              .screenViews = m_screenViews.get()}))
    , m_navigation(std::make_unique<DesktopShellNavigation>(
          m_shell.get(), inputs.router, inputs.leaveGuards))
    , m_keyboard(std::make_unique<DesktopKeyboardControl>(
          DesktopKeyboardControl::Targets{.navigation = m_navigation.get(),
              .playback = inputs.playback,
              .volume = inputs.volume},
          m_zoom.get(), inputs.events))
    , m_updateStatus(
          std::make_unique<PcUpdateStatusController>(inputs.appUpdate, inputs.appVersion))
    , m_userRow(makeUserRow(inputs, m_shell.get()))
{
    // Comes before the channel is given the zoom, so it gets one with the stored level already
    // loaded.
    m_zoom->loadPersisted();
    if (inputs.messenger && inputs.windowChannel)
        inputs.windowChannel->ensureListening(*inputs.messenger, m_zoom.get());
    // Without a window the shortcuts exist but watch nothing.
    if (inputs.window)
        m_keyboard->attach(inputs.window);
}

DesktopShell::~DesktopShell() = default;

UrlRouter::ScreenPage DesktopShell::shellPage() const
{
    // The page gets bare pointers and the controllers stay owned here, so this object must outlive
    // the page. `userRow` is null when makeUserRow had too little to build one, and the page has
    // to cope with that.
    return {u"qrc:/Orvia/Features/Shell/MainShell.qml"_s,
        {{u"shell"_s, QVariant::fromValue<QObject *>(m_shell.get())},
            {u"updateStatus"_s, QVariant::fromValue<QObject *>(m_updateStatus.get())},
            {u"userRow"_s, QVariant::fromValue<QObject *>(m_userRow.get())}}};
}

} // namespace orvia

#include "moc_desktop_shell.cpp"
