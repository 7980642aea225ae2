#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_bloc.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_chain_controls.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_controls.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_metrics.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace orvia {

class DialogService;
class HwEqLeaveGuard;
class ToastBloc;
class UrlRouter;

// The hardware-equaliser screen's side of its state holder: what the action row, the mode
// row and the band editor show, the screen's flows (save into a user slot, reset a slot, cancel
// edits, typed band values, the processing chain's store and reset), and its leaving. While it
// exists it is the leave guard's handler; the page refuses polite pops while the chain view is
// open or band edits stand unsaved, and runs the leave flow instead. It owns its state holder.
class HwEqualizerView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(orvia::HwEqualizerBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::HwEqMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(bool dspPage READ isDspPage CONSTANT)
    // The chain view fills the page: the DSP page, or the chain opened from the equaliser.
    Q_PROPERTY(bool showsAdvanced READ showsAdvanced NOTIFY changed)
    // The custom button's label, a translation key (or "CUSTOM", which shows as it stands).
    Q_PROPERTY(QString customLabelKey READ customLabel NOTIFY changed)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY changed)
    Q_PROPERTY(bool initActive READ initActive NOTIFY changed)
    Q_PROPERTY(bool saveActive READ saveActive NOTIFY changed)
    Q_PROPERTY(QString freqText READ freqText NOTIFY changed)
    Q_PROPERTY(QString gainText READ gainText NOTIFY changed)
    Q_PROPERTY(QString qText READ qText NOTIFY changed)
    Q_PROPERTY(bool customMode READ isCustomMode NOTIFY changed)
    Q_PROPERTY(QColor selectedBandColor READ selectedBandColor NOTIFY changed)
    // The translation keys of the eight filter shapes, by wire number.
    Q_PROPERTY(QStringList filterTypeKeys READ filterTypeKeys CONSTANT)
    Q_PROPERTY(int presetCount READ presetCount CONSTANT)
    Q_PROPERTY(orvia::HwEqChainSectionModel *chainSections READ chainSections CONSTANT)

public:
    struct Inputs
    {
        // Required; becomes a child of the view.
        HwEqualizerBloc *bloc = nullptr;
        bool dspPage = false;
        // Null: no toasts / no dialogs (every question answers "dismissed").
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        // With the page's key: pops the page and guards it. Null: nothing pops.
        UrlRouter *router = nullptr;
        int pageKey = 0;
        // Null: the shell asks nobody.
        HwEqLeaveGuard *guard = nullptr;
    };

    explicit HwEqualizerView(Inputs inputs, QObject *parent = nullptr);
    ~HwEqualizerView() override;

    [[nodiscard]] HwEqualizerBloc *bloc() const { return m_bloc; }
    [[nodiscard]] static HwEqMetrics metrics() { return {}; }
    [[nodiscard]] bool isDspPage() const { return m_inputs.dspPage; }
    [[nodiscard]] bool showsAdvanced() const;
    [[nodiscard]] QString customLabel() const;
    [[nodiscard]] bool showsCancel() const { return actions().showsCancel; }
    [[nodiscard]] bool initActive() const { return actions().initActive; }
    [[nodiscard]] bool saveActive() const { return actions().saveActive; }
    [[nodiscard]] QString freqText() const;
    [[nodiscard]] QString gainText() const;
    [[nodiscard]] QString qText() const;
    [[nodiscard]] bool isCustomMode() const;
    [[nodiscard]] QColor selectedBandColor() const;
    [[nodiscard]] static QStringList filterTypeKeys();
    // The preset grid's tiles, in the table's order (tile i is preset i).
    [[nodiscard]] static int presetCount();
    Q_INVOKABLE static QString presetLabelKey(int presetIndex);
    [[nodiscard]] HwEqChainSectionModel *chainSections() { return &m_sections; }

    // The top action row and the switch.
    Q_INVOKABLE void showHelp();
    Q_INVOKABLE void save();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void cancelDirty();
    Q_INVOKABLE void toggleEnable();
    Q_INVOKABLE void selectPreset(int presetIndex);
    // The mode row: the band editor or the preset grid.
    Q_INVOKABLE void showCustom();
    Q_INVOKABLE void showPresets();
    // The graph: a grab selects the band and opens the band editor.
    Q_INVOKABLE void grabBand(int bandId);
    // The band editor's frequency or gain row: the value dialog.
    Q_INVOKABLE void editBandValue(bool isGain);
    // The chain view.
    Q_INVOKABLE void previewChain(const QString &field, double value);
    Q_INVOKABLE void commitChain(const QString &field, double value);
    Q_INVOKABLE void stepChain(const QString &field, int direction);
    Q_INVOKABLE void toggleChainStage(const QString &switchField, bool on);
    Q_INVOKABLE void showChainHelp(const QString &titleKey, const QString &helpKey);
    Q_INVOKABLE void toggleDsp();
    Q_INVOKABLE void applyChain();
    Q_INVOKABLE void resetDsp();
    // A back request the page refused.
    Q_INVOKABLE void handleBack();

    // The flows, awaitable.
    [[nodiscard]] QCoro::Task<> saveFlow();
    [[nodiscard]] QCoro::Task<bool> persistBands(bool showToast);
    [[nodiscard]] QCoro::Task<std::optional<int>> pickCustomSaveTarget();
    [[nodiscard]] QCoro::Task<> resetFlow();
    [[nodiscard]] QCoro::Task<bool> resolveUnsavedBands();
    [[nodiscard]] QCoro::Task<> editBandValueFlow(bool isGain);
    [[nodiscard]] QCoro::Task<> applyChainFlow();
    [[nodiscard]] QCoro::Task<> resetDspFlow();
    [[nodiscard]] QCoro::Task<> backFlow();
    // The leave guard's questions: the equaliser page's and the DSP page's.
    [[nodiscard]] QCoro::Task<bool> onTabLeaveRequested();
    [[nodiscard]] QCoro::Task<bool> onDspTabLeaveRequested();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(HwEqualizerView)

    [[nodiscard]] hw_eq_controls::ActionRow actions() const;
    void refresh();
    void pop();
    void toast(const char *key);
    // A refused (or unanswered) command says so; a success shows `successKey` when given.
    void tell(bool ok, const char *successKey);
    [[nodiscard]] QCoro::Task<> askAndTell(QCoro::Task<bool> asking);
    // A two-button question: true (hw_eq_yes), false (hw_eq_no), none (dismissed).
    [[nodiscard]] QCoro::Task<std::optional<bool>> confirm(QString messageKey, QString name);
    [[nodiscard]] QCoro::Task<bool> closeAdvanced();

    QPointer<HwEqualizerBloc> m_bloc;
    Inputs m_inputs;
    QPointer<HwEqLeaveGuard> m_guard;
    int m_guardId = 0;
    HwEqChainSectionModel m_sections;
    bool m_leaving = false;
};

} // namespace orvia
