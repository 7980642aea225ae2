#include "orvia_one/shared/content/sections/content_module_list_model.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool sameKey(const ContentModule &a, const ContentModule &b)
{
    return a.title == b.title && a.layout == b.layout;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int ContentModuleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ContentModuleListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case ModuleRole:
        return QVariant::fromValue(m_modules.at(index.row()));
    case TitleRole:
        return m_modules.at(index.row()).title;
    case PositionRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentModuleListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {ModuleRole, "module"}, {TitleRole, "title"}, {PositionRole, "position"}};
    return names;
}

void ContentModuleListModel::setModules(const QList<ContentModule> &modules)
{
    const int before = count();
    int kept = 0;
    while (kept < before && kept < modules.size() && sameKey(m_modules.at(kept), modules.at(kept))) {
        if (!(m_modules.at(kept) == modules.at(kept))) {
            m_modules[kept] = modules.at(kept);
            Q_EMIT dataChanged(index(kept), index(kept), {ModuleRole});
        }
        ++kept;
    }
    if (kept < before) {
        beginRemoveRows({}, kept, before - 1);
        m_modules.remove(kept, before - kept);
        endRemoveRows();
    }
    if (kept < modules.size()) {
        beginInsertRows({}, kept, int(modules.size()) - 1);
        for (qsizetype i = kept; i < modules.size(); ++i)
            m_modules.append(modules.at(i));
        endInsertRows();
    }
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_content_module_list_model.cpp"
