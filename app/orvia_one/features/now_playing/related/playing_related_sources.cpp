/*
 * Builds the related sections of the playing track, one loader per source, out of calls to several
 * services. Each loader reads its ids from the playback, turns every section into a slot, which is
 * a task that ends in a section or in none, and hands the slots to M::streamSlots together with
 * the listener. The order in which slots are pushed is the order of the sections, so a section
 * that does not apply still pushes an empty slot. Sections known from the playback alone are also
 * given as a seed, placed by slot index, and the seed functions return those same sections without
 * any request.
 */
#include "orvia_one/features/now_playing/related/playing_related_sources.h"

#include "core/completer.h"
#include "core/detach.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/related/playing_related_meta.h"
#include "sources/content_repository.h"
#include "sources/cross_service_album_finder.h"
#include "sources/playing_related_reads.h"
#include "sources/tube_member_content.h"

#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

namespace M = PlayingRelatedModules;
using Items = QList<ContentItem>;

// Looks the key up by id with qtTrId, which returns the id itself when no translation is loaded.
// The language is the one in use at the time of the call.
QString tr(const char *key)
{
    return qtTrId(key);
}

// Keeps the items of the page and drops the rest of the answer. A failed call passes through the
// co_await to whoever awaits this task.
QCoro::Task<Items> pageItems(QCoro::Task<ContentPage> page)
{
    ContentPage answer = co_await std::move(page);
    co_return answer.items;
}

