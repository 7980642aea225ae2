#include "sources/bugs/bugs_source.h"

#include "sources/bugs/bugs_detail_lists.h"
#include "sources/bugs/bugs_detail_sections.h"
#include "sources/bugs/bugs_feed.h"
#include "sources/bugs/bugs_item_actions.h"
#include "sources/bugs/bugs_play.h"
#include "sources/bugs/bugs_playlist_tracks.h"
#include "sources/bugs/bugs_search.h"
#include "sources/bugs/bugs_view_all.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The parts, each handed the shared context and the few parts it builds on.
struct BugsSource::Parts
{
    explicit Parts(BugsSourceInputs inputs) : context(std::move(inputs)) { }

    BugsSourceContext context;
    BugsPlaylistTracks playlists{context};
    BugsPlay play{context, playlists};
    BugsDetailLists details{context, playlists};
    BugsViewAll viewAll{context};
    BugsDetailSections sections{context};
    BugsPlayingRelated related{context};
    BugsSearch search{context};
    BugsItemActions actions{context};
    BugsFeed feed{context};
    BugsLyrics lyrics{context};
};

BugsSource::BugsSource(Inputs inputs) : m_parts(std::make_unique<Parts>(std::move(inputs)))
{ }

BugsSource::~BugsSource() = default;

QString BugsSource::providerId() const
{
    return u"bugs"_s;
}

// Playing.

QCoro::Task<> BugsSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    return m_parts->play.play(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> BugsSource::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return m_parts->play.play(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> BugsSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return m_parts->play.playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> BugsSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    const int from = std::clamp(start, 0, int(items.size()));
    QList<ContentItem> rest = items.mid(from);
    return m_parts->play.queueItems(std::move(rest), mode != QueueFromMode::end,
        queueFromModePlayType(mode), std::move(playlist));
}

QCoro::Task<> BugsSource::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    const bool localAllowed = mode == QueuePlayMode::replace || mode == QueuePlayMode::directAdd;
    return m_parts->play.queueItems(
        std::move(items), localAllowed, queuePlayModePlayType(mode), std::move(playlist));
}

// Related sections.

ContentModuleSlots BugsSource::albumModuleSlots(const ContentItem &album)
{
    return m_parts->sections.albumModuleSlots(album);
}

QCoro::Task<QList<ContentModule>> BugsSource::albumModules(ContentItem album)
{
    return contentModulesFromSlots(m_parts->sections.albumModuleSlots(album));
}

QCoro::Task<> BugsSource::watchAlbumModules(ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(m_parts->sections.albumModuleSlots(album), std::move(listener));
}

ContentModuleSlots BugsSource::artistModuleSlots(const ContentItem &artist)
{
    return m_parts->sections.artistModuleSlots(artist);
}

QCoro::Task<QList<ContentModule>> BugsSource::artistModules(ContentItem artist)
{
    return contentModulesFromSlots(m_parts->sections.artistModuleSlots(artist));
}

QCoro::Task<> BugsSource::watchArtistModules(ContentItem artist, ContentModulesListener listener)
{
    return contentModuleSlotStream(
        m_parts->sections.artistModuleSlots(artist), std::move(listener));
}

QCoro::Task<std::optional<QString>> BugsSource::artistImage(ContentItem artist)
{
    return m_parts->sections.artistImage(std::move(artist));
}

// The now-playing panel.

QCoro::Task<BugsSource::PlayingAlbumInfo> BugsSource::playingRelatedAlbumInfo(qint64 albumId)
{
    return m_parts->related.albumInfo(albumId);
}

QCoro::Task<QList<ContentItem>> BugsSource::playingRelatedArtistAlbums(qint64 artistId)
{
    return m_parts->related.artistAlbums(artistId);
}

QCoro::Task<QList<ContentItem>> BugsSource::playingRelatedTracks(
    std::optional<qint64> genreId, QString trackId)
{
    return m_parts->related.relatedTracks(genreId, std::move(trackId));
}

// Search.

QCoro::Task<ContentPage> BugsSource::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    return m_parts->search.search(std::move(query), kind, limit, offset);
}

QCoro::Task<QList<ContentItem>> BugsSource::searchAlbumsByTitle(QString query, QString title)
{
    return m_parts->search.searchAlbumsByTitle(std::move(query), std::move(title));
}

QList<ContentItem> BugsSource::filteredByTitle(
    const QList<ContentItem> &items, const QString &title)
{
    return BugsSearch::filteredByTitle(items, title);
}

// Item actions.

bool BugsSource::favoriteSupportedFor(const ContentItem &item) const
{
    return BugsItemActions::favoriteSupported(item);
}

