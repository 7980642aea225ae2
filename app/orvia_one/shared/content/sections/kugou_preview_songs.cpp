/*
 * A flat, read-only list model over songs that are parsed once, when the face is set, and then
 * served from memory by data.
 */
#include "orvia_one/shared/content/sections/kugou_preview_songs.h"

namespace orvia {

KugouPreviewSongs::KugouPreviewSongs(QObject *parent) : QAbstractListModel(parent)
{ }

KugouPreviewSongs::~KugouPreviewSongs() = default;

int KugouPreviewSongs::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : count();
}

QVariant KugouPreviewSongs::data(const QModelIndex &index, int role) const
{
    // Rejecting foreign and out-of-range indexes here keeps the at() below within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KugouPreviewSong &song = m_songs.at(index.row());
    switch (role) {
    case CoverUrlRole:
        return song.coverUrl;
    case TitleRole:
        return song.title;
    case SingerRole:
        return song.singer;
    default:
        return {};
    }
}

QHash<int, QByteArray> KugouPreviewSongs::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {CoverUrlRole, "coverUrl"}, {TitleRole, "title"}, {SingerRole, "singer"}};
    return names;
}

void KugouPreviewSongs::setFace(const ContentItemFace &face)
{
    if (face == m_face)
        return;
    beginResetModel();
    m_face = face;
    m_songs = kugouPreviewSongs(face.item);
    endResetModel();
    // Emitted after the reset has ended, so a binding on count reads the new rows.
    Q_EMIT faceChanged();
}

} // namespace orvia

#include "moc_kugou_preview_songs.cpp"
