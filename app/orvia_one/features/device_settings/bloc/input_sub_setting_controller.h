#pragma once

#include "models/in_out_setting_tables.h"
#include "orvia_one/features/device_settings/bloc/output_sub_setting_controller.h"
#include "services/streamer/local_in_out_setting.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace orvia {

// The input option page: one on/off row per input option of the model, a working copy of the
// record and Apply, which writes it whole. Until a read succeeds the rows show the default
// record, taps do nothing and Apply stays off: a write then would switch every input option
// off on a streamer whose settings were never read. Only the newest read started sets the page.
class InputSubSettingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(orvia::InOutSettingRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(orvia::InOutOptionMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasRows READ hasRows CONSTANT)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY stateChanged)
    // The explanation under the row tapped last; empty: none.
    Q_PROPERTY(int explainedIndex READ explainedIndex NOTIFY stateChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY stateChanged)

public:
    struct Inputs
    {
        InOutSettingUseCases *interceptor = nullptr; // required
        QString modelCode = {};
        EventController *events = nullptr;
        ToastBloc *toasts = nullptr;
        std::function<void()> close = {};
    };

    explicit InputSubSettingController(Inputs inputs, QObject *parent = nullptr);
    ~InputSubSettingController() override;

    [[nodiscard]] InOutSettingRowModel *rows() { return &m_rowModel; }
    [[nodiscard]] InOutOptionMetrics metrics() const { return {}; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasRows() const { return !m_rows.isEmpty(); }
    [[nodiscard]] bool applyEnabled() const { return m_read && !m_applying; }
    [[nodiscard]] int explainedIndex() const;
    [[nodiscard]] QString explanation() const;
    [[nodiscard]] const LocalInputSetting &setting() const { return m_setting; }
    [[nodiscard]] const QList<InputSettingRow> &settingRows() const { return m_rows; }

    Q_INVOKABLE void toggle(int index);
    Q_INVOKABLE void apply();
    Q_INVOKABLE void reload(bool silent = true);

    [[nodiscard]] QCoro::Task<bool> applyNow();
    [[nodiscard]] QCoro::Task<> load(bool silent);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(InputSubSettingController)

    void changed();

    Inputs m_inputs;
    QList<InputSettingRow> m_rows;
    InOutSettingRowModel m_rowModel;
    LocalInputSetting m_setting;
    // The record as last read: what the fields the user changed are told apart by.
    LocalInputSetting m_readSetting;
    bool m_read = false;
    std::optional<QString> m_expandedLabel;
    bool m_loading = true;
    bool m_applying = false;
    int m_readGeneration = 0;
    // The rows' texts are translated here: they are made again when the language changes.
    std::unique_ptr<InOutPageUpkeep> m_upkeep;
};

// Whether `row`'s option is on in `setting`: eARC power information at 0, eARC always
// connected at 1, the flags as stored.
[[nodiscard]] bool inputSettingIsOn(const LocalInputSetting &setting, InputSettingField field);
// The record with `field` switched.
[[nodiscard]] LocalInputSetting withInputToggled(
    const LocalInputSetting &setting, InputSettingField field);

} // namespace orvia
