#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// One fact of the connection test: a label and its value, as shown.
struct PingTestRow
{
    // The translation key of the label ("IP" is shown as it stands).
    QString labelKey = {};
    QString label = {};
    QString value = {};
    // White, or the grade's colour for the delay.
    QColor valueColour = QColor(Qt::white);

    friend bool operator==(const PingTestRow &, const PingTestRow &) = default;
};

// One section's rows of the connection test panel. It mirrors what the panel's state hands in
// and holds no rule of its own.
class PingTestRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by OrviaPingTestPanelState")

public:
    enum Role { LabelKeyRole = Qt::UserRole + 1, LabelRole, ValueRole, ValueColourRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] const QList<PingTestRow> &rows() const { return m_rows; }

    // Same number of rows: reports the changed ones; otherwise resets.
    void setRows(const QList<PingTestRow> &rows);

private:
    QList<PingTestRow> m_rows;
};

} // namespace orvia
