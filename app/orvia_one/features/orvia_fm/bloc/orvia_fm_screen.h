#pragma once

#include "core/clock.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_bloc.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_layout.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_preset_model.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_tune_wheel.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class AppResumeRefresh;
class BusyController;
class DialogService;
class EventController;
class OrviaFmUseCases;
class ToastBloc;

// The FM tuner screen ("/orviafm"), drawn as a radio's front panel in one of two layouts (the
// tablet one where the display counts as a tablet). It owns the screen's tuner state holder
// and its tuning wheel, polls the tuner every 2 s while the page (`active`) and the app's
// window are shown (not while the wheel moves, nor for 4 s after a wheel commit), and turns
// the panel's controls into the holder's events. While the state is not loaded the panel shows the
// tuner off and only help works.
class OrviaFmScreen : public QObject, public OrviaFmWithBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaFmScreens")

    Q_PROPERTY(bool tablet READ isTablet CONSTANT)
    Q_PROPERTY(orvia::OrviaFmTuneWheel *wheel READ wheel CONSTANT)
    Q_PROPERTY(orvia::OrviaFmPresetModel *presets READ presets CONSTANT)
    Q_PROPERTY(orvia::OrviaFmLayout *layout READ layout CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool powerOn READ isPowerOn NOTIFY changed)
    Q_PROPERTY(bool stereoLit READ isStereoLit NOTIFY changed)
    Q_PROPERTY(bool tuningLit READ isTuningLit NOTIFY changed)
    Q_PROPERTY(QString frequencyText READ frequencyText NOTIFY changed)
    Q_PROPERTY(QString channelTitle READ channelTitle NOTIFY changed)
    Q_PROPERTY(QString countryText READ countryText NOTIFY changed)
    // Where the effective frequency lies on the moving scale, as a share of its width.
    Q_PROPERTY(double scaleFraction READ scaleFraction NOTIFY changed)
    // Where it lies in the band, 0..1, for the tablet's moving needle.
    Q_PROPERTY(double needleProgress READ needleProgress NOTIFY changed)
    Q_PROPERTY(QString tabletScaleImage READ tabletScaleImage NOTIFY changed)
    Q_PROPERTY(bool polling READ isPolling NOTIFY pollingChanged)
    // The page is on display (app-resume reloads only then).
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    static constexpr std::chrono::milliseconds PollInterval{2000};

    struct Inputs
    {
        // All must outlive the screen.
        const OrviaFmUseCases &fm;
        EventController &events;
        Clock &clock;
        bool tablet = false;
        // Null: no toasts, no dialogs (the country picker and help do nothing), no overlay.
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        BusyController *busy = nullptr;
        // Whether an app resume should not reload now; empty: it always reloads.
        std::function<QCoro::Task<bool>()> shouldSkipBackgroundRefresh = {};
        // The wheel's fling steps; empty: every 16 ms of the clock.
        OrviaFmTuneWheel::FrameTicks frameTicks = {};
    };

    // Starts at once: polling, and the first read under the busy overlay.
    explicit OrviaFmScreen(Inputs inputs, QObject *parent = nullptr);
    ~OrviaFmScreen() override;

    [[nodiscard]] OrviaFmBloc &bloc() const { return fmBloc(); }
    [[nodiscard]] bool isTablet() const { return m_inputs.tablet; }
    [[nodiscard]] OrviaFmTuneWheel *wheel() const { return m_wheel; }
    [[nodiscard]] OrviaFmPresetModel *presets() const { return m_presets; }
    [[nodiscard]] OrviaFmLayout *layout() const { return m_layout; }
    // The holder's state while loaded, else the same with the tuner off.
    [[nodiscard]] const OrviaFmState &displayState() const { return m_display; }
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool isPowerOn() const { return m_display.powerOn; }
    [[nodiscard]] bool isStereoLit() const;
    [[nodiscard]] bool isTuningLit() const;
    [[nodiscard]] QString frequencyText() const;
    [[nodiscard]] QString channelTitle() const;
    [[nodiscard]] QString countryText() const;
    [[nodiscard]] double scaleFraction() const;
    [[nodiscard]] double needleProgress() const;
    [[nodiscard]] QString tabletScaleImage() const;
    [[nodiscard]] bool isPolling() const { return m_poll.isActive(); }
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);

    // The panel's controls. Those that need the tuner on, or a loaded state, do nothing else.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void togglePower();
    Q_INVOKABLE void tune(bool up);
    Q_INVOKABLE void playPreset(int slot);
    Q_INVOKABLE void saveFavourite(int slot);
    Q_INVOKABLE void chooseCountry();
    Q_INVOKABLE void showHelp();

    // The flows behind refresh, power and the country button, for tests to wait on.
    [[nodiscard]] QCoro::Task<> refreshFlow();
    [[nodiscard]] QCoro::Task<> powerFlow();
    [[nodiscard]] QCoro::Task<> countryFlow();

Q_SIGNALS:
    void changed();
    void pollingChanged();
    void activeChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaFmScreen)

    OrviaFmScreen(Inputs inputs, std::unique_ptr<OrviaFmBloc> bloc, QObject *parent);

    void stateChanged();
    void setWindowShown(bool shown);
    void followPolling();
    void startPolling();
    void stopPolling();
    void pollTick();
    void showReloadToast() const;
    void toast(const QString &key) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> underBusy(
        std::function<QCoro::Task<ResultValue<bool>>()> operation);
    QCoro::Task<> loadInitial();

    Inputs m_inputs;
    OrviaFmLayout *m_layout;
    OrviaFmPresetModel *m_presets;
    OrviaFmTuneWheel *m_wheel;
    OrviaFmState m_display;
    OrviaFmState m_previous;
    TimerHandle m_poll;
    bool m_active = true;
    bool m_windowShown = true;
    AppResumeRefresh *m_resume = nullptr;
    std::vector<EventSubscription> m_lifecycle;
};

} // namespace orvia