// One call that two sections read: the answer reaches both.
template<typename T>
QCoro::Task<> settle(QCoro::Task<T> call, Completer<T> answer)
{
    // The exception is carried out of the handler and reported after it. The success path has
    // already returned by then, so a call that throws is the one case that reaches completeError.
    std::exception_ptr failure;
    try {
        T value = co_await std::move(call);
        answer.complete(std::move(value));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    answer.completeError(failure);
}

// Starts the call detached and returns a completer whose copy settle() completes, so each section
// can take its own future() from one request. A QCoro::Task itself can be awaited by one reader
// only. For example, one read of a Tidal artist's albums feeds both the artist section and the
// section of other albums.
template<typename T>
Completer<T> shared(QCoro::Task<T> call)
{
    Completer<T> answer;
    detach(settle(std::move(call), answer), u"playingRelated.shared"_s);
    return answer;
}

// The video service's videos for the non-empty of `terms`, joined with one space.
QCoro::Task<Items> tubeSearch(ContentRepository *tube, const QStringList &terms)
{
    // Blank terms are left out so that the join adds no stray spaces: a title "Song" with an
    // artist of two spaces gives "Song", and "Song" with "Band" gives "Song Band". A term that is
    // kept goes in untrimmed.
    QStringList words;
    for (const QString &term : terms) {
        if (!term.trimmed().isEmpty())
            words.append(term);
    }
    const QString query = words.join(u' ');
    // With no service or nothing to search for, an empty list is ready at once and no request is
    // made.
    if (!tube || query.isEmpty())
        return M::ready(Items());
    return pageItems(tube->search(query, ContentItemKind::video));
}

// A missing service or an empty term gives an empty list at once, so callers need not check either
// before building their slot.
QCoro::Task<Items> tidalVideos(ContentRepository *tidal, const QString &term)
{
    if (!tidal || term.isEmpty())
        return M::ready(Items());
    return pageItems(tidal->search(term, ContentItemKind::video));
}

// The arguments are four strings in a row, so a swapped pair still compiles. The order is artist,
// id of the playing item, source tag, album title. The service tag must name the source the id
// belongs to.
QCoro::Task<Items> otherVersions(CrossServiceAlbumFinder *finder, const QString &artist,
    const QString &currentId, const QString &service, const QString &title)
{
    if (!finder)
        return M::ready(Items());
    return finder->otherVersions(artist, currentId, service, title);
}

// The title is translated here and captured by value, because the lambda runs when the answer
// arrives, long after this function has returned. albumsSlot and tracksSlot work the same way and
// differ only in the kind of section they build.
ContentModuleSlot videosSlot(QCoro::Task<Items> pending, const char *title)
{
    const QString text = tr(title);
    return M::slot(
        std::move(pending), [text](Items items) { return M::videos(text, std::move(items)); },
        std::optional(Items()));
}

// Takes over the pending task, so a caller that needs the same answer twice has to go through
// shared() and pass a new future() each time.
ContentModuleSlot albumsSlot(QCoro::Task<Items> pending, const char *title)
{
    const QString text = tr(title);
    return M::slot(
        std::move(pending), [text](Items items) { return M::albums(text, std::move(items)); },
        std::optional(Items()));
}

// The section is built from whatever items arrive, and the empty list given last stands for an
// answer without tracks.
ContentModuleSlot tracksSlot(QCoro::Task<Items> pending, const char *title)
{
    const QString text = tr(title);
    return M::slot(
        std::move(pending), [text](Items items) { return M::tracks(text, std::move(items)); },
        std::optional(Items()));
}

// The text itself may be missing, so the pending answer is an optional and M::about decides what
// to make of one without text.
ContentModuleSlot aboutSlot(QCoro::Task<std::optional<QString>> pending, const char *title)
{
    const QString text = tr(title);
    // The in_place form makes an outer optional that holds an empty inner one, meaning "an answer
    // without text". Plain std::optional(std::optional<QString>()) would deduce a single level and
    // mean "no value at all", which is something else.
    return M::slot(
        std::move(pending), [text](std::optional<QString> about) { return M::about(text, about); },
        std::optional<std::optional<QString>>(std::in_place));
}

// Holds the place of a section that does not apply. Leaving the push out instead would move every
// later section up by one and put the seed indexes out of step.
ContentModuleSlot noSection()
{
    return M::ready(std::optional<ContentModule>());
}

// The artist section shown until a source's own artists answer.
std::optional<ContentModule> playbackArtists(const PlaybackState &playback, const QString &source)
{
    // The tag goes into the items made from the playback, so it has to be that of the source being
    // played.
    return M::albums(tr("str_artist_info"), M::artistItemsFromPlayback(playback, source));
}

// Makes just enough places to reach the index and fills the last: index 3 gives four places, of
// which 0 to 2 are empty. The index must equal the position at which the loader pushes the
// matching slot.
RelatedSectionPlaces seededAt(qsizetype index, std::optional<ContentModule> section)
{
    RelatedSectionPlaces places(index + 1);
    places[index] = std::move(section);
    return places;
}

// The Apple Music artists of the playing track, else those the playback names.
Items appleArtists(const PlaybackState &playback)
{
    Items artists = appleMusicRelatedRecordArtists(playback);
    return artists.isEmpty() ? M::artistItemsFromPlayback(playback, u"APPLE_MUSIC"_s) : artists;
}

// The section of `modules` titled exactly `title`, re-titled.
std::optional<ContentModule> byTitle(
    const QList<ContentModule> &modules, const QString &title, const QString &shownTitle)
{
    // The first match wins, and the comparison is with the title as the service's module carries
    // it, not with a translated one. The copy gets the translated title and keeps the rest of the
    // module.
    for (const ContentModule &module : modules) {
        if (module.title == title)
            return module.copyWith({.title = shownTitle, .rawTitle = true});
    }
    return std::nullopt;
}

// Picks one section out of a whole page of them. Here title is the untranslated name to look for
// and shown is the translation id of the heading, so the two are not interchangeable. A page
// without that section yields none.
ContentModuleSlot pickedSlot(
    QCoro::Task<QList<ContentModule>> pending, QString title, const char *shown)
{
    const QString shownTitle = tr(shown);
    return M::slot(
        std::move(pending),
        [title, shownTitle](
            QList<ContentModule> modules) { return byTitle(modules, title, shownTitle); },
        std::optional(QList<ContentModule>()));
}

// Carries just the kind, id and title that are known from the playback, for calls that take a full
// item to name the album or artist whose page is wanted.
ContentItem bareItem(ContentItemKind kind, const QString &id, const QString &title)
{
    return ContentItem{
        .kind = kind, .id = id, .title = title, .subtitle = QString(), .imageUrl = std::nullopt};
}

// ---- Qobuz

ContentModuleSlot qobuzLabelSlot(
    QobuzNowPlayingReads *qobuz, Completer<QobuzAlbumMeta> meta, QString albumId)
{
    // Two calls in a row are needed here, since the label id is known only once the album meta has
    // arrived. That is why this slot is its own coroutine and does not go through M::slot. A
    // failure of either call ends as a missing section and does not reach the stream.
    QobuzAlbumMeta answer;
    try {
        answer = co_await meta.future();
    } catch (...) {
        co_return std::nullopt;
    }
    // An album without a label has nothing to ask for. The check has to come after the await, as
    // the id is part of the answer.
    if (answer.labelId.isEmpty() || !qobuz)
        co_return std::nullopt;
    Items albums;
    try {
        QCoro::Task<Items> reading = qobuz->playingRelatedLabelAlbums(answer.labelId, albumId);
        albums = co_await std::move(reading);
    } catch (...) {
        co_return std::nullopt;
    }
    // The translated heading has a placeholder that arg() fills with the label's name.
    co_return M::albums(tr("str_label_album").arg(answer.labelName), albums);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Needs no request, so it can be shown at once. compact() takes the optional sections and returns
// a plain list, and the loader seeds the same artists at its own place.
QList<ContentModule> bugsRelatedSeedModules(const PlaybackState &playback)
{
    return M::compact({playbackArtists(playback, u"BUGS"_s)});
}

// Same single section as for Bugs, with the artists tagged for Tidal.
QList<ContentModule> tidalRelatedSeedModules(const PlaybackState &playback)
{
    return M::compact({playbackArtists(playback, u"TIDAL"_s)});
}

// Two sections are known up front here, artists and then credits, in the order in which
// loadQobuzRelatedModules places them. The credits are parsed from the performers text found in
// the playback.
QList<ContentModule> qobuzRelatedSeedModules(const PlaybackState &playback)
{
    const QobuzRelatedMeta meta = QobuzRelatedMeta::fromPlayback(playback);
    return M::compact({playbackArtists(playback, u"QOBUZ"_s),
        M::credits(parseQobuzRelatedCredits(meta.performers))});
}

// Uses appleArtists(), as the loader does, so the section does not change when the load begins.
QList<ContentModule> appleMusicRelatedSeedModules(const PlaybackState &playback)
{
    return M::compact({M::albums(tr("str_artist_info"), appleArtists(playback))});
}

// Sections in order: tracks of the same genre, videos, other versions of the album, Tidal videos.
// No seed is passed, as none of them can be built from the playback alone. The parameters are
// taken by value so that they live in the coroutine while the calls run.
QCoro::Task<> loadMusicRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener)
{
    const MusicRelatedMeta meta = MusicRelatedMeta::fromPlayback(playback);
    ContentModuleSlots slots;
    StreamerLibraryReads *music = capabilityOf<StreamerLibraryReads>(sources.music);
    slots.push_back(
        tracksSlot(music ? music->relatedGenreTracks(meta.genreId, 50, meta.albumKey, meta.art)
                         : M::ready(Items()),
            "current_relate_content"));
    // Title and artist pass through relatedCleanLabel before the search, which the other loaders
    // do not do.
    slots.push_back(
        videosSlot(tubeSearch(sources.tube,
                       {relatedCleanLabel(playback.title), relatedCleanLabel(playback.artist)}),
            "ziruziruz_content_title"));
    // The finder needs both names, so either one missing leaves the section out. The track id is
    // passed as the current id here, where the album services pass an album id.
    slots.push_back(meta.album.isEmpty() || meta.artist.isEmpty()
            ? noSection()
            : albumsSlot(otherVersions(sources.albumFinder, meta.artist, meta.trackId, u"MUSIC"_s,
                             meta.album),
                "str_dif_album"));
    slots.push_back(meta.artist.isEmpty()
            ? noSection()
            : videosSlot(tidalVideos(sources.tidal, meta.artist), "str_related_tidal_video"));
    // By now every slot has been created, and a QCoro::Task runs from its creation, so the calls
    // overlap. Awaiting each one while building the list would turn them into a chain.
    QCoro::Task<> streaming = M::streamSlots(std::move(slots), std::move(listener));
    co_await std::move(streaming);
}

QCoro::Task<> loadZiruzIruzRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener)
{
    TubeMemberContent *tube = capabilityOf<TubeMemberContent>(sources.tube);
    ContentModuleSlots slots;
    slots.push_back(playback.trackId.isEmpty() || !tube
            ? noSection()
            : videosSlot(tube->playingRelatedVideos(playback.trackId), "current_relate_content"));
    // Takes the part before the first spaced dash as the artist: "Alpha - Beta - Live" gives
    // "Alpha". Without such a dash the whole title is used, so "Alpha-Beta" stays as it is. A
    // title that begins with the dash leaves an empty head and no section.
    const qsizetype dash = playback.title.indexOf(u" - "_s);
    const QString head = (dash < 0 ? playback.title : playback.title.left(dash)).trimmed();
    slots.push_back(head.isEmpty() ? noSection()
                                   : albumsSlot(otherVersions(sources.albumFinder, head,
                                                    playback.trackId, u"ZIRUZIRUZ"_s, QString()),
                                       "str_dif_album"));
    // For this source the playback's artist id is the channel id.
    const QString channel = playback.artistId.value_or(QString());
    if (channel.isEmpty() || !tube) {
        slots.push_back(noSection());
    } else {
        // The section is headed by the channel's name, which the playback carries as the artist,
        // or by a general title when that is empty.
        const QString title
            = playback.artist.isEmpty() ? tr("orvia_tube_channel") : playback.artist;
        // The request gets the id as it came, while the "view all" link gets it trimmed. An id of
        // spaces alone passes the check above but leads to no link.
        const QString channelPath = channel.trimmed();
        slots.push_back(M::slot(
            tube->playingRelatedChannel(channel),
            [title, channelPath](TubeRelatedChannel answer) {
                // An empty address becomes no image at all, so the header is not asked to load an
                // empty one.
                const QString avatar = memberText(answer.channel, "avatarUrl");
                return M::videos(title, answer.videos,
                    {.headerCircle = true,
                        .headerImageUrl = avatar.isEmpty() ? std::nullopt : std::optional(avatar),
                        .viewAll = channelPath.isEmpty()
                            ? std::nullopt
                            : std::optional(ContentViewAll{
                                .path = channelPath, .type = u"ZIRUZIRUZ_CHANNEL"_s})});
            },
            std::optional(TubeRelatedChannel())));
    }
    // Searches by the full title of the video, where the other loaders search by artist.
    slots.push_back(
        videosSlot(tidalVideos(sources.tidal, playback.title), "str_related_tidal_video"));
    QCoro::Task<> streaming = M::streamSlots(std::move(slots), std::move(listener));
    co_await std::move(streaming);
}

