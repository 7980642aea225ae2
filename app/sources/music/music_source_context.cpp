/*
 * Turns library records into list items that name the connected streamer, and passes mount-root
 * and playability requests on to the shared services. The streamer is read through the device
 * getter whenever it is needed, so the methods keep no copy of an earlier connection. The free
 * functions at the end work on single records or lists and share no state with the context.
 */
#include "sources/music/music_source_context.h"

#include "core/lenient_json.h"
#include "sources/music/music_library.h"
#include "sources/music/music_library_items.h"
#include "sources/music/usb_mount_roots.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace music_track_records;

LibraryDevice MusicSourceContext::libraryDevice() const
{
    const DeviceConnection connection = device();
    return LibraryDevice{.ip = music_source::deviceAddress(connection),
        .deviceId = connection.deviceId.value_or(QString())};
}

QList<ContentItem> MusicSourceContext::trackItemsOf(const QList<MusicTrack> &tracks) const
{
    // Read once before the loop, so all items of one list name the same streamer even if the
    // connection changes in the meantime.
    const LibraryDevice current = libraryDevice();
    QList<ContentItem> items;
    items.reserve(tracks.size());
    for (const MusicTrack &track : tracks)
        items.append(trackItem(track, current));
    return items;
}

QList<ContentItem> MusicSourceContext::artistItemsOf(const QList<MusicArtist> &artists) const
{
    QList<ContentItem> items;
    for (const MusicArtist &artist : artists)
        items.append(artistItem(artist));
    return items;
}

ContentItem MusicSourceContext::albumItem(const MusicAlbum &album) const
{
    return music_library_items::albumItem(album, libraryDevice());
}

ContentItem MusicSourceContext::artistItem(const MusicArtist &artist) const
{
    return music_library_items::artistItem(artist, libraryDevice());
}

QCoro::Task<QStringList> MusicSourceContext::mountRoots(DeviceConnection connection)
{
    return services.mountRoots.roots(connection.controlApiBase(), music_source::MediaMusic);
}

QCoro::Task<QList<ContentItem>> MusicSourceContext::annotatePlayability(QList<ContentItem> items)
{
    return markPlayability(
        services.mountRoots, device(), music_source::MediaMusic, std::move(items));
}

QCoro::Task<QStringList> MusicSourceContext::artistAlbumIdsOf(ContentItem artist)
{
    QStringList albumIds = artistAlbumIds(artist);
    // The library is asked only when the item carries no album ids and has an id to look up. An
    // artist the library does not find leaves the list empty.
    if (albumIds.isEmpty() && !artist.id.isEmpty()) {
        const QStringList ids{artist.id};
        const QList<MusicArtist> found = co_await library.getArtistsByIds(ids);
        if (!found.isEmpty())
            albumIds = found.first().albumIds;
    }
    co_return albumIds;
}

namespace music_source {

const QString MediaMusic = u"MUSIC"_s;

QString deviceAddress(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

bool isCloudMemberAlbum(const ContentItem &item)
{
    return hasMember(item.raw, "type");
}

QString albumIdOf(const ContentItem &album)
{
    const QString raw = memberText(album.raw, "#abi");
    return raw.isEmpty() ? album.id : raw;
}

QString thumbnailOf(const ContentItem &album)
{
    const QString image = album.imageUrl.value_or(QString());
    // An empty image URL counts as missing, the same as one that is not set.
    return image.isEmpty() ? memberText(album.raw, "thumbnailUrl") : image;
}

QList<MusicTrack> sortedByTitle(QList<MusicTrack> tracks)
{
    // QString's < compares code units, so capitals come before small letters: "Zoo" sorts ahead of
    // "apple".
    std::stable_sort(tracks.begin(), tracks.end(),
        [](const MusicTrack &a, const MusicTrack &b) { return a.title < b.title; });
    return tracks;
}

} // namespace music_source

} // namespace orvia
