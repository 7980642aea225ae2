/*
 * Offers a list of content modules to QML as rows. setModules() passes the new list to the base's
 * replaceRows() with the tests that match old rows to new ones, and data() reads the resulting
 * m_rows.
 */
#include "orvia_one/shared/content/sections/content_module_list_model.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Two modules with the same title and layout count as the same row even when the rest of their
// content differs.
bool sameKey(const ContentModule &a, const ContentModule &b)
{
    return a.title == b.title && a.layout == b.layout;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QVariant ContentModuleListModel::data(const QModelIndex &index, int role) const
{
    // Also refuses rows out of range, so the at() calls below get a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case ModuleRole:
        return QVariant::fromValue(m_rows.at(index.row()));
    case TitleRole:
        return m_rows.at(index.row()).title;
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
    // The first test asks whether a row is still the same section, the second whether its module
    // is unchanged; a module can pass the first and fail the second.
    const bool counted = replaceRows(
        modules,
        [](const ContentModule &row, const ContentModule &module) { return sameKey(row, module); },
        [](const ContentModule &row, const ContentModule &module) { return row == module; },
        [](const ContentModule &module) { return module; }, ModuleRole);
    if (counted)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_content_module_list_model.cpp"