QCoro::Task<> loadAppleMusicRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener)
{
    ContentRepository *apple = sources.appleMusic;
    GenreChartTracks *charts = capabilityOf<GenreChartTracks>(apple);
    const QString albumId = playback.albumId.value_or(QString());
    const QString artistId = playback.artistId.value_or(QString());
    // Computed once and used twice, as the seed and as the finished slot, so that both show the
    // same artists.
    const std::optional<ContentModule> artists
        = M::albums(tr("str_artist_info"), appleArtists(playback));
    ContentModuleSlots slots;
    slots.push_back(
        tracksSlot(charts ? charts->relatedGenreTracks(appleMusicRelatedGenreNames(playback))
                          : M::ready(Items()),
            "current_relate_content"));
    slots.push_back(videosSlot(
        tubeSearch(sources.tube, {playback.title, playback.artist}), "ziruziruz_content_title"));
    // Reads the album's page and keeps its "sec_about" section alone. The artist's page is used
    // the same way further down for the full albums.
    slots.push_back(albumId.isEmpty() || !apple
            ? noSection()
            : pickedSlot(
                apple->albumModules(bareItem(ContentItemKind::album, albumId, playback.album)),
                u"sec_about"_s, "str_album_desc"));
    slots.push_back(M::ready(artists));
    slots.push_back(artistId.isEmpty() || !apple
            ? noSection()
            : pickedSlot(
                apple->artistModules(bareItem(ContentItemKind::artist, artistId, playback.artist)),
                u"apple_music_sec_full_albums"_s, "str_artist_other_album"));
    // Both the id and the name of the album are required: the id tells which album is playing, the
    // name is what the finder gets as the title.
    slots.push_back(albumId.isEmpty() || playback.album.isEmpty()
            ? noSection()
            : albumsSlot(otherVersions(sources.albumFinder, playback.artist, albumId,
                             u"APPLE_MUSIC"_s, playback.album),
                "str_dif_album"));
    slots.push_back(
        videosSlot(tidalVideos(sources.tidal, playback.artist), "str_related_tidal_video"));
    // Index 3 is the artist slot, after tracks, videos and the album text. Adding or moving a slot
    // before it means changing this number too.
    RelatedSectionPlaces seed = seededAt(3, artists);
    QCoro::Task<> streaming
        = M::streamSlots(std::move(slots), std::move(listener), std::move(seed));
    co_await std::move(streaming);
}

