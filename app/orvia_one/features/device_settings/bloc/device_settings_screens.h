#pragma once

#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

class Clock;
class DialogService;
class EqualizerDetailView;
class EqualizerInterceptor;
class EqualizerLocalStore;
class EqualizerView;
class HwEqLeaveGuard;
class HwEqualizerInterceptor;
class HwEqualizerView;
class ToastBloc;

// Makes the device settings pages' views from what the app object gave it once: the device
// equaliser ("EqualizerScreen"), its band detail ("EqualizerDetailScreen") and the hardware
// equaliser ("HwEqualizerScreen"), each page with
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
        EqualizerInterceptor *equalizer = nullptr;
        const EqualizerLocalStore *equalizerStore = nullptr;
        Clock *clock = nullptr;
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        UrlRouter *router = nullptr;
        // Required for the hardware-equaliser page; must outlive this.
        HwEqualizerInterceptor *hwEqualizer = nullptr;
        // The app's one leave guard; null: nobody asks before leaving.
        HwEqLeaveGuard *leaveGuard = nullptr;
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

private:
    Q_DISABLE_COPY_MOVE(DeviceSettingsScreens)

    [[nodiscard]] bool hasEqualizer() const;

    Inputs m_inputs;
};

} // namespace orvia
