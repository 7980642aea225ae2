#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// One card of the device search as the grid shows it.
struct DeviceCard
{
    // Stable across searches: DeviceSearchBloc::mapKey of the record.
    QString id = {};
    QString title = {};
    // The model, the address and the system version, those the record has.
    QStringList lines = {};
    bool selected = false;
    QString deviceType = {};

    friend bool operator==(const DeviceCard &, const DeviceCard &) = default;
};

// The device search's cards for the grid. It mirrors the list its screen controller hands in
// and holds no rule of its own.
class DeviceCardListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by DeviceSearchScreenController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, LinesRole, SelectedRole, DeviceTypeRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] const QList<DeviceCard> &items() const { return m_items; }

    // Diffs by DeviceCard::id (unique in `items`): removes, moves and inserts rows and reports
    // the changed roles, so the grid keeps its delegates and scroll position.
    void setItems(const QList<DeviceCard> &items);

Q_SIGNALS:
    void countChanged();

private:
    void removeMissing(const QList<DeviceCard> &items);
    void placeAt(int row, const DeviceCard &item);

    QList<DeviceCard> m_items;
};

} // namespace orvia