QCoro::Task<> loadQobuzRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener)
{
    QobuzNowPlayingReads *qobuz = capabilityOf<QobuzNowPlayingReads>(sources.qobuz);
    const QobuzRelatedMeta meta = QobuzRelatedMeta::fromPlayback(playback);
    // The playback's own artist id comes first. An empty one counts as missing and falls back to
    // the id in the Qobuz meta.
    const QString artistId
        = playback.artistId && !playback.artistId->isEmpty() ? *playback.artistId : meta.artistId;
    using AlbumMeta = QobuzAlbumMeta;
    // One read of the album serves two sections, its description in slot 2 and the label's albums
    // in slot 7. Without an album id or the Qobuz reads, a default answer is ready at once, so
    // both can wait on it in any case.
    const Completer<AlbumMeta> albumMeta
        = shared(meta.albumId.isEmpty() || !qobuz ? M::ready(AlbumMeta())
                                                  : qobuz->playingRelatedAlbumMeta(meta.albumId));
    const std::optional<ContentModule> artists = playbackArtists(playback, u"QOBUZ"_s);
    const std::optional<ContentModule> credits
        = M::credits(parseQobuzRelatedCredits(meta.performers));
    // Empty names are dropped before the join, so a track without an artist is searched by its
    // title with no trailing space.
    QStringList terms;
    for (const QString &term : {playback.title, playback.artist}) {
        if (!term.isEmpty())
            terms.append(term);
    }
    const QString aboutTitle = tr("str_album_desc");
    ContentModuleSlots slots;
    // The search goes through sources.qobuz, and the check on qobuz covers it, since that pointer
    // was obtained from the same source.
    slots.push_back(playback.artist.isEmpty() || !qobuz
            ? noSection()
            : tracksSlot(
                pageItems(sources.qobuz->search(playback.artist, ContentItemKind::track, 10)),
                "current_relate_content"));
    // The videos are found through the Qobuz reads here, not through sources.tube.
    slots.push_back(videosSlot(qobuz ? qobuz->ziruzIruzSearch(terms.join(u' ')) : M::ready(Items()),
        "ziruziruz_content_title"));
    slots.push_back(meta.albumId.isEmpty()
            ? noSection()
            : M::slot(
                albumMeta.future(),
                [aboutTitle](AlbumMeta answer) { return M::about(aboutTitle, answer.description); },
                std::optional(AlbumMeta())));
    slots.push_back(M::ready(artists));
    // Shares its heading with the artist section just before it: slot 3 lists the artists, slot 4
    // holds the biography.
    slots.push_back(artistId.isEmpty() || !qobuz
            ? noSection()
            : aboutSlot(qobuz->playingRelatedArtistBio(artistId), "str_artist_info"));
    slots.push_back(artistId.isEmpty() || !qobuz
            ? noSection()
            : albumsSlot(qobuz->playingRelatedArtistAlbums(artistId), "str_artist_other_album"));
    slots.push_back(meta.albumId.isEmpty() || playback.album.isEmpty()
            ? noSection()
            : albumsSlot(otherVersions(sources.albumFinder, playback.artist, meta.albumId,
                             u"QOBUZ"_s, playback.album),
                "str_dif_album"));
    // Pushed without a check, because the coroutine itself ends with no section when the label or
    // the service is missing.
    slots.push_back(qobuzLabelSlot(qobuz, albumMeta, meta.albumId));
    slots.push_back(M::ready(credits));
    slots.push_back(
        videosSlot(tidalVideos(sources.tidal, playback.artist), "str_related_tidal_video"));
    // The higher index has to come first: seededAt(8) makes nine places, so place 3 exists and can
    // be set afterwards. Starting from seededAt(3) would give four places and leave 8 out of
    // range. The numbers are the positions of the credits and artist slots above.
    RelatedSectionPlaces seed = seededAt(8, credits);
    seed[3] = artists;
    QCoro::Task<> streaming
        = M::streamSlots(std::move(slots), std::move(listener), std::move(seed));
    co_await std::move(streaming);
}

