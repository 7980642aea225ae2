#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_controls.h"
#include "usecases/hw_eq_chain.h"

#include "ui_kit/keyed_list_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvia {

namespace hw_eq_chain_controls {

// How a chain value is written beside its label.
enum class ValueFormat {
    twoDecimals, // 0.50
    signedDb, // +0.0 dB
    ms, // 100 ms
    dbFsWhole, // -80 dBFS
    ratio, // 2.0:1
    oneDecimalDb, // 0.0 dB
    oneDecimalDbFs, // -20.0 dBFS
    hzTwoDecimals, // 10.00 Hz
};

[[nodiscard]] QString formatValue(ValueFormat format, double value);

// One slider of the processing-chain view: the patch field it changes (a name of
// HwEqAdvancedPatch's fields, as the state holder's chain map keys them), its range and step,
// the decimals its value is sent with, and its hints (translation keys for the balance, texts
// that have no translation for the others).
struct ChainSlider
{
    const char *labelKey;
    const char *field;
    double min;
    double max;
    double step;
    int sentDecimals;
    ValueFormat format;
    const char *hintLeft = "";
    const char *hintCenter = "";
    const char *hintRight = "";
};

struct ChainSection
{
    const char *titleKey;
    const char *helpKey;
    const char *switchField;
    QList<ChainSlider> sliders;
};

// The five stages in the order the view shows them.
[[nodiscard]] const QList<ChainSection> &chainSections();

// The grid of a slider for the chain `chain`: the second compressor threshold starts one
// above the first.
[[nodiscard]] hw_eq_controls::ParamSnap snapOf(const ChainSlider &slider, const QVariantMap &chain);

// The slider of `field`; null for a field no slider changes.
[[nodiscard]] const ChainSlider *sliderOf(const QString &field);

// The patch a slider sends for a raw slider value: snapped to its grid, then rounded as it is
// sent. Empty for an unknown field.
[[nodiscard]] QVariantMap sliderPatch(
    const QString &field, double rawValue, const QVariantMap &chain);
// The patch of a step button: one step from the current (unclamped) value, snapped.
[[nodiscard]] QVariantMap stepPatch(const QString &field, int direction, const QVariantMap &chain);

// The chain as the screens read it: keyed by the names of HwEqAdvancedPatch's fields
// ("balanceEnabled", "drcTc", …).
[[nodiscard]] QVariantMap chainMap(const HwEqAdvancedState &chain);
// The patch of such a map: a key it lacks, or whose value is null or no number, leaves its
// setting; other keys are ignored.
[[nodiscard]] HwEqAdvancedPatch chainPatchOf(const QVariantMap &map);

} // namespace hw_eq_chain_controls

// One slider row of the chain view.
struct HwEqChainSliderRow
{
    QString field;
    QString label;
    double value = 0;
    double min = 0;
    double max = 1;
    double step = 0;
    int divisions = 0;
    QString valueText;
    QString hintLeft;
    QString hintCenter;
    QString hintRight;
    friend bool operator==(const HwEqChainSliderRow &, const HwEqChainSliderRow &) = default;
};

// The sliders of one stage of the processing chain, for the chain view, keyed by their field.
class HwEqChainSliderModel : public ORVIA_KEYED_LIST_MODEL(HwEqChainSliderRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the hardware-equaliser view")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        FieldRole = Qt::UserRole + 1,
        LabelRole, // a translation key
        ValueRole, // clamped to the range
        MinRole,
        MaxRole,
        StepRole,
        DivisionsRole,
        ValueTextRole,
        HintLeftRole, // hints: translation keys, or texts that have none
        HintCenterRole,
        HintRightRole,
        HasHintsRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The rows of `section` for the chain `chain` (the state holder's chain map).
    void show(const hw_eq_chain_controls::ChainSection &section, const QVariantMap &chain);

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const HwEqChainSliderRow &row) const override { return row.field; }
    [[nodiscard]] QList<int> changedRoles(
        const HwEqChainSliderRow &before, const HwEqChainSliderRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The five stages of the processing chain: title, help, switch and sliders (texts as
// translation keys).
class HwEqChainSectionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the hardware-equaliser view")

public:
    enum Role {
        TitleKeyRole = Qt::UserRole + 1,
        HelpKeyRole,
        SwitchFieldRole,
        StageEnabledRole,
        SlidersRole,
    };
    Q_ENUM(Role)

    explicit HwEqChainSectionModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const QVariantMap &chain);
    [[nodiscard]] HwEqChainSliderModel *sliders(int section) const;
    [[nodiscard]] bool isStageEnabled(int section) const;

private:
    QList<HwEqChainSliderModel *> m_sliders;
    QList<bool> m_enabled;
};

} // namespace orvia
