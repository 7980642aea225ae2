#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/equalizer_local_store.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace orvia {

class EqualizerUseCases;

// The five bands of the current mode as the band detail screen edits them: centre frequency
// positions 0..90 and widths 0..11; the gains ride along for a save.
struct EqualizerDetailState
{
    bool isLoading = true;
    int eqMode = 0;
    QList<int> bandFreqArr = {10, 30, 50, 70, 90};
    QList<double> bandWidthArr = {2.0, 2.0, 2.0, 2.0, 2.0};
    QList<int> gainValue = {10, 10, 10, 10, 10, 10};
    // A frequency or width was changed here; never false again while the holder lives.
    bool edited = false;

    [[nodiscard]] bool isCustomActive() const { return eqMode >= 3 && eqMode <= 5; }

    friend bool operator==(const EqualizerDetailState &, const EqualizerDetailState &) = default;
};

struct EqualizerDetailLoadEvent
{
};
struct EqualizerDetailFreqChangedEvent
{
    int bandIndex = 0;
    int position = 0;
};
struct EqualizerDetailFreqCommitEvent
{
};
struct EqualizerDetailWidthChangedEvent
{
    int bandIndex = 0;
    double width = 0;

    friend bool operator==(
        const EqualizerDetailWidthChangedEvent &, const EqualizerDetailWidthChangedEvent &)
        = default;
};
struct EqualizerDetailWidthCommitEvent
{
};
// Without `targetEqMode` the bands are kept on this computer only; with one they are stored
// on the streamer as that custom mode.
struct EqualizerDetailSaveEvent
{
    std::optional<int> targetEqMode = {};
    std::optional<Completer<bool>> completer = {};
};

// The state holder of the band detail screen. A commit previews the five frequencies or
// widths on the streamer (nothing is stored there) and keeps them in the local snapshot; a
// save with a target mode stores the bands, widths and gains on the streamer as that mode.
class EqualizerDetailBloc : public ORVIA_BLOC(EqualizerDetailState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(int eqMode READ eqMode NOTIFY stateChanged)
    Q_PROPERTY(QList<int> bandFreqArr READ bandFreqArr NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Both must outlive the holder.
        EqualizerUseCases &interceptor;
        const EqualizerLocalStore &store;
    };

    explicit EqualizerDetailBloc(Inputs inputs, QObject *parent = nullptr);
    ~EqualizerDetailBloc() override;

    [[nodiscard]] bool isLoading() const { return state().isLoading; }
    [[nodiscard]] int eqMode() const { return state().eqMode; }
    [[nodiscard]] QList<int> bandFreqArr() const { return state().bandFreqArr; }

private:
    Q_DISABLE_COPY_MOVE(EqualizerDetailBloc)

    QCoro::Task<> onLoad(EqualizerDetailLoadEvent event, Emitter emitter);
    void onFreqChanged(EqualizerDetailFreqChangedEvent event, Emitter emitter);
    void onFreqCommit(EqualizerDetailFreqCommitEvent event, Emitter emitter);
    void onWidthChanged(EqualizerDetailWidthChangedEvent event, Emitter emitter);
    void onWidthCommit(EqualizerDetailWidthCommitEvent event, Emitter emitter);
    QCoro::Task<> onSave(EqualizerDetailSaveEvent event, Emitter emitter);

    // The state's bands and gains into the snapshot under `mode`; its switch stays.
    void writeSnapshot(int mode) const;

    Inputs m_inputs;
};

} // namespace orvia
