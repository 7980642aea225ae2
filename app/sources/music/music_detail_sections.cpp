// The page sections of the streamer's library: album, artist and genre pages, the same genre's
// tracks for the playing track, and the items that open a track's album or artist.
#include "sources/music/music_detail_sections.h"

#include "core/lenient_json.h"
#include "sources/music/music_library.h"
#include "sources/music/music_library_items.h"
#include "sources/video/related_videos.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_track_records;

// Limits the ids watchArtistModules looks up, so both of its sections cover at most that many
// albums: of 250 ids the first 100 are read.
constexpr int ArtistAlbumsRead = 100;
// Passed on as trackLimit; the section still carries the full list, so 40 tracks go out as 40
// items, a trackLimit of 5 and a totalCount of 40.
constexpr int TopTracksShown = 5;

const QString ArtistAlbumsTitle = u"tidal_artist_albums"_s;

QString nameOf(const Json &element)
{
    return element.is_object() ? memberText(element, "name") : lenientTextForm(element);
}

// The names of a list of artists (records or texts), joined with ", ".
QString joinedNames(const Json *list)
{
    if (!list || !list->is_array())
        return {};
    QStringList names;
    for (const Json &element : *list) {
        // Blank names are left out so that no empty place appears between two commas.
        if (const QString name = nameOf(element).trimmed(); !name.isEmpty())
            names.append(name);
    }
    return names.join(u", "_s);
}

// Who an item is by: its subtitle, else the artist record, the artist list, or the performer
// or artists of its "data".
QString artistNameOf(const ContentItem &item)
{
    if (!item.subtitle.isEmpty())
        return item.subtitle;
    // A record without a name does not end the search; the list of artists is tried next.
    if (const Json *artist = presentMember(item.raw, "artist"); artist && artist->is_object()) {
        if (const QString name = memberText(*artist, "name"); !name.isEmpty())
            return name;
    }
    if (const QString names = joinedNames(presentMember(item.raw, "artists")); !names.isEmpty())
        return names;
    if (const Json *data = presentMember(item.raw, "data"); data && data->is_object()) {
        if (const QString performer = memberText(*data, "performer"); !performer.isEmpty())
            return performer;
        return joinedNames(presentMember(*data, "artists"));
    }
    return {};
}

QString videoQuery(const ContentItem &item)
{
    // The title " Song " and the artist "Band" give "Song Band"; without an artist it is "Song".
    // With both blank the query is empty, and relatedVideosSection then offers no section.
    QStringList words;
    for (const QString &word : {item.title.trimmed(), artistNameOf(item).trimmed()}) {
        if (!word.isEmpty())
            words.append(word);
    }
    return words.join(u' ');
}

ContentModule section(const QString &title, QList<ContentItem> items)
{
    return ContentModule{.title = title, .items = std::move(items)};
}

