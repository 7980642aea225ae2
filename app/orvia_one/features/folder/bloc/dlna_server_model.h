/*
 * Declares the list of DLNA servers that QML can read but not create; C++ hands it a full list
 * through show().
 */
#pragma once

#include "models/dlna_records.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The servers a search has found, by their listing key; the name is the server's own text.
class DlnaServerModel : public ORVIA_KEYED_LIST_MODEL(DlnaDevice)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by DlnaBrowserView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Starting above Qt::UserRole keeps the role clear of Qt's own roles, such as the display
    // role.
    enum Role { NameRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit DlnaServerModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rowAt;
    void show(const QList<DlnaDevice> &servers) { setRows(servers); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const DlnaDevice &row) const override;
    [[nodiscard]] QList<int> changedRoles(
        const DlnaDevice &before, const DlnaDevice &after) const override;
    // Passes the base's hook on as the NOTIFY signal of the count property, without which QML
    // bindings would keep an old number.
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
