#pragma once

#include "ui_kit/keyed_list_model.h"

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
class DeviceCardListModel : public ORVIA_KEYED_LIST_MODEL(DeviceCard)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by DeviceSearchScreenController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, LinesRole, SelectedRole, DeviceTypeRole };
    Q_ENUM(Role)

    explicit DeviceCardListModel(QObject *parent = nullptr) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] const QList<DeviceCard> &items() const { return rows(); }

    // Diffs by DeviceCard::id (unique in `items`): removes, moves and inserts rows and reports
    // the changed roles, so the grid keeps its delegates and scroll position.
    void setItems(const QList<DeviceCard> &items) { setRows(items); }

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const DeviceCard &card) const override { return card.id; }
    [[nodiscard]] QList<int> changedRoles(
        const DeviceCard &before, const DeviceCard &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
