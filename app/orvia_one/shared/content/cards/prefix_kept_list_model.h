#pragma once

#include <QAbstractListModel>
#include <QList>

// The base of such a model: `class ContentItemListModel : public
// ORVIA_PREFIX_KEPT_LIST_MODEL(ContentItemFace)`. The template adds no meta-object of its own, so
// moc, and through it QML's type tooling (which cannot see through a template), see
// QAbstractListModel, whose meta-object the class has.
#ifdef Q_MOC_RUN
#define ORVIA_PREFIX_KEPT_LIST_MODEL(...) QAbstractListModel
#else
#define ORVIA_PREFIX_KEPT_LIST_MODEL(...) ::orvia::PrefixKeptListModel<__VA_ARGS__>
#endif

namespace orvia {

// A list model whose new list keeps the rows at its front that keep their place and key: those
// change in place; from the first row that differs, the old rows are removed and the new ones
// inserted. Sections and feeds change wholesale or grow at their end, which this keeps cheap
// without a full diff, and the rows above a change keep their delegates (scroll positions,
// toggles, expanded texts).
template<typename Row>
class PrefixKeptListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : count();
    }
    [[nodiscard]] int count() const { return int(m_rows.size()); }

protected:
    // Replaces the rows by those `make` builds from `next`. `sameKey(row, source)` tells a row
    // that stays, `same(row, source)` one that stays unchanged (others report `role` changed).
    // Returns whether the number of rows changed.
    template<typename Source, typename SameKey, typename Same, typename Make>
    bool replaceRows(const QList<Source> &next, SameKey sameKey, Same same, Make make, int role)
    {
        const qsizetype before = m_rows.size();
        qsizetype kept = 0;
        while (kept < before && kept < next.size() && sameKey(m_rows.at(kept), next.at(kept))) {
            if (!same(m_rows.at(kept), next.at(kept))) {
                m_rows[kept] = make(next.at(kept));
                Q_EMIT dataChanged(index(int(kept)), index(int(kept)), {role});
            }
            ++kept;
        }
        if (kept < before) {
            beginRemoveRows({}, int(kept), int(before) - 1);
            m_rows.remove(kept, before - kept);
            endRemoveRows();
        }
        if (kept < next.size()) {
            beginInsertRows({}, int(kept), int(next.size()) - 1);
            for (qsizetype i = kept; i < next.size(); ++i)
                m_rows.append(make(next.at(i)));
            endInsertRows();
        }
        return m_rows.size() != before;
    }

    QList<Row> m_rows;
};

} // namespace orvia
