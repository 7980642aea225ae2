/*
 * Turns a tuner state into button labels and serves them to QML as a flat list. setState builds
 * the whole set through labelFor and tells the views when it differs from the stored one; rowCount
 * and data read the stored labels, never the state.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_preset_model.h"

#include "orvia_one/features/orvia_fm/bloc/orvia_fm_state.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaFmPresetModel::OrviaFmPresetModel(QObject *parent) : QAbstractListModel(parent)
{
    setState(OrviaFmState{});
}

QString OrviaFmPresetModel::labelFor(const OrviaFmState &display, int slot)
{
    // The range check comes before at(), as favHz may hold fewer entries than there are buttons.
    // With 0 stored, slot 2 reads "M3".
    if (display.powerOn && slot >= 0 && slot < display.favHz.size() && display.favHz.at(slot) > 0)
        return QString::number(roundToTenth(display.favHz.at(slot)), 'f', 1);
    return u"M"_s + QString::number(slot + 1);
}

void OrviaFmPresetModel::setState(const OrviaFmState &display)
{
    QStringList labels;
    for (int slot = 0; slot < SlotCount; ++slot)
        labels.append(labelFor(display, slot));
    if (labels == m_labels)
        return;
    if (m_labels.isEmpty()) {
        beginResetModel();
        m_labels = labels;
        endResetModel();
        return;
    }
    // The number of rows stays the same from here on, so dataChanged is enough and views keep
    // their delegates.
    m_labels = labels;
    Q_EMIT dataChanged(index(0), index(SlotCount - 1), {LabelRole});
}

int OrviaFmPresetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_labels.size());
}

QVariant OrviaFmPresetModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case SlotRole:
        return index.row();
    case LabelRole:
        return m_labels.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> OrviaFmPresetModel::roleNames() const
{
    return {{SlotRole, "slot"}, {LabelRole, "label"}};
}

} // namespace orvia

#include "moc_orvia_fm_preset_model.cpp"