QCoro::Task<> BugsSource::setFavorite(ContentItem item, bool favorite)
{
    return m_parts->actions.setFavorite(std::move(item), favorite);
}

QCoro::Task<> BugsSource::deletePlaylist(ContentItem item)
{
    return m_parts->actions.deletePlaylist(std::move(item));
}

QCoro::Task<std::optional<ContentItem>> BugsSource::shareItem(ContentItemKind kind, QString id)
{
    return m_parts->actions.shareItem(kind, std::move(id));
}

ContentItem BugsSource::asMusicPdShare(ContentItem item, const QString &id)
{
    return BugsItemActions::asMusicPdShare(std::move(item), id);
}

QCoro::Task<std::optional<QString>> BugsSource::shareLink(ContentItem item)
{
    return m_parts->actions.shareLink(std::move(item));
}

// Feeds and the maker's cloud rows.

QCoro::Task<QList<ContentModule>> BugsSource::feed(BugsFeedKind kind)
{
    return m_parts->feed.feed(kind);
}

QCoro::Task<QList<ContentModule>> BugsSource::myCollectionModules()
{
    return m_parts->feed.myModules(true);
}

QCoro::Task<QList<ContentModule>> BugsSource::orviaSections(BugsFeedKind kind)
{
    return m_parts->feed.orviaSections(kind);
}

QCoro::Task<QList<ContentModule>> BugsSource::recentOrviaSections()
{
    return m_parts->feed.recentOrviaSections();
}

OrviaLinkedSections *BugsSource::orvia()
{
    return m_parts->context.orvia();
}

bool BugsSource::isDeletableRecentPath(const QString &path)
{
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> BugsSource::deleteRecent(ContentViewAll link, QStringList ids)
{
    return m_parts->feed.deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> BugsSource::deleteAllRecent(ContentViewAll link)
{
    return m_parts->feed.deleteAllRecent(std::move(link));
}

QCoro::Task<QList<ContentItem>> BugsSource::recentByMonth(QString month)
{
    return m_parts->feed.recentByMonth(std::move(month));
}

// View-all lists.

QCoro::Task<ContentPage> BugsSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    return m_parts->viewAll.viewAllPage(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> BugsSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_parts->viewAll.viewAll(std::move(link), limit, offset);
}

QList<ContentItem> BugsSource::markedMyAlbums(QList<ContentItem> items)
{
    return bugs_records::markedMyAlbums(std::move(items));
}

// Detail lists.

QCoro::Task<ContentPage> BugsSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    return m_parts->details.detailItemsPage(std::move(item), limit, offset);
}

QCoro::Task<ContentItem> BugsSource::albumDetail(ContentItem album)
{
    return m_parts->details.albumDetail(std::move(album));
}

QCoro::Task<int> BugsSource::myAlbumTotalDurationSeconds(ContentItem item)
{
    return m_parts->details.myAlbumTotalDurationSeconds(std::move(item));
}

// Lyrics.

QCoro::Task<QList<BugsLyricLine>> BugsSource::lyrics(ContentItem item)
{
    return m_parts->lyrics.lyrics(std::move(item));
}

QList<BugsLyricLine> BugsSource::lyricLinesOf(const Json &answer)
{
    return BugsLyrics::lyricLinesOf(answer);
}

QList<BugsLyricLine> BugsSource::normalizedLyricTimes(QList<BugsLyricLine> lines)
{
    return BugsLyrics::normalizedLyricTimes(std::move(lines));
}

// The values every request carries, and how playlists are told apart.

QString BugsSource::token() const
{
    return m_parts->context.token();
}

QString BugsSource::deviceId() const
{
    return m_parts->context.deviceId();
}

QString BugsSource::deviceIdFor(const std::optional<QString> &deviceToken)
{
    return BugsSourceContext::deviceIdFor(deviceToken);
}

bool BugsSource::isMusicPdPlaylist(const ContentItem &item)
{
    return bugs_records::isMusicPdPlaylist(item);
}

bool BugsSource::isOrviaPlaylist(const ContentItem &item)
{
    return bugs_records::isOrviaPlaylist(item);
}

QString BugsSource::myAlbumId(const ContentItem &item)
{
    return bugs_records::myAlbumId(item);
}

Json BugsSource::deviceTrack(const ContentItem &item)
{
    return bugs_records::deviceTrack(item);
}

QCoro::Task<QList<Json>> BugsSource::myAlbumTracksAll(QString playlistId)
{
    return m_parts->playlists.myAlbumTracksAll(std::move(playlistId));
}

} // namespace orvia
