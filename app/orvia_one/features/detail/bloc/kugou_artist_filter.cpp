/*
 * Holds two single-choice option lists and turns the picks made in them into one answer. A pick
 * only moves a list's current value, which views follow through the "chosen" role; nothing leaves
 * the object until apply sends both values together. Apply and back share one flag, so whichever
 * comes first is the only signal sent.
 */
#include "orvia_one/features/detail/bloc/kugou_artist_filter.h"

namespace orvia {

KugouArtistFilterOptions::KugouArtistFilterOptions(
    QList<KugouArtistFilterOption> options, int value, QObject *parent)
    : QAbstractListModel(parent), m_options(std::move(options)), m_value(value)
{ }

KugouArtistFilterOptions::~KugouArtistFilterOptions() = default;

int KugouArtistFilterOptions::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_options.size());
}

QVariant KugouArtistFilterOptions::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_options.size())
        return {};
    const KugouArtistFilterOption &option = m_options.at(index.row());
    switch (role) {
    case LabelKeyRole:
        return option.key;
    case ValueRole:
        return option.value;
    case SelectedRole:
        return option.value == m_value;
    default:
        return {};
    }
}

QHash<int, QByteArray> KugouArtistFilterOptions::roleNames() const
{
    return {{LabelKeyRole, "labelKey"}, {ValueRole, "value"}, {SelectedRole, "chosen"}};
}

void KugouArtistFilterOptions::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    // The pick moves from one row to another, so the whole range is reported, for the selected
    // role alone. With no rows the last index would be row -1, hence the check.
    if (!m_options.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_options.size()) - 1), {SelectedRole});
}

KugouArtistFilter::KugouArtistFilter(int trackSort, int albumSort, QObject *parent)
    : QObject(parent)
    , m_songs(kugouArtistTrackSortOptions(), trackSort)
    , m_albums(kugouArtistAlbumSortOptions(), albumSort)
{
    // The models are members, not heap objects, so the QML engine must never delete them.
    QQmlEngine::setObjectOwnership(&m_songs, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_albums, QQmlEngine::CppOwnership);
}

KugouArtistFilter::~KugouArtistFilter() = default;

void KugouArtistFilter::blocToPickSong(int value)
{
    m_songs.setValue(value);
}

void KugouArtistFilter::blocToPickAlbum(int value)
{
    m_albums.setValue(value);
}

void KugouArtistFilter::blocToApply()
{
    if (m_answered)
        return;
    m_answered = true;
    Q_EMIT applied(m_songs.value(), m_albums.value());
}

void KugouArtistFilter::blocToBack()
{
    if (m_answered)
        return;
    m_answered = true;
    Q_EMIT left();
}

} // namespace orvia

#include "moc_kugou_artist_filter.cpp"
