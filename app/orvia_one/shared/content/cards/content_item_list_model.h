#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content/cards/content_item_face.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

namespace orvia {

// The items of one section or row as cards draw them: per row its `face` (ContentItemFace) and
// its `position` in the list. A new list keeps the rows whose item keeps its place and key
// (kind, id, title): those change in place; from the first row that differs, the old rows are
// removed and the new ones inserted. Sections change wholesale or grow at their end, which this
// keeps cheap without a full diff.
class ContentItemListModel : public QAbstractListModel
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

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_faces.size()); }

    void setItems(const QList<ContentItem> &items);
    [[nodiscard]] const ContentItemFace &faceAt(int row) const { return m_faces.at(row); }

Q_SIGNALS:
    void countChanged();

private:
    QList<ContentItemFace> m_faces;
};

} // namespace orvia