// A section already in hand as a slot; none without items.
QCoro::Task<std::optional<ContentModule>> sectionOf(QString title, QList<ContentItem> items)
{
    if (items.isEmpty())
        co_return std::nullopt;
    co_return section(title, std::move(items));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicDetailSections::MusicDetailSections(MusicSourceContext &context) : m_ctx(context)
{ }

// ---- Album page ----

QCoro::Task<std::optional<ContentModule>> MusicDetailSections::artistAlbumsSection(
    ContentItem album)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The albums isOrviaMemberMusicAlbum accepts have a "type" in their record, so they leave here
    // before the library is asked.
    if (hasMember(album.raw, "type"))
        co_return std::nullopt;
    const QStringList trackIds = memberStringIds(album.raw, "#trl");
    if (trackIds.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> items;
    try {
        // The way to the albums goes from one track to its artistId, then to that artist's
        // albumIds and from there to the albums. Since just the first id is looked up, the first
        // track decides whose albums are shown when an album has several artists.
        const QStringList first{trackIds.first()};
        const QList<MusicTrack> tracks = co_await m_ctx.library.getTracksByIds(first);
        alive.check();
        const QString artistId
            = tracks.isEmpty() ? QString() : tracks.first().artistId.value_or(QString());
        if (artistId.isEmpty())
            co_return std::nullopt;
        const QStringList artistIds{artistId};
        const QList<MusicArtist> artists = co_await m_ctx.library.getArtistsByIds(artistIds);
        alive.check();
        if (artists.isEmpty() || artists.first().albumIds.isEmpty())
            co_return std::nullopt;
        const QList<MusicAlbum> albums
            = co_await m_ctx.library.getAlbumsByIds(artists.first().albumIds);
        alive.check();
        for (const MusicAlbum &each : albums)
            items.append(m_ctx.albumItem(each));
    } catch (const std::exception &) {
        // No albums: the page goes on without the section.
        items.clear();
    }
    // Repeated outside the try because a read that throws skips the check after it, and a check
    // failing inside the try with a std::exception would be swallowed.
    alive.check();
    if (items.isEmpty())
        co_return std::nullopt;
    co_return section(ArtistAlbumsTitle, std::move(items));
}

QCoro::Task<std::optional<ContentModule>> MusicDetailSections::relatedVideosSection(
    ContentItem item)
{
    const QString query = videoQuery(item);
    if (query.isEmpty())
        co_return std::nullopt;
    co_return co_await relatedVideosModule(m_ctx.services.newpipe, query);
}

ContentModuleSlots MusicDetailSections::albumModuleSlots(ContentItem album)
{
    ContentModuleSlots slots;
    // The album is copied for the first slot and moved into the last. A slot added after the move
    // would be given an album already emptied.
    slots.push_back(artistAlbumsSection(album));
    slots.push_back(relatedVideosSection(std::move(album)));
    return slots;
}

// ---- Artist page ----

QCoro::Task<std::optional<ContentModule>> MusicDetailSections::topTracksSection(
    QList<MusicAlbum> albums)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QStringList trackIds;
    for (const MusicAlbum &album : std::as_const(albums))
        trackIds.append(album.trackIds);
    if (trackIds.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> items;
    try {
        QList<MusicTrack> tracks = co_await m_ctx.library.getTracksByIds(trackIds);
        alive.check();
        // The order is by title, so the tracks at the head of the section are the first by title,
        // not the most played.
        tracks = music_source::sortedByTitle(std::move(tracks));
        items = co_await m_ctx.annotatePlayability(m_ctx.trackItemsOf(tracks));
    } catch (const std::exception &) {
        items.clear();
    }
    alive.check();
    if (items.isEmpty())
        co_return std::nullopt;
    // Read after the last wait and once for the loop, so the artwork of the whole section is
    // worked out for the same device.
    const LibraryDevice device = m_ctx.libraryDevice();
    for (ContentItem &item : items)
        item = withArt(item, device);
    // Taken before the items are moved: initialisers run in order, so items.size() written at
    // totalCount would see the list already moved from.
    const int count = int(items.size());
    co_return ContentModule{.title = u"sec_top_tracks"_s,
        .items = std::move(items),
        .layout = ContentModuleLayout::trackList,
        .trackLimit = TopTracksShown,
        .totalCount = count};
}

QCoro::Task<> MusicDetailSections::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A failure of this read or the next is not caught and reaches the caller, whereas
    // topTracksSection turns a failed read of its own into no section.
    const QStringList albumIds = co_await m_ctx.artistAlbumIdsOf(std::move(artist));
    alive.check();
    QList<MusicAlbum> albums;
    if (!albumIds.isEmpty())
        albums = co_await m_ctx.library.getAlbumsByIds(albumIds.mid(0, ArtistAlbumsRead));
    alive.check();
    QList<ContentItem> albumItems;
    for (const MusicAlbum &album : std::as_const(albums))
        albumItems.append(m_ctx.albumItem(album));

    ContentModuleSlots slots;
    slots.push_back(topTracksSection(albums));
    // sectionOf never waits, so this slot has its answer at once while the top tracks may still be
    // being read.
    slots.push_back(sectionOf(ArtistAlbumsTitle, std::move(albumItems)));
    co_await contentModuleSlotStream(std::move(slots), std::move(listener));
}

// ---- Genre page ----

QCoro::Task<QList<ContentModule>> MusicDetailSections::genreModules(ContentItem genre)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList albumIds = memberStringIds(genre.raw, "#aml");
    const QStringList artistIds = memberStringIds(genre.raw, "#atl");
    const QStringList composerIds = memberStringIds(genre.raw, "#cpl");
    QList<ContentModule> modules;
    // The three reads follow one another, and one that fails ends the whole call, so what was
    // already read is lost with it.
    const QList<MusicAlbum> albums = co_await m_ctx.library.getAlbumsByIds(albumIds);
    alive.check();
    QList<ContentItem> albumItems;
    for (const MusicAlbum &album : albums)
        albumItems.append(m_ctx.albumItem(album));
    const QList<MusicArtist> artists = co_await m_ctx.library.getArtistsByIds(artistIds);
    alive.check();
    const QList<MusicArtist> composers = co_await m_ctx.library.getComposersByIds(composerIds);
    alive.check();
    // The list sets the order of the sections. Empty ones are skipped, so a genre with albums and
    // composers alone gives two modules.
    const QList<std::pair<QString, QList<ContentItem>>> sections{{u"music_album"_s, albumItems},
        {u"music_artist"_s, m_ctx.artistItemsOf(artists)},
        {u"classic_genre_composer"_s, m_ctx.artistItemsOf(composers)}};
    for (const auto &[title, items] : sections) {
        if (!items.isEmpty())
            modules.append(section(title, items));
    }
    co_return modules;
}

// ---- The playing track's genre, album and artist ----

