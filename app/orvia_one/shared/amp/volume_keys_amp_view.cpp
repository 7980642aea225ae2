/*
 * Lets the volume keys read and steer the amplifier through its bloc without owning it. The state
 * is flattened into the view the keys use, and volume, step and sync calls are passed on. The
 * pointer is tested before each use, so once the bloc is gone a call gives a default or does
 * nothing.
 */
#include "orvia_one/shared/amp/volume_keys_amp_view.h"

#include "orvia_one/shared/amp/remote_amp_bloc.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The host check as the volume keys wait for it; its answer is the state it leaves.
QCoro::Task<> ensuredHost(QPointer<RemoteAmpBloc> bloc, bool refreshSelect)
{
    // Tested when the check starts; the answer is then awaited without using the bloc again.
    if (!bloc)
        co_return;
    QCoro::Task<bool> ensuring = bloc->ensurePlaybackHost(refreshSelect);
    co_await std::move(ensuring);
}

} // namespace ORVIA_UNIT
} // namespace

VolumeHardwareController::AmpView volumeKeysAmpView(const RemoteAmpState &amp)
{
    VolumeHardwareController::AmpView view{
        .displayIsAmp = amp.displayIsAmp(),
        .linked = amp.connectAmp.has_value(),
        .isTbAmp = amp.hasAmpConnect(),
        .isLoading = amp.isLoading,
        .uiVolume = amp.ampUiVolume,
        .maxOutputIndex = amp.maxOutputIndex,
        .volMax = amp.volMax,
        .volMin = amp.volMin,
    };
    // With nothing linked, the address and model keep the view's defaults.
    if (amp.connectAmp) {
        view.ip = amp.connectAmp->ip;
        view.model = amp.connectAmp->model;
    }
    return view;
}

RemoteAmpVolumeKeys::RemoteAmpVolumeKeys(RemoteAmpBloc &amp) : m_bloc(&amp)
{ }

RemoteAmpVolumeKeys::~RemoteAmpVolumeKeys() = default;

VolumeKeysAmpView RemoteAmpVolumeKeys::state() const
{
    return m_bloc ? volumeKeysAmpView(m_bloc->state()) : VolumeHardwareController::AmpView{};
}

// The connection ends with the bloc or with `context`, whichever goes first. With no bloc an
// invalid connection is returned.
QMetaObject::Connection RemoteAmpVolumeKeys::subscribe(
    QObject *context, std::function<void()> onChange)
{
    if (!m_bloc)
        return QMetaObject::Connection();
    return QObject::connect(m_bloc, &BlocBase::stateChanged, context, std::move(onChange));
}

void RemoteAmpVolumeKeys::setVolume(int ui)
{
    if (m_bloc)
        m_bloc->blocToSetAmpVolume(ui);
}

void RemoteAmpVolumeKeys::stepVolume(int direction)
{
    // A larger value is still one step: 5 is passed on as 1, -3 as -1.
    if (m_bloc)
        m_bloc->blocToStepAmpVolume(direction > 0 ? 1 : -1);
}

QCoro::Task<> RemoteAmpVolumeKeys::ensurePlaybackHost(bool refreshSelect)
{
    // The coroutine gets its own copy of the pointer, so its wait does not depend on this object.
    return ORVIA_UNIT::ensuredHost(m_bloc, refreshSelect);
}

void RemoteAmpVolumeKeys::hostSync()
{
    if (m_bloc)
        m_bloc->hostSync();
}

} // namespace orvia
