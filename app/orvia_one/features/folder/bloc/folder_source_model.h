#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One row of the folder tab's source list as it is drawn.
struct FolderSourceRow
{
    enum class Kind { Usb, Network, Dlna, Share };
    Kind kind = Kind::Usb;
    QString key; // the kind and the entry's path
    QString label;
    // A share's media-scan line; empty until both counts are known.
    QString detail = {};

    friend bool operator==(const FolderSourceRow &, const FolderSourceRow &) = default;
};

// The source rows of the folder tab: USB roots, the network, DLNA servers and the registered
// shares, fed by its view on each state.
class FolderSourceModel : public ORVIA_KEYED_LIST_MODEL(FolderSourceRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by FolderView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        LabelRole,
        DetailRole,
    };
    Q_ENUM(Role)

    explicit FolderSourceModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rows;
    void show(const QList<FolderSourceRow> &rows) { setRows(rows); }

    [[nodiscard]] static QString kindName(FolderSourceRow::Kind kind);

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const FolderSourceRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const FolderSourceRow &before, const FolderSourceRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