QCoro::Task<> loadTidalRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener)
{
    TidalNowPlayingReads *tidal = capabilityOf<TidalNowPlayingReads>(sources.tidal);
    const TidalRelatedMeta meta = TidalRelatedMeta::fromPlayback(playback);
    // The artist's albums are read once and used for slot 3, which takes the artists from them,
    // and for slot 4, which lists them. The id is dereferenced only in the branch where it is
    // present.
    const Completer<Items> artistAlbums
        = shared(!meta.artistId || !tidal ? M::ready(Items())
                                          : tidal->playingRelatedArtistAlbums(*meta.artistId));
    const std::optional<ContentModule> seedArtists = playbackArtists(playback, u"TIDAL"_s);
    const QString artistsTitle = tr("str_artist_info");
    ContentModuleSlots slots;
    slots.push_back(!meta.artistId || !tidal
            ? noSection()
            : tracksSlot(
                tidal->playingRelatedArtistTopTracks(*meta.artistId), "current_relate_content"));
    slots.push_back(videosSlot(
        tubeSearch(sources.tube, {playback.title, playback.artist}), "ziruziruz_content_title"));
    // A playing video gets no album text, and likewise no other versions, credits or Tidal videos
    // below.
    slots.push_back(meta.video || !meta.albumId || !tidal
            ? noSection()
            : aboutSlot(tidal->playingRelatedAlbumReview(*meta.albumId), "str_album_desc"));
    slots.push_back(M::slot(
        artistAlbums.future(),
        [artistsTitle, playback](Items albums) {
            Items artists = tidalRelatedAlbumArtists(albums);
            // When the albums name no artists, the section falls back to those in the playback,
            // the same ones as in the seed, so it does not vanish once the answer arrives.
            if (artists.isEmpty())
                artists = M::artistItemsFromPlayback(playback, u"TIDAL"_s);
            return M::albums(artistsTitle, artists);
        },
        std::optional(Items())));
    // No check for the service is needed, since the shared answer is already an empty list without
    // it.
    slots.push_back(
        !meta.artistId ? noSection() : albumsSlot(artistAlbums.future(), "str_artist_other_album"));
    slots.push_back(meta.video || !meta.albumId || playback.album.isEmpty()
            ? noSection()
            : albumsSlot(otherVersions(sources.albumFinder, playback.artist, *meta.albumId,
                             u"TIDAL"_s, playback.album),
                "str_dif_album"));
    if (meta.video || meta.trackId.isEmpty() || !tidal) {
        slots.push_back(noSection());
    } else {
        slots.push_back(M::slot(
            tidal->playingRelatedTrackCredits(meta.trackId),
            [](QList<TidalCreditLine> lines) {
                // Copies the service's credit lines into the entries M::credits takes, in their
                // order, so Tidal credits use the same builder as the parsed Qobuz ones.
                QList<RelatedCreditEntry> entries;
                for (const auto &line : lines)
                    entries.append(RelatedCreditEntry{.role = line.role, .names = line.names});
                return M::credits(entries);
            },
            std::optional(QList<TidalCreditLine>())));
    }
    slots.push_back(meta.video
            ? noSection()
            : videosSlot(tidalVideos(sources.tidal, playback.artist), "str_related_tidal_video"));
    // Only the artists can be seeded, at slot 3. The credits come from a request here, unlike on
    // Qobuz.
    RelatedSectionPlaces seed = seededAt(3, seedArtists);
    QCoro::Task<> streaming
        = M::streamSlots(std::move(slots), std::move(listener), std::move(seed));
    co_await std::move(streaming);
}

