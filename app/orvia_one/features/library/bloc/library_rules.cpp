/*
 * Holds the fixed tables and naming rules of the library tab: the home tiles, the folder types on
 * offer, and the labels, pictures, paths and translation keys derived from a folder type. The type
 * functions compare an upper-cased copy, so "album" and "ALBUM" give the same result.
 */
#include "orvia_one/features/library/bloc/library_rules.h"

#include "resource/app_images.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString LibraryHomeSection::imageAsset() const
{
    return AppImages::libraryTileImage(imageSet, imageNumber);
}

bool LibraryHomeSection::isFavorite() const
{
    // The test goes by the path prefix, so "favorite_album" counts while "library_my_playlist"
    // does not.
    return listPath.startsWith(u"favorite_"_s);
}

const QList<LibraryHomeSection> &libraryHomeSections()
{
    // Built once on the first call; the returned reference stays valid until the program ends.
    static const QList<LibraryHomeSection> sections{
        {u"str_favorite_tracks"_s, u"a"_s, 2, u"favorite_track"_s},
        {u"str_favorite_albums"_s, u"b"_s, 5, u"favorite_album"_s},
        {u"str_favorite_artists"_s, u"a"_s, 4, u"favorite_artist"_s},
        {u"str_favorite_playlist"_s, u"c"_s, 6, u"favorite_playlist"_s},
        {u"library_my_playlist"_s, u"c"_s, 6, u"library_my_playlist"_s},
        {u"library_my_feed"_s, u"a"_s, 1, u"library_my_feed"_s},
    };
    return sections;
}

QString libraryFolderTypeLabel(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper == u"TRACK"_s)
        return u"Track"_s;
    if (upper == u"ALBUM"_s)
        return u"Album"_s;
    if (upper == u"ARTIST"_s)
        return u"Artist"_s;
    if (upper == u"PLAYLIST"_s)
        return u"Playlist"_s;
    // An unknown type comes back with its own case, not upper-cased.
    return type;
}

QString libraryFolderImagePrefix(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper == u"ALBUM"_s)
        return u"b"_s;
    if (upper == u"PLAYLIST"_s)
        return u"c"_s;
    return u"a"_s;
}

QString libraryFolderImage(const QString &type, int thumbnailIndex)
{
    return AppImages::libraryTileImage(libraryFolderImagePrefix(type), thumbnailIndex);
}

QString libraryFolderListPath(qint64 id, const QString &type)
{
    // Id 42 with type "ALBUM" gives "library_folder:42:ALBUM".
    return u"library_folder:"_s + QString::number(id) + u':' + type;
}

QString libraryFolderKindKey(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper == u"ALBUM"_s)
        return u"music_album"_s;
    if (upper == u"ARTIST"_s)
        return u"artist"_s;
    if (upper == u"PLAYLIST"_s)
        return u"music_playlist"_s;
    // Unknown types share the key of tracks, just as they share picture set "a" in
    // libraryFolderImagePrefix.
    return u"track"_s;
}

const QList<LibraryFolderTypeChoice> &libraryFolderTypeChoices()
{
    static const QList<LibraryFolderTypeChoice> choices{
        {u"TRACK"_s, u"track"_s},
        {u"ALBUM"_s, u"music_album"_s},
        {u"ARTIST"_s, u"artist"_s},
        {u"PLAYLIST"_s, u"music_playlist"_s},
    };
    return choices;
}

} // namespace orvia
