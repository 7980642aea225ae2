#include "orvia_one/features/shell/bloc/desktop_shell.h"

#include "core/search_history_store.h"
#include "orvia_one/core/analytics/orvia_analytics.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "orvia_one/features/shell/bloc/desktop_keyboard_control.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/features/shell/bloc/pc_update_status_controller.h"
#include "orvia_one/features/shell/bloc/pc_user_row_controller.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "orvia_one/shared/shell/desktop_zoom.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "orvia_one/shared/shell/services_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

PcHeaderController::Hooks headerHooks(const DesktopShell::Inputs &inputs)
{
    QPointer<UrlRouter> guarded(inputs.router);
    QPointer<GlobalSearchRegistration> search(inputs.search);
    return PcHeaderController::Hooks{
        .suggestions = inputs.suggestions,
        .currentPath = [guarded] { return guarded ? guarded->path() : QString(); },
        .isGlobalSearchOpen = [search] { return search && search->isOpen(); },
        .updateOpenSearch =
            [search](const QString &text) {
                if (search)
                    search->updateFromHeader(text);
            },
        .submitToOpenSearch =
            [search](const QString &query) {
                if (search)
                    search->submitFromHeader(query);
            },
        .showGlobalSearch =
            [guarded](const QString &service, const QString &query) {
                if (guarded)
                    guarded->pushLocation(u"/global_search"_s,
                        QVariantMap{{u"query"_s, query}, {u"service"_s, service}});
            },
    };
}

// Each key press adds a new event: an event carries its own reply.
template<typename Event>
std::function<void()> addingTo(QPointer<AbstractPlayerBloc> player)
{
    return [player] {
        if (player)
            player->add(Event{});
    };
}

// A player command as the screens' buttons send it; its refusal is told by
// showPlayerRefusals.
std::function<void()> commanding(
    QPointer<AbstractPlayerBloc> player, QCoro::QmlTask (AbstractPlayerBloc::*command)())
{
    return [player, command] {
        if (player)
            (player->*command)();
    };
}

DesktopKeyboardControl::Hooks keyboardHooks(
    MainShellController *shell, const DesktopShell::Inputs &inputs)
{
    UrlRouter *router = inputs.router;
    AbstractPlayerBloc *player = inputs.player;
    ConnectionBloc *connection = inputs.connection;
    QPointer<RemoteAmpBloc> amp(inputs.amp);
    QPointer<VolumeHardwareController> volumeKeys(inputs.volumeKeys);
    QPointer<MainShellController> guardedShell(shell);
    QPointer<UrlRouter> guardedRouter(router);
    QPointer<AbstractPlayerBloc> guardedPlayer(player);
    QPointer<ConnectionBloc> guardedConnection(connection);
    return DesktopKeyboardControl::Hooks{
        .onCycleTab =
            [guardedShell](bool reverse) {
                if (guardedShell)
                    guardedShell->cycle(reverse);
            },
        .onBack =
            [guardedShell, refusesBack = inputs.refusesBack] {
                if (guardedShell && !(refusesBack && refusesBack()))
                    guardedShell->back();
            },
        .isStreamerConnected
        = [guardedConnection] { return guardedConnection && guardedConnection->isConnected(); },
        .playPause = commanding(guardedPlayer, &AbstractPlayerBloc::blocToToggle),
        .nextTrack = commanding(guardedPlayer, &AbstractPlayerBloc::blocToNext),
        .previousTrack = commanding(guardedPlayer, &AbstractPlayerBloc::blocToPrev),
        .sendMute = inputs.sendMute,
        .showMuteToggled = addingTo<PlayerMuteToggleEvent>(guardedPlayer),
        .isAmpTarget = [amp] { return amp && amp->displayIsAmp(); },
        .toggleAmpMute =
            [amp] {
                if (amp)
                    amp->blocToToggleAmpMute();
            },
        .stepAmpVolume =
            [amp](int direction) {
                if (amp)
                    amp->blocToStepAmpVolume(direction);
            },
        .volume = [guardedPlayer]() -> std::optional<int> {
            if (!guardedPlayer)
                return std::nullopt;
            return guardedPlayer->state().playback.volume;
        },
        .setVolume =
            [guardedPlayer](int volume) {
                if (guardedPlayer)
                    guardedPlayer->add(PlayerVolumeEvent{
                        .value = volume, .applyLocally = true, .sendToDevice = true});
            },
        .allowVolumeTouch
        = [volumeKeys] { return !volumeKeys || volumeKeys->guardDeviceVolumeTouch(false); },
        .currentBranch
        = [guardedRouter] { return guardedRouter ? guardedRouter->currentBranch() : 0; },
    };
}

MainShellController::Hooks shellHooks(const DesktopShell::Inputs &inputs)
{
    QPointer<OrviaAnalytics> tracker(inputs.analytics);
    // The Kugou region check comes with its screens.
    return MainShellController::Hooks{
        .confirmLeave = inputs.confirmLeave,
        .afterBranchSwitch = inputs.afterBranchSwitch,
        .allowKugouEntry = {},
        .reportScreen =
            [tracker](const OrviaScreenView &view) {
                if (tracker)
                    tracker->report(view);
            },
    };
}

std::unique_ptr<PcUserRowController> makeUserRow(
    const DesktopShell::Inputs &inputs, MainShellController *shell)
{
    if (!inputs.auth || !inputs.members || !inputs.events)
        return nullptr;
    auto row
        = std::make_unique<PcUserRowController>(PcUserRowController::Inputs{.auth = *inputs.auth,
            .members = *inputs.members,
            .events = *inputs.events,
            .openProfile = inputs.openProfile});
    // The side navigation is drawn anew with the shell: the row retries a level it could not
    // read then.
    PcUserRowController *target = row.get();
    QObject::connect(
        shell, &MainShellController::selectedIndexChanged, target, &PcUserRowController::rebuilt);
    QObject::connect(
        shell, &MainShellController::layoutChanged, target, &PcUserRowController::rebuilt);
    return row;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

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
    , m_header(
          std::make_unique<PcHeaderController>(m_history.get(), headerHooks(inputs), *inputs.clock))
    , m_shell(std::make_unique<MainShellController>(*inputs.router, inputs.preferences, m_services,
          inputs.events, m_header.get(), *inputs.clock, shellHooks(inputs)))
    , m_keyboard(std::make_unique<DesktopKeyboardControl>(
          keyboardHooks(m_shell.get(), inputs), m_zoom.get(), inputs.events))
    , m_updateStatus(
          std::make_unique<PcUpdateStatusController>(inputs.appUpdate, inputs.appVersion))
    , m_userRow(makeUserRow(inputs, m_shell.get()))
{
    m_zoom->loadPersisted();
    if (inputs.messenger && inputs.windowChannel)
        inputs.windowChannel->ensureListening(*inputs.messenger, m_zoom.get());
    if (inputs.window)
        m_keyboard->attach(inputs.window);
}

DesktopShell::~DesktopShell() = default;

UrlRouter::ScreenPage DesktopShell::shellPage() const
{
    return {u"qrc:/Orvia/Features/Shell/MainShell.qml"_s,
        {{u"shell"_s, QVariant::fromValue<QObject *>(m_shell.get())},
            {u"updateStatus"_s, QVariant::fromValue<QObject *>(m_updateStatus.get())},
            {u"userRow"_s, QVariant::fromValue<QObject *>(m_userRow.get())}}};
}

} // namespace orvia

#include "moc_desktop_shell.cpp"