QCoro::Task<QList<ContentItem>> MusicDetailSections::tracksOfGenre(
    QString genreId, int limit, QString albumAbi, QString albumThumbnail)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList ids{genreId};
    const QList<MusicGenre> genres = co_await m_ctx.library.getGenresByIds(ids);
    alive.check();
    // getTracks is asked by genre name, not by id, hence this first lookup. An unknown id or a
    // blank name gives no tracks.
    const QString name = genres.isEmpty() ? QString() : genres.first().name.trimmed();
    if (name.isEmpty())
        co_return QList<ContentItem>{};
    const auto found = co_await m_ctx.library.getTracks(name, u"genre"_s, limit, 0);
    alive.check();
    const QList<ContentItem> marked
        = co_await m_ctx.annotatePlayability(m_ctx.trackItemsOf(found.items));
    alive.check();
    QList<ContentItem> items
        = tracksWithAlbumArt(marked, albumAbi, albumThumbnail, m_ctx.libraryDevice());
    for (ContentItem &item : items) {
        Json raw = item.raw;
        // The genre id is written into each track's own copy of the record, so a track taken from
        // this list still names the genre it was found by.
        raw["genreId"] = genreId;
        item = item.copyWith({.raw = std::move(raw)});
    }
    co_return items;
}

QCoro::Task<QList<ContentItem>> MusicDetailSections::relatedGenreTracks(QString genreId, int limit,
    std::optional<QString> albumAbi, std::optional<QString> albumThumbnail)
{
    if (genreId.isEmpty())
        co_return QList<ContentItem>{};
    try {
        // Awaited inside the try, so a std::exception from any of the reads in tracksOfGenre ends
        // up as the empty list below.
        co_return co_await tracksOfGenre(
            genreId, limit, albumAbi.value_or(QString()), albumThumbnail.value_or(QString()));
    } catch (const std::exception &) {
        // The panel shows no tracks.
    }
    co_return QList<ContentItem>{};
}

std::optional<ContentItem> MusicDetailSections::relatedAlbum(const ContentItem &track) const
{
    const QString albumId = firstPresentMemberText(track.raw, {"albumId", "#abi"});
    const QString title = memberText(track.raw, "album");
    if (albumId.isEmpty() || title.isEmpty())
        return std::nullopt;
    // The record is built anew rather than copied, so the track's other members do not pass into
    // the album. It holds no "#trl", the list artistAlbumsSection starts from.
    Json raw = Json::object();
    raw["source"] = "MUSIC";
    raw["#abi"] = albumId;
    const ContentItem album{.kind = ContentItemKind::album,
        .id = albumId,
        .title = title,
        .subtitle = track.subtitle,
        .imageUrl = track.imageUrl,
        .raw = std::move(raw)};
    return withArt(album, m_ctx.libraryDevice());
}

std::optional<ContentItem> MusicDetailSections::relatedArtist(const ContentItem &track) const
{
    const QString artistId = memberText(track.raw, "artistId");
    if (artistId.isEmpty())
        return std::nullopt;
    const Json *artist = presentMember(track.raw, "artist");
    // An artist record decides the name even if it has none; the subtitle is used only when there
    // is no such record.
    const QString name
        = artist && artist->is_object() ? memberText(*artist, "name") : track.subtitle;
    const QString albumId = firstPresentMemberText(track.raw, {"#abi", "albumId"});
    Json raw = Json::object();
    raw["source"] = "MUSIC";
    // The track's album becomes a list of one, in the member genreModules reads album ids from.
    // Without an id the member stays out instead of being an empty list.
    if (!albumId.isEmpty())
        raw["#aml"] = Json::array({albumId.toStdString()});
    const ContentItem item{.kind = ContentItemKind::artist,
        .id = artistId,
        .title = name,
        .imageUrl = track.imageUrl,
        .raw = std::move(raw)};
    return withArt(item, m_ctx.libraryDevice());
}

QCoro::Task<ContentItem> MusicDetailSections::artistNavItem(QString artistId, QString name)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!artistId.isEmpty()) {
        const QStringList ids{artistId};
        const QList<MusicArtist> found = co_await m_ctx.library.getArtistsByIds(ids);
        alive.check();
        if (!found.isEmpty()) {
            const ContentItem item = m_ctx.artistItem(found.first());
            co_return name.isEmpty() ? item : item.copyWith({.title = name});
        }
    }
    // Reached with an empty id or one the library does not know. A lookup that throws does not get
    // here but reaches the caller.
    Json raw = Json::object();
    raw["source"] = "MUSIC";
    co_return ContentItem{
        .kind = ContentItemKind::artist, .id = artistId, .title = name, .raw = std::move(raw)};
}

std::optional<QString> MusicDetailSections::artistImage(const ContentItem &artist) const
{
    // A missing image and an empty one both come out as nullopt, so the caller has one case to
    // test.
    const QString image = withArt(artist, m_ctx.libraryDevice()).imageUrl.value_or(QString());
    return image.isEmpty() ? std::nullopt : std::optional<QString>(image);
}

} // namespace orvia
