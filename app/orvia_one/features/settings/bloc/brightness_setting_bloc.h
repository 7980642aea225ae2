#pragma once

#include "core/bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class DisplaySettingUseCases;

struct BrightnessSettingState
{
    bool isLoading = true;
    int brightness = 0;
    int aodBrightness = 0;

    friend bool operator==(const BrightnessSettingState &, const BrightnessSettingState &)
        = default;
};

struct BrightnessSettingLoadEvent
{
};
struct BrightnessSettingChangeScreenEvent
{
    int brightness = 0;
};
struct BrightnessSettingChangeAodEvent
{
    int aodBrightness = 0;
    friend bool operator==(
        const BrightnessSettingChangeAodEvent &, const BrightnessSettingChangeAodEvent &)
        = default;
};

// The brightness of the streamer's screen and of its always-on display (0..15): a change
// shows at once and is sent; a failed send keeps the new value.
class BrightnessSettingBloc : public ORVIA_BLOC(BrightnessSettingState)
{
    Q_OBJECT

public:
    // `interceptor` must outlive the holder.
    explicit BrightnessSettingBloc(DisplaySettingUseCases &interceptor, QObject *parent = nullptr);
    ~BrightnessSettingBloc() override;

private:
    Q_DISABLE_COPY_MOVE(BrightnessSettingBloc)

    QCoro::Task<> onLoad(BrightnessSettingLoadEvent event, Emitter emitter);
    QCoro::Task<> onChangeScreen(BrightnessSettingChangeScreenEvent event, Emitter emitter);
    QCoro::Task<> onChangeAod(BrightnessSettingChangeAodEvent event, Emitter emitter);

    DisplaySettingUseCases &m_interceptor;
};

// The brightness screen's controller over its own holder (a child, loading at once).
class BrightnessSettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its page")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // As the streamer gave them (the number shown) and clamped to the slider's 0..15.
    Q_PROPERTY(int brightness READ brightness NOTIFY changed)
    Q_PROPERTY(int aodBrightness READ aodBrightness NOTIFY changed)
    Q_PROPERTY(int brightnessPosition READ brightnessPosition NOTIFY changed)
    Q_PROPERTY(int aodPosition READ aodPosition NOTIFY changed)

public:
    static constexpr int MaxBrightness = 15;

    explicit BrightnessSettingView(DisplaySettingUseCases &interceptor, QObject *parent = nullptr);
    ~BrightnessSettingView() override;

    [[nodiscard]] BrightnessSettingBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] int brightness() const;
    [[nodiscard]] int aodBrightness() const;
    [[nodiscard]] int brightnessPosition() const;
    [[nodiscard]] int aodPosition() const;

    // A slider's position, rounded; a position equal to the value shown sends nothing, so a
    // drag sends one request per step.
    Q_INVOKABLE void moveScreen(qreal position);
    Q_INVOKABLE void moveAod(qreal position);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(BrightnessSettingView)

    BrightnessSettingBloc *m_bloc;
};

} // namespace orvia
