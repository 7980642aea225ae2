#pragma once

#include "orvia_one/features/device_settings/bloc/in_out_option_metrics.h"
#include "orvia_one/features/device_settings/bloc/output_sub_setting_rules.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvia {

class DialogService;
class EventController;
class InOutPageUpkeep;
class InOutSettingUseCases;
class ToastBloc;

// The rows of an option page as drawn: title, right-hand text or switch, open and tip marks.
class InOutSettingRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of an option page's controller")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        TrailingTextRole,
        HasToggleRole,
        IsOnRole,
        ExpandedRole,
        ShowsTipRole,
    };

    struct Row
    {
        QString title;
        QString trailingText{};
        bool hasToggle = false;
        bool isOn = false;
        bool expanded = false;
        bool showsTip = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit InOutSettingRowModel(QObject *parent = nullptr);

    // The same number of rows changes in place; another number replaces the list.
    void setRows(QList<Row> rows);
    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// The output option page: the working copy of one output's record, every rule of its rows and
// panels, and Apply, which writes the whole record at once. Nothing reaches the streamer before
// Apply. Without a working copy (the first read has not succeeded) edits do nothing and Apply
// stays off. Reads are numbered: only the newest one started sets the page.
class OutputSubSettingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(orvia::InOutOptionMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(orvia::InOutSettingRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasRows READ hasRows CONSTANT)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY stateChanged)
    Q_PROPERTY(int expandedIndex READ expandedIndex NOTIFY stateChanged)
    Q_PROPERTY(int panelKind READ panelKind NOTIFY stateChanged)
    Q_PROPERTY(QString panelMessage READ panelMessage NOTIFY stateChanged)
    Q_PROPERTY(QStringList panelOptions READ panelOptions NOTIFY stateChanged)
    Q_PROPERTY(int panelSelectedIndex READ panelSelectedIndex NOTIFY stateChanged)
    Q_PROPERTY(QString panelValueText READ panelValueText NOTIFY stateChanged)
    Q_PROPERTY(QString panelUnit READ panelUnit NOTIFY stateChanged)
    Q_PROPERTY(int maxRateIndex READ maxRateIndex NOTIFY stateChanged)
    Q_PROPERTY(QStringList maxRateOptions READ maxRateOptions CONSTANT)
    Q_PROPERTY(QStringList rateOptions READ rateOptions NOTIFY stateChanged)
    Q_PROPERTY(int rateSelectedIndex READ rateSelectedIndex NOTIFY stateChanged)
    Q_PROPERTY(bool mqaResampling READ mqaResampling NOTIFY stateChanged)
    Q_PROPERTY(QStringList wordLengthOptions READ wordLengthOptions CONSTANT)
    Q_PROPERTY(QStringList frequencyOptions READ frequencyOptions CONSTANT)
    Q_PROPERTY(int wordLengthIndex READ wordLengthIndex NOTIFY stateChanged)
    Q_PROPERTY(int frequencyIndex READ frequencyIndex NOTIFY stateChanged)
    Q_PROPERTY(int balanceValue READ balanceValue NOTIFY stateChanged)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY stateChanged)
    Q_PROPERTY(int minLevel READ minLevel NOTIFY stateChanged)
    Q_PROPERTY(int maxLevel READ maxLevel NOTIFY stateChanged)
    Q_PROPERTY(bool isTk650 READ isTk650 CONSTANT)
    Q_PROPERTY(bool isTk331 READ isTk331 CONSTANT)

