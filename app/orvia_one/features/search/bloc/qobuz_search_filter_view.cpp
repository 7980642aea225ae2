/*
 * Edits a working copy of a Qobuz search filter and shows it as two option lists. A choice changes
 * m_tagSelection or m_scope and then calls refresh(), which derives the rows of both lists again,
 * so the selected marks are not kept anywhere else. Applying and going back share one flag: the
 * first of them answers for the page and later calls do nothing.
 */
#include "orvia_one/features/search/bloc/qobuz_search_filter_view.h"

#include <QQmlEngine>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString labelOf(const QString &fragment, const QList<QobuzSearchFilterOption> &options)
{
    // When two options share a fragment, the first one gives the label.
    for (const QobuzSearchFilterOption &option : options) {
        if (option.query == fragment)
            return option.label;
    }
    return fragment;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QStringList qobuzFilterBarLabels(
    const QobuzSearchFilter &filter, const QList<QobuzSearchFilterOption> &options)
{
    QStringList labels;
    for (const QString &tag : filter.tags)
        labels.append(labelOf(tag, options));
    // An empty scope string adds no label, just like an unset one.
    if (filter.searchIn && !filter.searchIn->isEmpty())
        labels.append(labelOf(*filter.searchIn, options));
    return labels;
}

int QobuzFilterOptionListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: Qt's models ask for the children of a valid index too, and a row has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant QobuzFilterOptionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QobuzFilterOptionRow &row = m_rows.at(index.row());
    switch (role) {
    case FragmentRole:
        return row.fragment;
    case LabelRole:
        return row.label;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> QobuzFilterOptionListModel::roleNames() const
{
    // QML sees the selected role as "chosen", so delegates have to use that name.
    return {{FragmentRole, "fragment"}, {LabelRole, "label"}, {SelectedRole, "chosen"}};
}

void QobuzFilterOptionListModel::show(const QList<QobuzFilterOptionRow> &rows)
{
    // The first comparison leaves `selected` out, so a row that was only toggled still counts as
    // the same row; the second compares all fields.
    const bool resized = replaceRows(
        rows,
        [](const QobuzFilterOptionRow &a, const QobuzFilterOptionRow &b) {
            return a.fragment == b.fragment && a.label == b.label;
        },
        [](const QobuzFilterOptionRow &a, const QobuzFilterOptionRow &b) { return a == b; },
        [](const QobuzFilterOptionRow &r) { return r; }, SelectedRole);
    if (resized)
        Q_EMIT countChanged();
}

QobuzSearchFilterView::QobuzSearchFilterView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_tagSelection(m_inputs.filter.tags)
    , m_scope(m_inputs.filter.searchIn)
    , m_tags(std::make_unique<QobuzFilterOptionListModel>())
    , m_scopes(std::make_unique<QobuzFilterOptionListModel>())
{
    QQmlEngine::setObjectOwnership(m_tags.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_scopes.get(), QQmlEngine::CppOwnership);
    // Needs both models made and the selection copied, since it fills the one from the other.
    refresh();
}

QobuzSearchFilterView::~QobuzSearchFilterView() = default;

QobuzSearchFilter QobuzSearchFilterView::workingFilter() const
{
    return {.tags = m_tagSelection, .searchIn = m_scope};
}

// Tags stay in the order they were chosen, and one taken out and chosen again goes to the end:
// toggling A twice in "A, B" gives "B, A".
void QobuzSearchFilterView::toggleTag(const QString &fragment)
{
    if (m_tagSelection.contains(fragment))
        m_tagSelection.removeAll(fragment);
    else
        m_tagSelection.append(fragment);
    refresh();
}

void QobuzSearchFilterView::pickScope(const QString &fragment)
{
    // An unset scope equals no fragment, not even an empty one, so the first pick always sets it.
    if (m_scope == fragment)
        m_scope.reset();
    else
        m_scope = fragment;
    refresh();
}

void QobuzSearchFilterView::blocToApply(int pageKey)
{
    if (m_answered)
        return;
    // Set before the callbacks run, so an apply or back that they set off in turn does nothing.
    m_answered = true;
    // The filter is handed over before the page is closed; without an onApply the page still
    // closes.
    if (m_inputs.onApply)
        m_inputs.onApply(workingFilter());
    if (m_inputs.close)
        m_inputs.close(pageKey);
}

void QobuzSearchFilterView::blocToBack(int pageKey)
{
    if (m_answered)
        return;
    m_answered = true;
    if (m_inputs.close)
        m_inputs.close(pageKey);
}

void QobuzSearchFilterView::refresh()
{
    QList<QobuzFilterOptionRow> tagRows;
    QList<QobuzFilterOptionRow> scopeRows;
    for (const QobuzSearchFilterOption &option : std::as_const(m_inputs.options)) {
        // Only offered options get a row. A chosen tag without an option shows nowhere here, yet
        // workingFilter() still returns it.
        if (option.isUnique)
            scopeRows.append({.fragment = option.query,
                .label = option.label,
                .selected = m_scope == option.query});
        else
            tagRows.append({.fragment = option.query,
                .label = option.label,
                .selected = m_tagSelection.contains(option.query)});
    }
    m_tags->show(tagRows);
    m_scopes->show(scopeRows);
}

} // namespace orvia

#include "moc_qobuz_search_filter_view.cpp"
