/*
 * Lends the albums tab's own page, filter bloc and grid rule to a folder tab as QML properties.
 * When the albums root renews its pages, the fingerprint signal fires here too, so a holder knows
 * to ask again for the page of its path.
 */
#include "orvia_one/features/music/bloc/music_favorite_folder_pages.h"

#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MusicFavoriteFolderPages::MusicFavoriteFolderPages(
    MusicAlbumsRoot &albums, QObject *gridColumns, QObject *parent)
    : FavoriteFolderPages(parent), m_albums(&albums), m_gridColumns(gridColumns)
{
    connect(
        &albums, &MusicAlbumsRoot::pagesRenewed, this, &FavoriteFolderPages::fingerprintChanged);
}

MusicFavoriteFolderPages::~MusicFavoriteFolderPages() = default;

QUrl MusicFavoriteFolderPages::pageFile() const
{
    return QUrl(QString::fromLatin1(PageFile));
}

QVariantMap MusicFavoriteFolderPages::pageProperties(const QString &path)
{
    // The QPointer turns null when the albums root is destroyed; the caller then gets an empty map
    // instead of dangling pointers.
    if (!m_albums)
        return {};
    return {{u"page"_s, QVariant::fromValue<QObject *>(m_albums->pageOf(path))},
        {u"filterBloc"_s, QVariant::fromValue<QObject *>(m_albums->filterBloc())},
        {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_gridColumns.data())}};
}

QString MusicFavoriteFolderPages::fingerprint() const
{
    return m_albums && m_albums->filterBloc() ? m_albums->filterBloc()->fingerprint() : QString();
}

} // namespace orvia

#include "moc_music_favorite_folder_pages.cpp"
