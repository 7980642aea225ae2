#pragma once

#include "orvia_one/features/search/bloc/global_search_state.h"
#include "orvia_one/shared/content/cards/prefix_kept_list_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The rows of the suggestion and history lists: one text each.
class SearchTextListModel : public ORVIA_PREFIX_KEPT_LIST_MODEL(QString)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the search page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1 };

    using PrefixKeptListModel::PrefixKeptListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] QStringList texts() const { return m_rows; }

    void show(const QStringList &texts);

Q_SIGNALS:
    void countChanged();
};

// One chip of the search page's tab strip.
struct SearchTabRow
{
    SearchService service = SearchService::music;
    QString labelKey = {};
    // Empty until the source is fully loaded.
    QString countText = {};
    bool selected = false;

    friend bool operator==(const SearchTabRow &, const SearchTabRow &) = default;
};

// The tab strip's chips: a new count or selection changes its row alone.
class SearchTabListModel : public ORVIA_PREFIX_KEPT_LIST_MODEL(SearchTabRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the search page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ServiceRole = Qt::UserRole + 1, LabelKeyRole, CountTextRole, SelectedRole };

    using PrefixKeptListModel::PrefixKeptListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<SearchTabRow> &rows() const { return m_rows; }

    void show(const QList<SearchTabRow> &rows);

Q_SIGNALS:
    void countChanged();
};

// The chip rows of the visible tabs: the count of a fully loaded source ("300+" above 300).
[[nodiscard]] QList<SearchTabRow> searchTabRows(const QList<SearchService> &tabs,
    const QMap<SearchService, ServiceSearchResult> &results, int selected);

} // namespace orvia
