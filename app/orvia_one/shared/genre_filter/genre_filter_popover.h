#pragma once

#include <QAbstractListModel>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace orvia {

class GenreFilterBloc;

// The cells of one grid of the filter popover: a label and whether it is ticked.
class GenreFilterCellModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by GenreFilterPopover")

public:
    enum Role { LabelRole = Qt::UserRole + 1, TickedRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void setCells(const QStringList &labels, const QList<bool> &ticked);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_labels;
    QList<bool> m_ticked;
};

// What the filter popover holds while it is open: its own copy of the selection and of the sort
// order. Nothing reaches the filter before confirm().
class GenreFilterPopover : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by GenreFilterBloc::createPopover")

    Q_PROPERTY(orvia::GenreFilterCellModel *choices READ choices CONSTANT)
    Q_PROPERTY(orvia::GenreFilterCellModel *sorts READ sorts CONSTANT)
    Q_PROPERTY(bool hasSortOptions READ hasSortOptions CONSTANT)
    Q_PROPERTY(QString chosenSort READ chosenSort NOTIFY changed)
    // Where the card goes in the overlay, and whether it is still open.
    Q_PROPERTY(QPointF position READ position CONSTANT)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)

public:
    struct SortOption
    {
        QString value;
        QString label;
    };

    GenreFilterPopover(GenreFilterBloc *bloc, QPointF position, QString allLabel,
        QList<SortOption> sortOptions, QString currentSort, QObject *parent = nullptr);

    [[nodiscard]] GenreFilterCellModel *choices() { return &m_choices; }
    [[nodiscard]] GenreFilterCellModel *sorts() { return &m_sorts; }
    [[nodiscard]] bool hasSortOptions() const { return !m_sortOptions.isEmpty(); }
    [[nodiscard]] QString chosenSort() const { return m_sort; }
    [[nodiscard]] QStringList selected() const { return m_selected; }
    [[nodiscard]] QPointF position() const { return m_position; }
    [[nodiscard]] bool isShown() const { return m_shown; }

    // Row 0 is "all" (clears the choice); the others toggle their genre.
    Q_INVOKABLE void tapChoice(int row);
    Q_INVOKABLE void tapSort(int row);
    Q_INVOKABLE void reset();
    // Applies the choice to the filter and closes; the chosen sort order when there are sort
    // options, else the empty text.
    Q_INVOKABLE QString confirm();
    // Closes without applying (cancel, or a tap outside).
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    void refresh();

    QPointer<GenreFilterBloc> m_bloc;
    QPointF m_position;
    bool m_shown = true;
    QString m_allLabel;
    QList<SortOption> m_sortOptions;
    QStringList m_selected;
    QString m_sort;
    GenreFilterCellModel m_choices;
    GenreFilterCellModel m_sorts;
};

} // namespace orvia
