#include "orvia_one/shared/amp/volume_keys_amp_view.h"

#include "orvia_one/shared/amp/remote_amp_bloc.h"

#include <QPointer>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The host check as the volume keys wait for it; its answer is the state it leaves.
QCoro::Task<> ensuredHost(QPointer<RemoteAmpBloc> bloc, bool refreshSelect)
{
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
    if (amp.connectAmp) {
        view.ip = amp.connectAmp->ip;
        view.model = amp.connectAmp->model;
    }
    return view;
}

VolumeHardwareController::Amp volumeKeysAmpSide(RemoteAmpBloc &amp)
{
    QPointer<RemoteAmpBloc> bloc(&amp);
    return VolumeHardwareController::Amp{
        .state =
            [bloc] {
                return bloc ? volumeKeysAmpView(bloc->state())
                            : VolumeHardwareController::AmpView{};
            },
        .subscribe =
            [bloc](QObject *context, std::function<void()> onChange) {
                if (!bloc)
                    return QMetaObject::Connection();
                return QObject::connect(
                    bloc, &BlocBase::stateChanged, context, std::move(onChange));
            },
        .setVolume =
            [bloc](int ui) {
                if (bloc)
                    bloc->blocToSetAmpVolume(ui);
            },
        .stepVolume =
            [bloc](int direction) {
                if (bloc)
                    bloc->blocToStepAmpVolume(direction > 0 ? 1 : -1);
            },
        .ensurePlaybackHost
        = [bloc](bool refreshSelect) { return ORVIA_UNIT::ensuredHost(bloc, refreshSelect); },
        .hostSync =
            [bloc] {
                if (bloc)
                    bloc->hostSync();
            },
    };
}

} // namespace orvia
