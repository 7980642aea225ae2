#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/prefix_kept_list_model.h"

#include <QList>
#include <QQmlEngine>

namespace orvia {

// The items of one section or row as cards draw them: per row its `face` (ContentItemFace) and
// its `position` in the list. A new list keeps the rows at its front whose item keeps its key
// (kind, id, title; see PrefixKeptListModel).
class ContentItemListModel : public ORVIA_PREFIX_KEPT_LIST_MODEL(ContentItemFace)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the screen that shows the items")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        FaceRole = Qt::UserRole + 1,
        PositionRole,
    };
    Q_ENUM(Role)

    using PrefixKeptListModel::PrefixKeptListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setItems(const QList<ContentItem> &items);
    [[nodiscard]] const ContentItemFace &faceAt(int row) const { return m_rows.at(row); }

Q_SIGNALS:
    void countChanged();
};

} // namespace orvia