QCoro::Task<> loadBugsRelatedModules(
    PlayingRelatedSources sources, PlaybackState playback, ContentModulesListener listener)
{
    BugsNowPlayingReads *bugs = capabilityOf<BugsNowPlayingReads>(sources.bugs);
    const BugsRelatedMeta meta = BugsRelatedMeta::fromPlayback(playback);
    using AlbumInfo = BugsPlayingAlbumInfo;
    // One album read gives both the description in slot 2 and the artists in slot 3. Without an
    // album id the answer is a default one, and slot 3 then shows the playback's artists.
    const Completer<AlbumInfo> albumInfo
        = shared(!meta.albumId || !bugs ? M::ready(AlbumInfo())
                                        : bugs->playingRelatedAlbumInfo(*meta.albumId));
    const std::optional<ContentModule> seedArtists = playbackArtists(playback, u"BUGS"_s);
    const QString aboutTitle = tr("str_album_desc");
    const QString artistsTitle = tr("str_artist_info");
    ContentModuleSlots slots;
    slots.push_back(tracksSlot(
        bugs ? bugs->playingRelatedTracks(meta.genreId, meta.trackId) : M::ready(Items()),
        "current_relate_content"));
    slots.push_back(videosSlot(
        tubeSearch(sources.tube, {playback.title, playback.artist}), "ziruziruz_content_title"));
    slots.push_back(!meta.albumId
            ? noSection()
            : M::slot(
                albumInfo.future(),
                [aboutTitle](AlbumInfo info) { return M::about(aboutTitle, info.description); },
                std::optional(AlbumInfo())));
    // Has no check for an album id, unlike the description before it, because the playback can
    // still supply the artists.
    slots.push_back(M::slot(
        albumInfo.future(),
        [artistsTitle, playback](AlbumInfo info) {
            return M::albums(artistsTitle,
                info.artists.isEmpty() ? M::artistItemsFromPlayback(playback, u"BUGS"_s)
                                       : info.artists);
        },
        std::optional(AlbumInfo())));
    slots.push_back(!meta.artistId || !bugs
            ? noSection()
            : albumsSlot(
                bugs->playingRelatedArtistAlbums(*meta.artistId), "str_artist_other_album"));
    // The id is a number on this source and the finder takes text, hence the conversion.
    slots.push_back(!meta.albumId || playback.album.isEmpty()
            ? noSection()
            : albumsSlot(otherVersions(sources.albumFinder, playback.artist,
                             QString::number(*meta.albumId), u"BUGS"_s, playback.album),
                "str_dif_album"));
    slots.push_back(
        videosSlot(tidalVideos(sources.tidal, playback.artist), "str_related_tidal_video"));
    // The seed's 3 is the artist slot, as in the Tidal loader. When the album info arrives, its
    // artists replace the seeded ones.
    RelatedSectionPlaces seed = seededAt(3, seedArtists);
    QCoro::Task<> streaming
        = M::streamSlots(std::move(slots), std::move(listener), std::move(seed));
    co_await std::move(streaming);
}

} // namespace orvia
