#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

struct DudovOradeApp;

// One app row of the store pane, ready to draw, told apart by its package name.
struct DudovOradeRow
{
    QString packageName;
    // The shown name: the translation of `nameKey` when it is set, else `displayName`.
    QString nameKey;
    QString displayName;
    QString iconUrl;
    bool installed = false;
    bool update = false;
    // The store's version ("1.4.2.7"), for an installed app.
    QString versionLabel;
    bool showDetail = false;
    bool canUninstall = false;
    bool processing = false;

    [[nodiscard]] static DudovOradeRow of(const DudovOradeApp &app, bool processing);
    friend bool operator==(const DudovOradeRow &, const DudovOradeRow &) = default;
};

class DudovOradeRowModel : public ORVIA_KEYED_LIST_MODEL(DudovOradeRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the store pane")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PackageNameRole = Qt::UserRole + 1,
        NameKeyRole,
        DisplayNameRole,
        IconUrlRole,
        InstalledRole,
        UpdateRole,
        VersionLabelRole,
        ShowDetailRole,
        CanUninstallRole,
        ProcessingRole
    };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void show(const QList<DudovOradeRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const DudovOradeRow &row) const override { return row.packageName; }
    [[nodiscard]] QList<int> changedRoles(
        const DudovOradeRow &before, const DudovOradeRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
