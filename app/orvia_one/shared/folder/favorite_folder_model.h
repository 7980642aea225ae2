#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One favourite folder as a chip of the favourite bar or a row of the manager.
struct FavoriteFolderRow
{
    QString path; // empty: the all chip
    QString label;
    QString detail = {}; // the manager's user-facing path
    bool selected = false;

    friend bool operator==(const FavoriteFolderRow &, const FavoriteFolderRow &) = default;
};

// The favourite folders as the bar's chips or the manager's rows, keyed by path.
class FavoriteFolderModel : public ORVIA_KEYED_LIST_MODEL(FavoriteFolderRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        LabelRole,
        DetailRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    explicit FavoriteFolderModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rows;
    void show(const QList<FavoriteFolderRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const FavoriteFolderRow &row) const override { return row.path; }
    [[nodiscard]] QList<int> changedRoles(
        const FavoriteFolderRow &before, const FavoriteFolderRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
