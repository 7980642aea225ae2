#pragma once

#include "orvia_one/features/device_settings/bloc/equalizer_bloc.h"
#include "orvia_one/features/device_settings/bloc/equalizer_metrics.h"
#include "orvia_one/features/device_settings/bloc/equalizer_row_model.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace orvia {

class ToastBloc;
class UrlRouter;

// The device equaliser screen's side of its state holder: the senders of its events, the six
// gain rows, and the screen's actions (save and reset with their toasts, the band detail page
// after which it loads again). It owns its EqualizerBloc, which closes with it.
class EqualizerView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(orvia::EqualizerBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::EqualizerMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(orvia::EqualizerRowModel *gainRows READ gainRows CONSTANT)

public:
    struct Inputs
    {
        // Required; becomes a child of the view.
        EqualizerBloc *bloc = nullptr;
        // Null: no toasts.
        ToastBloc *toasts = nullptr;
        // Null: the detail page does not open.
        UrlRouter *router = nullptr;
    };

    explicit EqualizerView(Inputs inputs, QObject *parent = nullptr);

    [[nodiscard]] static EqualizerMetrics metrics() { return {}; }

    [[nodiscard]] EqualizerBloc *bloc() const { return m_bloc; }
    [[nodiscard]] EqualizerRowModel *gainRows() { return &m_gainRows; }

    QCoro::QmlTask blocToLoad();
    Q_INVOKABLE QCoro::QmlTask blocToToggleEnable();
    Q_INVOKABLE QCoro::QmlTask blocToSelectPreset(int type);
    Q_INVOKABLE void blocToDragGain(int band, int value);
    Q_INVOKABLE QCoro::QmlTask blocToCommitGain();
    QCoro::QmlTask blocToReset();
    Q_INVOKABLE QCoro::QmlTask blocToSave();

    // The screen's actions: a save or reset the streamer took is told in a toast.
    Q_INVOKABLE void save();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void openDetail();

    // The knob's diameter for a half of `width` x `height`; whether a gain row of `height`
    // draws compact.
    Q_INVOKABLE static double knobSize(double width, double height);
    Q_INVOKABLE static bool isCompactRow(double height);

    // The save action, awaitable: true when the streamer took it (the toast is shown then).
    [[nodiscard]] QCoro::Task<bool> saveAndTell();
    [[nodiscard]] QCoro::Task<> openDetailAndReload();

private:
    Q_DISABLE_COPY_MOVE(EqualizerView)

    template<typename Event>
    QCoro::Task<bool> ask();
    // Asks, and tells a success in the toast of `toastKey`.
    template<typename Event>
    [[nodiscard]] QCoro::Task<bool> askAndTell(QString toastKey);
    void refreshRows();

    QPointer<EqualizerBloc> m_bloc;
    Inputs m_inputs;
    EqualizerRowModel m_gainRows;
};

} // namespace orvia
