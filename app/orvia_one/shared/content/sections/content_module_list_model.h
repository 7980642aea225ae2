#pragma once

#include "models/content_module.h"
#include "orvia_one/shared/content/cards/prefix_kept_list_model.h"

#include <QList>
#include <QQmlEngine>

namespace orvia {

// The modules of a feed, a page or a grouped list, one row per module section: its `module`
// (a ContentModule, which ContentModuleSection takes as it is), its `title` (the key, for
// tests and accessibility) and its `position`. A new list keeps the rows at its front whose
// module keeps its key (title and layout; see PrefixKeptListModel), so the sections above a
// change keep their scroll positions and toggles.
class ContentModuleListModel : public ORVIA_PREFIX_KEPT_LIST_MODEL(ContentModule)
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

    using PrefixKeptListModel::PrefixKeptListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setModules(const QList<ContentModule> &modules);
    [[nodiscard]] const ContentModule &moduleAt(int row) const { return m_rows.at(row); }

Q_SIGNALS:
    void countChanged();
};

} // namespace orvia
