/*
 * Turns the equaliser's rows into roles a QML view can read and tells the keyed list base what has
 * changed between two lists. Rows come in through show(), which hands them to setRows(); keyOf()
 * gives a row its identity, and changedRoles() compares an old and a new version of it. A new
 * field of EqualizerRow needs a role, a name, a case in data() and a line in changedRoles()
 * together.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_row_model.h"

namespace orvia {

QVariant EqualizerRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const EqualizerRow &row = rowAt(index.row());
    switch (role) {
    case IndexRole:
        return row.index;
    case LabelRole:
        return row.label;
    case PositionRole:
        return row.position;
    case ValueRole:
        return row.value;
    case ValueTextRole:
        return row.valueText;
    case IsMainRole:
        return row.isMain;
    case FillRole:
        return row.fill;
    case XRole:
        return row.x;
    case YRole:
        return row.y;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> EqualizerRowModel::roleNames() const
{
    return {{IndexRole, "rowIndex"}, {LabelRole, "label"}, {PositionRole, "position"},
        {ValueRole, "value"}, {ValueTextRole, "valueText"}, {IsMainRole, "isMain"},
        {FillRole, "fill"}, {XRole, "rowX"}, {YRole, "rowY"}, {SelectedRole, "selected"}};
}

QString EqualizerRowModel::keyOf(const EqualizerRow &row) const
{
    // The index alone makes the key, so two rows of one list must not share an index. A row whose
    // label or position changes keeps its identity.
    return QString::number(row.index);
}

QList<int> EqualizerRowModel::changedRoles(
    const EqualizerRow &before, const EqualizerRow &after) const
{
    // IndexRole is left out because the index is the key: two versions of one row have the same
    // index. A row that moves from position 4 to 5 with new text gives PositionRole and
    // ValueTextRole.
    QList<int> roles;
    const auto differs = [&roles](bool changed, int role) {
        if (changed)
            roles.append(role);
    };
    differs(before.label != after.label, LabelRole);
    differs(before.position != after.position, PositionRole);
    differs(before.value != after.value, ValueRole);
    differs(before.valueText != after.valueText, ValueTextRole);
    differs(before.isMain != after.isMain, IsMainRole);
    differs(before.fill != after.fill, FillRole);
    differs(before.x != after.x, XRole);
    differs(before.y != after.y, YRole);
    differs(before.selected != after.selected, SelectedRole);
    return roles;
}

} // namespace orvia

#include "moc_equalizer_row_model.cpp"
