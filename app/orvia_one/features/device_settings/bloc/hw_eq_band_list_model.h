#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The ten bands of the hardware equaliser as the band list and the graph show them, and which
// one is selected. Fed by HwEqualizerBloc.
class HwEqBandListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by HwEqualizerBloc")

public:
    enum Role {
        BandIdRole = Qt::UserRole + 1,
        EnabledRole,
        FilterTypeRole, // the wire number, 0 to 7
        FilterLabelKeyRole, // the translation key of the type's label
        GainBearingRole,
        FreqRole,
        GainRole,
        QRole,
        ColorRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A list of the same length changes only the rows that differ; any other list replaces
    // the rows.
    void setBands(const QList<HwEqBand> &bands, int selectedBandId);
    [[nodiscard]] const QList<HwEqBand> &bands() const { return m_bands; }

private:
    QList<HwEqBand> m_bands;
    int m_selectedId = 0;
};

} // namespace orvia
