/*
 * Forwards each call of the shell to one object held by a QPointer or to one stored callable, and
 * keeps no playback, volume or search state itself. The target is tested before use, so a null or
 * destroyed one yields a fixed fallback: no action, false, an empty value, or permission where a
 * guard is asked. The targets come with the constructor, except the waiting page, which is set
 * later.
 */
#include "orvia_one/app/shell_support_wiring.h"

#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/search/global_search_registration.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives a method that is not a coroutine itself a finished task to return when its callable is
// empty.
QCoro::Task<bool> answered(bool value)
{
    co_return value;
}

QCoro::Task<QStringList> noSuggestions()
{
    co_return QStringList();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppShellSupport::AppShellSupport(Inputs inputs)
    : m_player(inputs.player)
    , m_connection(inputs.connection)
    , m_amp(inputs.amp)
    , m_volumeKeys(inputs.volumeKeys)
    , m_sendMute(std::move(inputs.sendMute))
    , m_router(inputs.router)
    , m_search(inputs.search)
    , m_suggestions(std::move(inputs.suggestions))
    , m_hwEqLeave(std::move(inputs.hwEqLeave))
{ }

AppShellSupport::~AppShellSupport() = default;

void AppShellSupport::setDudovOradeWaiting(DudovOradeWaiting *waiting)
{
    // A later call replaces the page, and null ends the refusal.
    m_dudovOradeWaiting = waiting;
}

bool AppShellSupport::isStreamerConnected() const
{
    return m_connection && m_connection->isConnected();
}

// The player's keys send their commands as the screens' buttons do; a refusal is told by
// showPlayerRefusals.
void AppShellSupport::playPause()
{
    if (m_player)
        m_player->blocToToggle();
}

void AppShellSupport::nextTrack()
{
    if (m_player)
        m_player->blocToNext();
}

void AppShellSupport::previousTrack()
{
    if (m_player)
        m_player->blocToPrev();
}

QCoro::Task<bool> AppShellSupport::sendMute()
{
    // Hands on the callable's own task. The test is needed because calling an empty std::function
    // throws.
    return m_sendMute ? m_sendMute() : answered(false);
}

// Each key press adds a new event: an event carries its own reply.
void AppShellSupport::showMuteToggled()
{
    if (m_player)
        m_player->add(PlayerMuteToggleEvent{});
}

bool AppShellSupport::isAmpTarget() const
{
    return m_amp && m_amp->displayIsAmp();
}

void AppShellSupport::toggleAmpMute()
{
    if (m_amp)
        m_amp->blocToToggleAmpMute();
}

void AppShellSupport::stepAmpVolume(int direction)
{
    if (m_amp)
        m_amp->blocToStepAmpVolume(direction);
}

std::optional<int> AppShellSupport::volume() const
{
    // nullopt keeps "no player" apart from a volume of 0.
    if (!m_player)
        return std::nullopt;
    return m_player->state().playback.volume;
}

void AppShellSupport::setVolume(int volume)
{
    // One event carries both the local update and the order to the device. The value goes on as
    // given, with no range applied here.
    if (m_player)
        m_player->add(
            PlayerVolumeEvent{.value = volume, .applyLocally = true, .sendToDevice = true});
}

bool AppShellSupport::allowVolumeTouch()
{
    // Without a guard the first operand is already true, so the touch is allowed and nothing is
    // called.
    return !m_volumeKeys || m_volumeKeys->guardDeviceVolumeTouch(false);
}

QCoro::Task<QStringList> AppShellSupport::suggestions(QString text)
{
    return m_suggestions ? m_suggestions(std::move(text)) : noSuggestions();
}

QString AppShellSupport::currentPath() const
{
    return m_router ? m_router->path() : QString();
}

bool AppShellSupport::isGlobalSearchOpen() const
{
    return m_search && m_search->isOpen();
}

void AppShellSupport::updateOpenSearch(const QString &text)
{
    // isOpen() is not asked here: the text reaches the registration either way.
    if (m_search)
        m_search->updateFromHeader(text);
}

void AppShellSupport::submitToOpenSearch(const QString &query)
{
    if (m_search)
        m_search->submitFromHeader(query);
}

void AppShellSupport::showGlobalSearch(const QString &service, const QString &query)
{
    // The page's input travels in the map, not in the path, and both keys are present even when a
    // text is empty.
    if (m_router)
        m_router->pushLocation(
            u"/global_search"_s, QVariantMap{{u"query"_s, query}, {u"service"_s, service}});
}

QCoro::Task<bool> AppShellSupport::confirmLeave()
{
    // The fallback is true, unlike sendMute's false: with no hook there is nothing to confirm, and
    // leaving must stay possible.
    return m_hwEqLeave.confirmLeave ? m_hwEqLeave.confirmLeave() : answered(true);
}

void AppShellSupport::afterBranchSwitch()
{
    // Tested apart from confirmLeave, so either hook may be set alone.
    if (m_hwEqLeave.afterBranchSwitch)
        m_hwEqLeave.afterBranchSwitch();
}

bool AppShellSupport::refusesBack() const
{
    // A registered page that is alive but hidden does not refuse.
    return m_dudovOradeWaiting && m_dudovOradeWaiting->isVisible();
}

} // namespace orvia
