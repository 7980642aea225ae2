#pragma once

#include "core/bloc.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_band_list_model.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_events.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_live_apply.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_state.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace orvia {

class HwEqualizerUseCases;

// The state holder behind the hardware-equaliser screens, one per visit. Band and chain edits
// go to the streamer live, one command per committed edit, through a strictly serial queue,
// and are stored only when the user saves; the state tracks what is unsaved so that it can be
// restored. Every handler that stores or selects something first waits for the queue as it
// stood when it began, so stored commands follow the live ones. Nothing is emitted after
// close(). It talks to the streamer only through `interceptor`, which must outlive it.
//
// For the screens: the state's scalars as properties, the bands as a list model, the chain as
// a map keyed by the names of the chain patch's fields, and one blocTo… method per event
// (those with a reply return a task QML can wait on).
class HwEqualizerBloc : public ORVIA_BLOC(HwEqualizerState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for each visit of the hardware-equaliser screen")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY stateChanged)
    // HwEqMode: 0 the preset grid, 1 the band editor.
    Q_PROPERTY(int mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(int presetIndex READ presetIndex NOTIFY stateChanged)
    Q_PROPERTY(QString presetLabelKey READ presetLabelKey NOTIFY stateChanged)
    Q_PROPERTY(bool presetIsCustom READ presetIsCustom NOTIFY stateChanged)
    Q_PROPERTY(bool bandsAppliedUnsaved READ bandsAppliedUnsaved NOTIFY stateChanged)
    Q_PROPERTY(orvia::HwEqBandListModel *bands READ bandModel CONSTANT)
    Q_PROPERTY(int selectedBandId READ selectedBandId NOTIFY stateChanged)
    Q_PROPERTY(bool selectedBandEnabled READ selectedBandEnabled NOTIFY stateChanged)
    Q_PROPERTY(int selectedBandType READ selectedBandType NOTIFY stateChanged)
    Q_PROPERTY(bool selectedBandGainBearing READ selectedBandGainBearing NOTIFY stateChanged)
    Q_PROPERTY(double selectedBandFreq READ selectedBandFreq NOTIFY stateChanged)
    Q_PROPERTY(double selectedBandGain READ selectedBandGain NOTIFY stateChanged)
    Q_PROPERTY(double selectedBandQ READ selectedBandQ NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap advanced READ advancedMap NOTIFY stateChanged)
    Q_PROPERTY(bool advancedDirty READ advancedDirty NOTIFY stateChanged)
    Q_PROPERTY(bool advancedOpen READ advancedOpen NOTIFY stateChanged)
    // Whether the chain's switch has been read, and its value (false until then).
    Q_PROPERTY(bool dspKnown READ dspKnown NOTIFY stateChanged)
    Q_PROPERTY(bool dspEnable READ dspEnable NOTIFY stateChanged)

public:
    // `openAdvanced`: the screen was opened for the processing chain.
    HwEqualizerBloc(HwEqualizerUseCases &interceptor, bool openAdvanced, QObject *parent = nullptr);
    ~HwEqualizerBloc() override;

    [[nodiscard]] bool isLoading() const { return state().isLoading; }
    [[nodiscard]] bool isEnabled() const { return state().enabled; }
    [[nodiscard]] int mode() const { return int(state().mode); }
    [[nodiscard]] int presetIndex() const { return state().presetIndex; }
    [[nodiscard]] QString presetLabelKey() const;
    [[nodiscard]] bool presetIsCustom() const;
    [[nodiscard]] bool bandsAppliedUnsaved() const { return state().bandsAppliedUnsaved; }
    [[nodiscard]] HwEqBandListModel *bandModel() { return &m_bandModel; }
    [[nodiscard]] int selectedBandId() const { return state().selectedBandId; }
    [[nodiscard]] bool selectedBandEnabled() const { return state().selectedBand().enabled; }
    [[nodiscard]] int selectedBandType() const;
    [[nodiscard]] bool selectedBandGainBearing() const;
    [[nodiscard]] double selectedBandFreq() const { return state().selectedBand().freq; }
    [[nodiscard]] double selectedBandGain() const { return state().selectedBand().gain; }
    [[nodiscard]] double selectedBandQ() const { return state().selectedBand().q; }
    [[nodiscard]] QVariantMap advancedMap() const;
    [[nodiscard]] bool advancedDirty() const { return state().advancedDirty; }
    [[nodiscard]] bool advancedOpen() const { return state().advancedOpen; }
    [[nodiscard]] bool dspKnown() const { return state().dspEnable.has_value(); }
    [[nodiscard]] bool dspEnable() const { return state().dspEnable.value_or(false); }

    // The load the screen asks for once, when it has made the state holder: the chain when it
    // was opened for it, else the switch, the preset and the bands.
    Q_INVOKABLE void load();

    void blocToSetMode(int mode);
    Q_INVOKABLE void blocToSelectBand(int bandId);
    // `gain`: undefined for a shape that bears no gain.
    Q_INVOKABLE void blocToDragBand(int bandId, double freq, const QVariant &gain = {});
    Q_INVOKABLE void blocToDragEnd();
    Q_INVOKABLE void blocToToggleBandEnabled();
    // `type`: the filter's wire number, 0 to 7; any other is ignored.
    Q_INVOKABLE void blocToSetFilterType(int type);
    Q_INVOKABLE void blocToNudgeQ(double delta);
    Q_INVOKABLE void blocToSetQ(double q, bool commit);
    // `freq` and `gain` may be undefined.
    void blocToSetBandValue(int bandId, const QVariant &freq = {}, const QVariant &gain = {});
    Q_INVOKABLE QCoro::QmlTask blocToToggleEnable();
    Q_INVOKABLE QCoro::QmlTask blocToSelectPreset(int presetIndex);
    // `targetIndex`: a user slot's preset number, or undefined.
    Q_INVOKABLE QCoro::QmlTask blocToSave(const QVariant &targetIndex = {});
    QCoro::QmlTask blocToReset();
    // `patch`: the fields of HwEqAdvancedPatch by name ("balance", "drcEnabled", …); others
    // are ignored.
    void blocToPatchAdvanced(const QVariantMap &patch, bool commit = true);

    // The patch of a map as blocToPatchAdvanced reads it.
    [[nodiscard]] static HwEqAdvancedPatch patchFromMap(const QVariantMap &map);

Q_SIGNALS:
    // Once after a run of live edits of which the streamer refused or failed to take some; the
    // bands it did not take show again as it holds them.
    void liveApplyRefused();

protected:
    void onStateChanged(const HwEqualizerState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(HwEqualizerBloc)

    void put(const Emitter &emitter, const HwEqualizerState::Changes &changes);
    // After a handler's wait for the live edits: whether the screen still stands. When it has
    // gone, the handler's caller is answered false here, and the handler only ends.
    [[nodiscard]] static bool isLive(const Emitter &emitter, Completer<bool> &completer);
    // Adds an event that has a reply and hands the reply on to QML.
    template<typename Event>
    QCoro::QmlTask ask(Event event)
    {
        const decltype(event.completer) reply;
        event.completer = reply;
        add(std::move(event));
        return reply.future();
    }
    void commitBandEdit(int bandId, const Emitter &emitter);
    void markBandsUnsaved(const Emitter &emitter);
    void applySelectedQ(bool commit, double q, const Emitter &emitter);
    // The band `bandId` changed by `change`; nothing when there is no such band.
    void changeBand(
        int bandId, const HwEqBand::Changes &change, const Emitter &emitter, bool select);

    QCoro::Task<> onLoad(HwEqLoadEvent event, Emitter emitter);
    QCoro::Task<> loadChain(Emitter emitter);
    QCoro::Task<> loadAdvanced(Emitter emitter);
    QCoro::Task<> onToggleEnable(HwEqToggleEnableEvent event, Emitter emitter);
    void onSetMode(HwEqSetModeEvent event, Emitter emitter);
    void onSelectBand(HwEqSelectBandEvent event, Emitter emitter);
    void onDragBand(HwEqDragBandEvent event, Emitter emitter);
    void onDragEnd(HwEqDragEndEvent event, Emitter emitter);
    void onSetBandValue(HwEqSetBandValueEvent event, Emitter emitter);
    void onSetQ(HwEqSetQEvent event, Emitter emitter);
    void onNudgeQ(HwEqNudgeQEvent event, Emitter emitter);
    void onSetFilterType(HwEqSetFilterTypeEvent event, Emitter emitter);
    void onToggleBandEnabled(HwEqToggleBandEnabledEvent event, Emitter emitter);
    QCoro::Task<> onSelectPreset(HwEqSelectPresetEvent event, Emitter emitter);
    // Selects the preset on the streamer and shows its bands as committed; false when the
    // streamer did not take it.
    QCoro::Task<bool> selectAndShow(int presetIndex, Emitter emitter);
    QCoro::Task<> onSave(HwEqSaveEvent event, Emitter emitter);
    QCoro::Task<> onReset(HwEqResetEvent event, Emitter emitter);
    // Stores `bands` in the user slot numbered `slot` and shows that slot as committed, with
    // the bands (and the reset's band selected) when `show`; false for a number that is no user
    // slot or when the streamer did not take it.
    QCoro::Task<bool> storeInSlot(int slot, QList<HwEqBand> bands, bool show, Emitter emitter);
    QCoro::Task<> onRestoreUnsaved(HwEqRestoreUnsavedEvent event, Emitter emitter);
    // Once the live steps are answered, drops the chain's unstored live edits on the streamer,
    // when there are any.
    QCoro::Task<> discardChainEdits(Emitter emitter);
    QCoro::Task<> onCloseAdvanced(HwEqCloseAdvancedEvent event, Emitter emitter);
    QCoro::Task<> onPatchAdvanced(HwEqPatchAdvancedEvent event, Emitter emitter);
    QCoro::Task<> onApplyAdvanced(HwEqApplyAdvancedEvent event, Emitter emitter);
    QCoro::Task<> onResetDsp(HwEqResetDspEvent event, Emitter emitter);
    QCoro::Task<> onToggleDsp(HwEqToggleDspEvent event, Emitter emitter);
    void onLiveApplyRefused(HwEqLiveApplyRefusedEvent event, Emitter emitter);

    HwEqualizerUseCases &m_interceptor;
    const bool m_openAdvanced;
    HwEqLiveApplyQueue m_liveApply;
    std::optional<int> m_draggingBandId;
    int m_advancedLoadGeneration = 0;
    HwEqBandListModel m_bandModel;
};

} // namespace orvia
