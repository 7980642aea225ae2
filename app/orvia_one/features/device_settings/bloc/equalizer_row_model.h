#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One row of the equaliser's fixed lists: a gain row, a band's width row, a handle of the
// frequency track or a preset name round the knob. Rows are told apart by `index`.
struct EqualizerRow
{
    int index = 0;
    QString label{};
    // A gain or frequency position.
    int position = 0;
    // A band's width.
    double value = 0;
    QString valueText{};
    bool isMain = false;
    // The main gain row's peak bar, 0..1.
    double fill = 0;
    // A track handle's left edge; a knob name's place from the knob's centre.
    double x = 0;
    double y = 0;
    // The knob's selected preset.
    bool selected = false;

    friend bool operator==(const EqualizerRow &, const EqualizerRow &) = default;
};

class EqualizerRowModel : public ORVIA_KEYED_LIST_MODEL(EqualizerRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the equaliser views")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IndexRole = Qt::UserRole + 1,
        LabelRole,
        PositionRole,
        ValueRole,
        ValueTextRole,
        IsMainRole,
        FillRole,
        XRole,
        YRole,
        SelectedRole
    };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void show(const QList<EqualizerRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const EqualizerRow &row) const override;
    [[nodiscard]] QList<int> changedRoles(
        const EqualizerRow &before, const EqualizerRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
