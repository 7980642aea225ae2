#pragma once

#include "models/content_module.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

namespace orvia {

// The modules of a feed, a page or a grouped list, one row per module section: its `module`
// (a ContentModule, which ContentModuleSection takes as it is), its `title` (the key, for
// tests and accessibility) and its `position`. A new list keeps the rows whose module keeps its
// place and key (title and layout): those change in place; from the first row that differs,
// the old rows are removed and the new ones inserted, so the sections above a change keep
// their scroll positions and toggles.
class ContentModuleListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the screen that shows the modules")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ModuleRole = Qt::UserRole + 1,
        TitleRole,
        PositionRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_modules.size()); }

    void setModules(const QList<ContentModule> &modules);
    [[nodiscard]] const ContentModule &moduleAt(int row) const { return m_modules.at(row); }

Q_SIGNALS:
    void countChanged();

private:
    QList<ContentModule> m_modules;
};

} // namespace orvia
