#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

struct LibraryFolder;

// One row of the folder order screen (the QML value type libraryFolderOrderRow, for the
// dragged row).
struct LibraryFolderOrderRow
{
    Q_GADGET
    QML_VALUE_TYPE(libraryFolderOrderRow)

    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString key = {};
    QString name = {};

    friend bool operator==(const LibraryFolderOrderRow &, const LibraryFolderOrderRow &) = default;
};

// The folders of the order screen in their order, keyed by id.
class LibraryFolderOrderListModel : public ORVIA_KEYED_LIST_MODEL(LibraryFolderOrderRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the folder order screen's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
    };
    Q_ENUM(Role)

    explicit LibraryFolderOrderListModel(QObject *parent = nullptr) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A folder id that repeats gets "#" and a running number.
    void setFolders(const QList<LibraryFolder> &folders);
    Q_INVOKABLE orvia::LibraryFolderOrderRow rowData(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const LibraryFolderOrderRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const LibraryFolderOrderRow &before, const LibraryFolderOrderRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
