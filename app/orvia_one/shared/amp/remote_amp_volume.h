#pragma once

#include "core/clock.h"
#include "orvia_one/shared/amp/remote_amp_host.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class AmpUseCases;

// The amplifier's volume as RemoteAmpBloc shows and sends it: sets, previews, steps and the
// read-back after them. Volume sets go to the amplifier one at a time; a set that waits is
// replaced by a newer one, so the amplifier ends on the value the screen shows.
//
// A part of RemoteAmpBloc, which registers the handlers below and lives exactly as long.
class RemoteAmpVolume : public QObject
{
    Q_OBJECT

public:
    using Emitter = RemoteAmpEmitter;

    // A set's read-back after the last successful volume step.
    static constexpr std::chrono::milliseconds StepResync{500};

    struct Inputs
    {
        // All must outlive the part.
        RemoteAmpHost &host;
        AmpUseCases &amp;
        Clock &clock;
    };

    explicit RemoteAmpVolume(Inputs inputs, QObject *parent = nullptr);
    ~RemoteAmpVolume() override;

    // Stops the step read-back timer.
    void cancelTimers();

    void onSetVolume(RemoteAmpSetVolumeEvent event, Emitter emitter);
    void onPreviewVolume(RemoteAmpPreviewVolumeEvent event, Emitter emitter);
    void onStepVolume(RemoteAmpStepVolumeEvent event, Emitter emitter);
    QCoro::Task<> onSyncVolume(RemoteAmpSyncVolumeEvent event, Emitter emitter);

    // Reads the amplifier's volume, mute and range and shows them; an amplifier in standby
    // changes nothing.
    QCoro::Task<> syncVolume(Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(RemoteAmpVolume)

    // One volume set as it goes to the amplifier.
    struct VolumeSend
    {
        QString ip;
        QString model;
        int maxOutputIndex = 0;
        int ui = 0;
        std::optional<int> volMax;
        std::optional<int> volMin;
    };

    [[nodiscard]] const RemoteAmpState &state() const { return m_inputs.host.shownState(); }
    void persistAmpUi(const QString &ip, const QString &model, int ui, bool byUser);
    void setVolume(int volume, const Emitter &emitter);
    void enqueueAmpVolumePut(VolumeSend send);
    QCoro::Task<> sendVolumes(VolumeSend first);
    QCoro::Task<> sendStep(QString ip, int dir);

    Inputs m_inputs;
    TimerHandle m_stepResyncTimer;
    bool m_volumeSending = false;
    std::optional<VolumeSend> m_waitingVolume;
};

} // namespace orvia
