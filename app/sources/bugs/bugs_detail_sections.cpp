// The related sections of Bugs album and artist pages, and an artist's picture.

#include "sources/bugs/bugs_detail_sections.h"

#include "core/about_text.h"
#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "sources/bugs/bugs_item_ids.h"
#include "sources/video/related_videos.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How many tracks the artist's top-track section shows; the section's items still hold the full
// list.
constexpr int SectionTrackPreview = 5;

// These two texts serve twice: as the filter of the artist-albums request and as the last part of
// the section's view-all path.
const QString Release = u"RELEASE"_s;
const QString Compilations = u"JOINCOMPIL"_s;

// Only the compilation filter has its own title; every other filter gets the general artist-albums
// one.
QString artistAlbumsTitle(const QString &filter)
{
    return filter == Compilations ? u"bugs_compilation_albums"_s : u"bugs_artist_albums"_s;
}

// Text of nothing but whitespace makes no section. Other text is passed on as it is, untrimmed.
std::optional<ContentModule> aboutModule(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return ContentModule{
        .title = u"sec_about"_s, .items = {}, .layout = ContentModuleLayout::about, .text = text};
}

// Wraps a module that needs no request in a slot, so the about text can stand in the same list as
// the sections that are still loading.
ContentModuleSlot ready(std::optional<ContentModule> module)
{
    co_return module;
}

} // namespace ORVIA_UNIT
} // namespace

// Album pages.

ContentModuleSlots BugsDetailSections::albumModuleSlots(const ContentItem &album)
{
    using namespace ORVIA_UNIT;
    const QString albumId = bugs_item_ids::bugsId(album);
    const QString artistId = bugs_item_ids::firstArtistId(album.raw);
    // Title and subtitle form the video search. Blank parts are removed first, so a title "Blue"
    // without a subtitle searches for "Blue" with no trailing space, and an album with neither
    // gives an empty query, which relatedVideosSlot answers with no section.
    QStringList query{album.title.trimmed(), album.subtitle.trimmed()};
    query.removeAll(QString());
    QString about = aboutTextFromHtml(memberText(album.raw, "descr"));
    // The album name is linked first and the artist name is then linked in that result. The artist
    // step needs an id to link to and is skipped without one.
    about = linkifyAboutName(about, u"albumId"_s, albumId, album.title);
    if (!artistId.isEmpty())
        about = linkifyAboutName(about, u"artistId"_s, artistId, album.subtitle);
    ContentModuleSlots slots;
    // The order of these pushes is the order of the slots. No test of artistId is needed here,
    // since artistAlbumsSlot yields no section for an empty one. The slots take their texts by
    // value because they can still be running after this function has returned and the album
    // reference is no longer valid.
    slots.push_back(artistAlbumsSlot(artistId, Release));
    slots.push_back(artistAlbumsSlot(artistId, Compilations));
    slots.push_back(relatedVideosSlot(query.join(u' ')));
    slots.push_back(ready(aboutModule(about)));
    return slots;
}

// Gives no section when the video service is not set or there is nothing to search for; the null
// test must come before the pointer is dereferenced below.
ContentModuleSlot BugsDetailSections::relatedVideosSlot(QString query)
{
    if (!m_ctx.in().services.newpipe || query.isEmpty())
        co_return std::nullopt;
    co_return co_await relatedVideosModule(*m_ctx.in().services.newpipe, std::move(query));
}

// One artist-album row; a failing request is no section, never a failed page.
ContentModuleSlot BugsDetailSections::artistAlbumsSlot(QString artistId, QString filter)
{
    if (artistId.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> albums;
    try {
        BugsCaller who = m_ctx.caller();
        const QList<Json> list
            = co_await m_ctx.content().artistAlbums(std::move(who), artistId, filter);
        albums = BugsDto::items(list, ContentItemKind::album);
    } catch (const std::exception &) {
        // A failure is brought down to an empty list, so it leaves through the same test as an
        // artist without albums.
        albums.clear();
    }
    if (albums.isEmpty())
        co_return std::nullopt;
    // For artist 42 and the release filter the view-all path reads "bugs|artist|42|album|RELEASE".
    // The path carries the filter so that the full list can be asked for in the same way as this
    // row.
    co_return ContentModule{.title = ORVIA_UNIT::artistAlbumsTitle(filter),
        .items = std::move(albums),
        .layout = ContentModuleLayout::carousel,
        .viewAll = ContentViewAll{
            .path = u"bugs|artist|"_s + artistId + u"|album|"_s + filter, .type = u"ALBUM"_s}};
}

// Artist pages.

ContentModuleSlots BugsDetailSections::artistModuleSlots(const ContentItem &artist)
{
    using namespace ORVIA_UNIT;
    const QString artistId = bugs_item_ids::bugsId(artist);
    ContentModuleSlots slots;
    // Every artist section needs the id, so without one there are no slots at all, unlike an album
    // page, which can still offer videos and its about text.
    if (artistId.isEmpty())
        return slots;
    slots.push_back(artistTopTracksSlot(artistId));
    slots.push_back(artistAlbumsSlot(artistId, Release));
    slots.push_back(artistAlbumsSlot(artistId, Compilations));
    slots.push_back(artistAboutSlot(artistId, artist.title));
    return slots;
}

ContentModuleSlot BugsDetailSections::artistTopTracksSlot(QString artistId)
{
    QList<ContentItem> tracks;
    try {
        BugsCaller who = m_ctx.caller();
        const QList<Json> list = co_await m_ctx.content().artistTopTracks(std::move(who), artistId);
        tracks = BugsDto::items(list, ContentItemKind::track);
    } catch (const std::exception &) {
        tracks.clear();
    }
    if (tracks.isEmpty())
        co_return std::nullopt;
    // The items hold every track that was read; trackLimit alone keeps the section to 5.
    co_return ContentModule{.title = u"bugs_artist_top_tracks"_s,
        .items = std::move(tracks),
        .layout = ContentModuleLayout::trackList,
        .viewAll
        = ContentViewAll{.path = u"bugs|artist|"_s + artistId + u"|track"_s, .type = u"TRACK"_s},
        .trackLimit = ORVIA_UNIT::SectionTrackPreview};
}

// Needs a request of its own, because the text is read from the artist's detail record; an album
// page takes it from the raw map it already has.
ContentModuleSlot BugsDetailSections::artistAboutSlot(QString artistId, QString name)
{
    Json detail;
    try {
        BugsCaller who = m_ctx.caller();
        detail = co_await m_ctx.content().artistDetail(std::move(who), artistId);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    QString about = aboutTextFromHtml(memberText(detail, "descr"));
    about = linkifyAboutName(about, u"artistId"_s, artistId, name);
    co_return aboutContentModule(about);
}

QCoro::Task<std::optional<QString>> BugsDetailSections::artistImage(ContentItem artist)
{
    const QString id = bugs_item_ids::bugsId(artist);
    if (id.isEmpty())
        co_return artist.imageUrl;
    try {
        BugsCaller who = m_ctx.caller();
        const Json detail = co_await m_ctx.content().artistDetail(std::move(who), id);
        const std::optional<ContentItem> found = BugsDto::item(detail, ContentItemKind::artist);
        // An empty picture address counts as none, so it does not replace the one the item already
        // has.
        if (found && found->imageUrl && !found->imageUrl->isEmpty())
            co_return std::optional<QString>(found->imageUrl);
    } catch (const std::exception &) {
        // The item's own picture stays.
    }
    // Reached when the request fails, when the record gives no artist, and when that artist has no
    // picture.
    co_return artist.imageUrl;
}

} // namespace orvia
