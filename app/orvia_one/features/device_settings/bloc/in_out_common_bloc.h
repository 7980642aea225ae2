#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/event_controller.h"
#include "orvia_one/features/device_settings/bloc/in_out_common_state.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace orvia {

class InOutSettingUseCases;
class VolumeHardwareController;

// The state holder behind the in/out settings screen, one per visit. A load reads the
// streamer's routing (and the tk650's headphone selector) and joins it with the model's grid
// and strategy; presses become the commands the strategy answers, each followed by a re-read.
// Only the newest load emits. An "out_put_change" notification reloads at once and again 300 ms
// after the last one. Nothing is emitted after close().
class InOutCommonBloc : public ORVIA_BLOC(InOutCommonState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for each visit of the in/out settings screen")

public:
    struct Inputs
    {
        // Required; must outlive this.
        InOutSettingUseCases *interceptor = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        // The player's playing flag now; absent: not playing.
        std::function<bool()> isPlaying = {};
        // Refreshed after quiet loads; null: nothing refreshed.
        VolumeHardwareController *volume = nullptr;
    };

    explicit InOutCommonBloc(Inputs inputs, QObject *parent = nullptr);
    ~InOutCommonBloc() override;

    // Cancels the pending notification reload and the subscription first.
    void close() override;

private:
    QCoro::Task<> onLoad(InOutCommonLoadEvent event, Emitter emitter);
    void onSelectTab(InOutCommonSelectTabEvent event, Emitter emitter);
    QCoro::Task<> onInputPress(InOutCommonInputPressEvent event, Emitter emitter);
    QCoro::Task<> onOutputPress(InOutCommonOutputPressEvent event, Emitter emitter);
    QCoro::Task<> onConfirmOutputMode(InOutCommonConfirmOutputModeEvent event, Emitter emitter);
    QCoro::Task<> onConfirmTk650DigitalOff(
        InOutCommonConfirmTk650DigitalOffEvent event, Emitter emitter);
    void onCancelOutputModeDialog(InOutCommonCancelOutputModeDialogEvent event, Emitter emitter);
    QCoro::Task<> onUsbDacPress(InOutCommonUsbDacPressEvent event, Emitter emitter);
    void onUsbDacSelect(InOutCommonUsbDacSelectEvent event, Emitter emitter);
    QCoro::Task<> onUsbDacConfirm(InOutCommonUsbDacConfirmEvent event, Emitter emitter);
    void onUsbDacCancel(InOutCommonUsbDacCancelEvent event, Emitter emitter);
    void onToastShown(InOutCommonToastShownEvent event, Emitter emitter);

    // The load steps, awaited by the event handlers that re-read after a command.
    QCoro::Task<> load(bool showLoading, Emitter emitter);
    QCoro::Task<bool> resolveUsbDacIsSfp(InOutModeData mode, int generation, InOutIconGrid grid);
    // A command's send, then the re-read unless closed, then its answer.
    QCoro::Task<> answerAfterSend(
        QCoro::Task<bool> sending, Completer<bool> completer, Emitter emitter);
    void scheduleNotiReload(const QString &messageType);
    void put(const Emitter &emitter, const InOutCommonState::Changes &changes);

    Inputs m_inputs;
    int m_loadGeneration = 0;
    // A read of the routing has answered: a later failed read keeps what it showed.
    bool m_routingRead = false;
    bool m_sfpHealSent = false;
    EventSubscription m_notiSubscription;
    TimerHandle m_notiReloadTimer;
};

} // namespace orvia
