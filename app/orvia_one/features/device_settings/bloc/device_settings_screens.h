#pragma once

#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace orvia {

class AbstractPlayerBloc;
class Clock;
class DialogService;
class EventController;
class EqualizerDetailView;
class EqualizerUseCases;
class EqualizerLocalStore;
class EqualizerView;
class HwEqLeaveGuard;
class HwEqualizerUseCases;
class HwEqualizerView;
class InOutCommonView;
class InOutSettingUseCases;
class InputSubSettingController;
class OutputSubSettingController;
class ToastBloc;
class VolumeHardwareController;

// Makes the device settings pages' views from what the app object gave it once: the device
// equaliser ("EqualizerScreen"), its band detail ("EqualizerDetailScreen"), the hardware
// equaliser ("HwEqualizerScreen"), the inputs and outputs ("InOutCommonScreen") and their option
// pages ("InputSubSettingScreen", "OutputSubSettingScreen"), each page with
// this object as its "deviceSettingsScreens". A view and its state holder are children of
// their page and go with it.
class DeviceSettingsScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        // The first three are required for the equaliser pages; all must outlive this.
        EqualizerUseCases *equalizer = nullptr;
        const EqualizerLocalStore *equalizerStore = nullptr;
        Clock *clock = nullptr;
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        UrlRouter *router = nullptr;
        // Required for the hardware-equaliser page; must outlive this.
        HwEqualizerUseCases *hwEqualizer = nullptr;
        // The app's one leave guard; null: nobody asks before leaving.
        HwEqLeaveGuard *leaveGuard = nullptr;
        // Required for the in/out page (with the clock); must outlive this.
        InOutSettingUseCases *inOutSetting = nullptr;
        EventController *events = nullptr;
        // Its playing flag goes into the in/out rules; null: not playing.
        const AbstractPlayerBloc *player = nullptr;
        // Refreshed after the in/out page's quiet reloads; null: nothing refreshed.
        VolumeHardwareController *volume = nullptr;
    };

    explicit DeviceSettingsScreens(QObject *parent = nullptr);
    ~DeviceSettingsScreens() override;

    void setInputs(Inputs inputs) { m_inputs = inputs; }
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The views of the pages, loading at once; null until the inputs are set.
    Q_INVOKABLE orvia::EqualizerView *createEqualizerView(QObject *page);
    Q_INVOKABLE orvia::EqualizerDetailView *createEqualizerDetailView(QObject *page, int pageKey);
    // The page opens on the processing chain when its route says so ("?dsp=1" of `location`).
    Q_INVOKABLE orvia::HwEqualizerView *createHwEqualizerView(
        QObject *page, int pageKey, const QString &location);
    // Loading at once, with the loading state.
    Q_INVOKABLE orvia::InOutCommonView *createInOutCommonView(QObject *page);
    // The option pages of "/setting/inout/input" and "/setting/inout/output", reading at once;
    // null for an `args` that is not the page's own record (an InputSubSettingArgs or an
    // OutputSubSettingArgs). A successful Apply pops the page `pageKey`.
    Q_INVOKABLE orvia::InputSubSettingController *createInputSubSettingController(
        QObject *page, const QVariant &args, int pageKey);
    Q_INVOKABLE orvia::OutputSubSettingController *createOutputSubSettingController(
        QObject *page, const QVariant &args, int pageKey);

private:
    Q_DISABLE_COPY_MOVE(DeviceSettingsScreens)

    [[nodiscard]] bool hasEqualizer() const;
    [[nodiscard]] std::function<void()> popper(int pageKey) const;

    Inputs m_inputs;
};

} // namespace orvia
