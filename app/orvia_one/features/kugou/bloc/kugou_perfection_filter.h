#pragma once

#include "models/service_filter_records.h"

#include <QAbstractListModel>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>

namespace orvia {

// The filter panel of the Kugou recommendations (QML: KugouPerfectionFilterPopover): the
// service's tag groups, one row each (its title, its tags' names and which are picked), and a
// working copy of the filter that taps change. Nothing reaches the list until "apply".
class KugouPerfectionFilter : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Kugou recommendations")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        TagNamesRole,
        CheckedRole, // one flag per tag
    };

    static constexpr qreal PanelWidth = 540;
    static constexpr qreal PanelHeight = 620;
    static constexpr qreal Margin = 16;

    KugouPerfectionFilter(QList<KugouPerfectionTagGroup> groups,
        QList<KugouPerfectionFilterSelection> filter, QObject *parent = nullptr);
    ~KugouPerfectionFilter() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<KugouPerfectionFilterSelection> &selected() const
    {
        return m_selected;
    }
    [[nodiscard]] bool isSelected(int typeId, const QString &tagId) const;

    // A tap on tag `tag` of group `group`: a picked tag is taken out; else it is added, after
    // the group's other pick when the group allows one.
    Q_INVOKABLE void toggle(int group, int tag);
    Q_INVOKABLE void reset();

    // The panel's top-left corner for a tap at `anchor` (in the overlay's coordinates) on a
    // window of `size`: right of the tap and below it, kept 16 inside the window.
    [[nodiscard]] Q_INVOKABLE static QPointF placement(QPointF anchor, QSizeF size);

private:
    Q_DISABLE_COPY_MOVE(KugouPerfectionFilter)

    QList<KugouPerfectionTagGroup> m_groups;
    QList<KugouPerfectionFilterSelection> m_selected;
};

} // namespace orvia
