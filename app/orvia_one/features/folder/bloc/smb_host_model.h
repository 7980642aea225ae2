#pragma once

#include "models/discovered_device.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One row of the SMB host list as it is drawn.
struct SmbHostRow
{
    SmbDiscoveredDevice host;
    QString displayName;
    bool saved = false;

    friend bool operator==(const SmbHostRow &, const SmbHostRow &) = default;
};

// The SMB hosts found, keyed by address: a better name found later changes one row.
class SmbHostModel : public ORVIA_KEYED_LIST_MODEL(SmbHostRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by SmbDiscoveryView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, AddressRole, SavedRole };
    Q_ENUM(Role)

    explicit SmbHostModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rowAt;
    using KeyedListModel::rows;
    void show(const QList<SmbHostRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const SmbHostRow &row) const override { return row.host.ip; }
    [[nodiscard]] QList<int> changedRoles(
        const SmbHostRow &before, const SmbHostRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
