#pragma once

#include "models/service_filter_records.h"
#include "orvia_one/shared/content/cards/prefix_kept_list_model.h"

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

// The labels of the Qobuz filter bar: each chosen tag's option label (the fragment itself when
// no option has it), then the search-in scope's the same way.
[[nodiscard]] QStringList qobuzFilterBarLabels(
    const QobuzSearchFilter &filter, const QList<QobuzSearchFilterOption> &options);

// One option row of the filter page.
struct QobuzFilterOptionRow
{
    QString fragment = {};
    QString label = {};
    bool selected = false;

    friend bool operator==(const QobuzFilterOptionRow &, const QobuzFilterOptionRow &) = default;
};

class QobuzFilterOptionListModel : public ORVIA_PREFIX_KEPT_LIST_MODEL(QobuzFilterOptionRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the Qobuz filter page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { FragmentRole = Qt::UserRole + 1, LabelRole, SelectedRole };

    using PrefixKeptListModel::PrefixKeptListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<QobuzFilterOptionRow> &rows() const { return m_rows; }

    void show(const QList<QobuzFilterOptionRow> &rows);

Q_SIGNALS:
    void countChanged();
};

// The Qobuz search filter page (QobuzSearchFilterScreen): a working copy of the filter, any
// number of tags (the options that are not unique) and at most one search-in scope (the unique
// ones). Apply hands the new filter to `onApply` once and closes the page; back closes it and
// hands nothing. Tags chosen earlier that are no longer offered stay in the filter.
class QobuzSearchFilterView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page's Qobuz tab")

    Q_PROPERTY(orvia::QobuzFilterOptionListModel *tags READ tags CONSTANT)
    Q_PROPERTY(orvia::QobuzFilterOptionListModel *scopes READ scopes CONSTANT)

public:
    struct Inputs
    {
        QobuzSearchFilter filter = {};
        QList<QobuzSearchFilterOption> options = {};
        std::function<void(QobuzSearchFilter)> onApply = {};
        // Closes the page of `pageKey`.
        std::function<void(int pageKey)> close = {};
    };

    explicit QobuzSearchFilterView(Inputs inputs, QObject *parent = nullptr);
    ~QobuzSearchFilterView() override;

    [[nodiscard]] QobuzFilterOptionListModel *tags() const { return m_tags.get(); }
    [[nodiscard]] QobuzFilterOptionListModel *scopes() const { return m_scopes.get(); }
    // The filter the working copy makes.
    [[nodiscard]] QobuzSearchFilter workingFilter() const;

    Q_INVOKABLE void toggleTag(const QString &fragment);
    // The chosen scope again clears the choice.
    Q_INVOKABLE void pickScope(const QString &fragment);
    Q_INVOKABLE void blocToApply(int pageKey);
    Q_INVOKABLE void blocToBack(int pageKey);

private:
    Q_DISABLE_COPY_MOVE(QobuzSearchFilterView)

    void refresh();

    Inputs m_inputs;
    QStringList m_tagSelection;
    std::optional<QString> m_scope;
    bool m_answered = false;
    std::unique_ptr<QobuzFilterOptionListModel> m_tags;
    std::unique_ptr<QobuzFilterOptionListModel> m_scopes;
};

} // namespace orvia
