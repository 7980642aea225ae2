/*
 * Shows the hardware equaliser's bands to QML as a flat list, with the selection as a role of the
 * rows. setBands() is the one way in: it takes the bands and the selected id together and signals
 * as few rows as it can, and data() derives the label key, colour and gain flag from the band when
 * asked.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_band_list_model.h"

namespace orvia {

int HwEqBandListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_bands.size());
}

QVariant HwEqBandListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HwEqBand &band = m_bands.at(index.row());
    switch (role) {
    case BandIdRole:
        return band.id;
    case EnabledRole:
        return band.enabled;
    case FilterTypeRole:
        return hwEqFilterNumber(band.type);
    case FilterLabelKeyRole:
        return QString::fromLatin1(hwEqFilterLabelKey(band.type));
    case GainBearingRole:
        return isGainBearing(band.type);
    case FreqRole:
        return band.freq;
    case GainRole:
        return band.gain;
    case QRole:
        return band.q;
    case ColorRole:
        return hwEqBandColor(band.id);
    case SelectedRole:
        return band.id == m_selectedId;
    default:
        return {};
    }
}

QHash<int, QByteArray> HwEqBandListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {BandIdRole, "bandId"},
        {EnabledRole, "bandEnabled"},
        {FilterTypeRole, "filterType"},
        {FilterLabelKeyRole, "filterLabelKey"},
        {GainBearingRole, "gainBearing"},
        {FreqRole, "freq"},
        {GainRole, "gain"},
        {QRole, "q"},
        {ColorRole, "bandColor"},
        {SelectedRole, "selected"},
    };
    return names;
}

void HwEqBandListModel::setBands(const QList<HwEqBand> &bands, int selectedBandId)
{
    // Rows are added or removed only through a reset, which makes views build their delegates
    // anew. With an equal length the delegates stay, which matters while one of them is being
    // dragged.
    if (bands.size() != m_bands.size()) {
        beginResetModel();
        m_bands = bands;
        m_selectedId = selectedBandId;
        endResetModel();
        return;
    }
    // Both members are swapped before the first signal, so a view that reads back during
    // dataChanged sees the new bands and selection.
    const int previousSelected = std::exchange(m_selectedId, selectedBandId);
    const QList<HwEqBand> previous = std::exchange(m_bands, bands);
    for (int row = 0; row < m_bands.size(); ++row) {
        const HwEqBand &band = m_bands.at(row);
        // True for the row that loses the selection and the row that gains it. Going from band 3
        // to band 5, band 3 gives true against false and band 5 false against true, while band 4
        // gives false twice and stays silent.
        const bool selectionMoved = (band.id == previousSelected) != (band.id == selectedBandId);
        if (band != previous.at(row) || selectionMoved)
            Q_EMIT dataChanged(index(row), index(row));
    }
}

} // namespace orvia

#include "moc_hw_eq_band_list_model.cpp"
