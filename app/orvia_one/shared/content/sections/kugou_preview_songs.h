#pragma once

#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/sections/kugou_section_rules.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

namespace orvia {

// The preview songs of a style-3 Kugou playlist card (kugouPreviewSongs), per row its
// `coverUrl`, `title` and `singer`. Its `face` is the card's; a new face resets the rows (at
// most five, replaced whole with their card).
class KugouPreviewSongs : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::ContentItemFace face READ face WRITE setFace NOTIFY faceChanged)
    Q_PROPERTY(int count READ count NOTIFY faceChanged)

public:
    enum Role {
        CoverUrlRole = Qt::UserRole + 1,
        TitleRole,
        SingerRole,
    };
    Q_ENUM(Role)

    explicit KugouPreviewSongs(QObject *parent = nullptr);
    ~KugouPreviewSongs() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_songs.size()); }

    [[nodiscard]] const ContentItemFace &face() const { return m_face; }
    void setFace(const ContentItemFace &face);

Q_SIGNALS:
    void faceChanged();

private:
    Q_DISABLE_COPY_MOVE(KugouPreviewSongs)

    ContentItemFace m_face;
    QList<KugouPreviewSong> m_songs;
};

} // namespace orvia
