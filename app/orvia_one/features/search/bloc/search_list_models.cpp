/*
 * Holds the texts and the tab chips of the search page as flat list models for QML. Chip rows are
 * built by searchTabRows from the visible tabs and their results, and SearchTabListModel::show
 * then turns the held rows into them by single removals, insertions and changes, with no model
 * reset. SearchTextListModel::show leaves that work to replaceRows of its base class. In both
 * models data() reads the same m_rows that show() edits.
 */
#include "orvia_one/features/search/bloc/search_list_models.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int SearchTextListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchTextListModel::data(const QModelIndex &index, int role) const
{
    // A valid index has a row of zero or more, so only the upper bound needs a test.
    if (!index.isValid() || index.row() >= m_rows.size() || role != TextRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> SearchTextListModel::roleNames() const
{
    return {{TextRole, "text"}};
}

void SearchTextListModel::show(const QStringList &texts)
{
    const auto same = [](const QString &a, const QString &b) { return a == b; };
    if (replaceRows(
            texts, same, same, [](const QString &t) { return t; }, TextRole))
        Q_EMIT countChanged();
}

int SearchTabListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchTabListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SearchTabRow &row = m_rows.at(index.row());
    switch (role) {
    case ServiceRole:
        return searchServiceName(row.service);
    case LabelKeyRole:
        return row.labelKey;
    case CountTextRole:
        return row.countText;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchTabListModel::roleNames() const
{
    return {{ServiceRole, "service"}, {LabelKeyRole, "labelKey"}, {CountTextRole, "countText"},
        {SelectedRole, "selected"}};
}

void SearchTabListModel::show(const QList<SearchTabRow> &rows)
{
    // Both lists follow the display order: the tabs gone are removed, the new ones inserted in
    // their places, and the rows left change in place.
    const auto has = [](const QList<SearchTabRow> &list, SearchService service) {
        return std::any_of(list.cbegin(), list.cend(),
            [service](const SearchTabRow &r) { return r.service == service; });
    };
    const qsizetype before = m_rows.size();
    // Runs from the end so that a removal does not shift the rows still to be checked. With music,
    // radio and a third tab held and radio plus a new tab wanted, rows 2 and 0 go and radio is
    // left at 0.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (has(rows, m_rows.at(i).service))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Only the row at i is compared, which relies on each service appearing once and in the
        // same order in both lists. In the example radio matches at 0 and the new tab is inserted
        // at 1.
        if (i < m_rows.size() && m_rows.at(i).service == rows.at(i).service)
            continue;
        beginInsertRows({}, int(i), int(i));
        m_rows.insert(i, rows.at(i));
        endInsertRows();
    }
    // Compares sizes, so one tab swapped for another gives row signals but no countChanged.
    if (m_rows.size() != before)
        Q_EMIT countChanged();
    // Both lists now hold the same services at the same positions, so one index serves both. The
    // label key is made from the service in searchTabRows, hence only the count and selection
    // roles are announced.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i) == m_rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        Q_EMIT dataChanged(index(int(i)), index(int(i)), {CountTextRole, SelectedRole});
    }
}

// The selection is a position in tabs, not a service: an index outside the list, such as -1,
// leaves every chip unselected. A service with no entry in results still gets its chip, with an
// empty count.
QList<SearchTabRow> searchTabRows(const QList<SearchService> &tabs,
    const QMap<SearchService, ServiceSearchResult> &results, int selected)
{
    QList<SearchTabRow> rows;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const SearchService service = tabs.at(i);
        const auto found = results.constFind(service);
        // A search that failed has no number: its tab says why instead.
        const bool counted
            = found != results.cend() && found->isFullyLoaded() && !found->hasFailed();
        rows.append({.service = service,
            .labelKey = searchTabLabelKey(service),
            .countText = counted ? searchCountText(found->totalCount()) : QString(),
            .selected = i == selected});
    }
    return rows;
}

} // namespace orvia

#include "moc_search_list_models.cpp"