public:
    // What the panel under the open row is.
    enum PanelKind {
        NoPanel,
        InfoPanel,
        RadioPanel,
        PcmPanel,
        OpticalPanel,
        DsdUpsamplingPanel,
        I2sModePanel,
        UpDownPanel,
        BalancePanel,
        VolumeLevelPanel,
    };
    Q_ENUM(PanelKind)

    struct Inputs
    {
        InOutSettingUseCases *interceptor = nullptr; // required
        QString deviceCode = {};
        QString subType = {};
        // With it, the page re-reads quietly on return to the foreground and on an output change.
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        // Leaves the page after a successful Apply.
        std::function<void()> close = {};
        // The volume controller's steps after a successful Apply (each may be empty).
        std::function<void(int)> applyFromDigitalVolume = {};
        std::function<void(bool)> applyPreoutBlocked = {};
        std::function<void()> refreshVolumeMeta = {};
    };

    explicit OutputSubSettingController(Inputs inputs, QObject *parent = nullptr);
    ~OutputSubSettingController() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString titleKey() const { return outputSubSettingTitleKey(m_page.subType); }
    [[nodiscard]] InOutSettingRowModel *rows() { return &m_rowModel; }
    [[nodiscard]] InOutOptionMetrics metrics() const { return {}; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasRows() const { return !m_page.rows.isEmpty(); }
    [[nodiscard]] bool applyEnabled() const { return m_setting.has_value() && !m_applying; }
    [[nodiscard]] int expandedIndex() const;
    [[nodiscard]] int panelKind() const;
    [[nodiscard]] QString panelMessage() const;
    [[nodiscard]] QStringList panelOptions() const;
    [[nodiscard]] int panelSelectedIndex() const;
    [[nodiscard]] QString panelValueText() const;
    [[nodiscard]] QString panelUnit() const;
    [[nodiscard]] int maxRateIndex() const;
    [[nodiscard]] QStringList maxRateOptions() const;
    [[nodiscard]] QStringList rateOptions() const;
    [[nodiscard]] int rateSelectedIndex() const;
    [[nodiscard]] bool mqaResampling() const;
    [[nodiscard]] QStringList wordLengthOptions() const;
    [[nodiscard]] QStringList frequencyOptions() const;
    [[nodiscard]] int wordLengthIndex() const;
    [[nodiscard]] int frequencyIndex() const;
    [[nodiscard]] int balanceValue() const;
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] int minLevel() const;
    [[nodiscard]] int maxLevel() const;
    [[nodiscard]] bool isTk650() const;
    [[nodiscard]] bool isTk331() const;

    [[nodiscard]] const std::optional<LocalOutputSetting> &setting() const { return m_setting; }
    [[nodiscard]] const OutputSubSettingPage &page() const { return m_page; }
    [[nodiscard]] int outputMode() const { return m_outputMode; }
    [[nodiscard]] bool loadedPreoutOn() const { return m_loadedPreoutOn; }

    // A tap on row `index`: opens it, switches a switch row, and on the picker models opens
    // the pre-out level picker.
    Q_INVOKABLE void selectRow(int index);
    Q_INVOKABLE void showTip(int index);
    // The open row's panel.
    Q_INVOKABLE void choosePanelOption(int index);
    Q_INVOKABLE void chooseMaxRate(int index);
    Q_INVOKABLE void chooseRate(const QString &label);
    Q_INVOKABLE void toggleMqaResampling();
    Q_INVOKABLE void chooseWordLength(int index);
    Q_INVOKABLE void chooseFrequency(int index);
    Q_INVOKABLE void minus();
    Q_INVOKABLE void plus();
    // 0..50; out-of-range values are clamped.
    Q_INVOKABLE void setBalance(int value);
    Q_INVOKABLE void nudgeBalance(int step);
    Q_INVOKABLE void setVolumeLevels(int minLevel, int maxLevel);
    // Writes the whole record; a success tells the volume controller and leaves the page.
    Q_INVOKABLE void apply();
    // A read; `silent` keeps the rows shown meanwhile.
    Q_INVOKABLE void reload(bool silent = true);

    [[nodiscard]] QCoro::Task<bool> applyNow();
    [[nodiscard]] QCoro::Task<> load(bool silent);
    [[nodiscard]] QCoro::Task<> openPreoutLevelPicker(int index);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(OutputSubSettingController)

    [[nodiscard]] const OutputSettingRow *expandedRow() const;
    void edit(const LocalOutputSetting &next);
    void changed();
    void handlePreoutSwitchSelect(int index);

    Inputs m_inputs;
    OutputSubSettingPage m_page;
    int m_outputMode = 1;
    InOutSettingRowModel m_rowModel;
    std::optional<LocalOutputSetting> m_setting;
    // The record as last read: what the fields the user changed are told apart by.
    std::optional<LocalOutputSetting> m_readSetting;
    std::optional<QString> m_expandedLabel;
    bool m_loading = true;
    bool m_applying = false;
    qint64 m_loadedDigitalVolume = 0;
    qint64 m_loadedUsbVolume = 0;
    bool m_loadedPreoutOn = false;
    bool m_pickerOpen = false;
    int m_readGeneration = 0;
    // The rows' texts are translated here: they are made again when the language changes.
    std::unique_ptr<InOutPageUpkeep> m_upkeep;
};

} // namespace orvia
