/*
 * Answers calls by handing them to one of four parts that the constructor builds once: the shared
 * context, the playlist rows, the recent rows and the recent lists. The accessors and the picture
 * helpers go to the context, the home page sections to the two row parts, and paging and deletion
 * mostly to the lists. The asynchronous methods are not coroutines themselves: each returns the
 * part's task as it is, so results and exceptions reach the caller unchanged. By-value arguments
 * are moved on into the part's call.
 */
#include "sources/cloud/orvia_linked_sections.h"

#include "sources/cloud/orvia_playlist_rows.h"
#include "sources/cloud/orvia_recent_rows.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The parts, each handed the shared context and the parts it builds on.
struct OrviaLinkedSections::Parts
{
    explicit Parts(OrviaLinkedContext made) : context(std::move(made)) { }

    // Members are built in the order they are declared, so the context has to come first, and the
    // playlists before the rows and the lists that are given them. OrviaPlaylistRows keeps a
    // reference to the context, so a Parts object must stay where it was made: a copy's playlists
    // would still refer to the old context.
    OrviaLinkedContext context;
    OrviaPlaylistRows playlists{context};
    OrviaRecentRows rows{context, playlists};
    OrviaRecentLists lists{context, playlists};
};

OrviaLinkedSections::OrviaLinkedSections(DeviceGetter device, QString mediaTypes, QString titleKey,
    TokenGetter memberToken, QString sourceTag, Services services, Options options)
    : m_parts(std::make_unique<Parts>(
        OrviaLinkedContext(std::move(device), std::move(mediaTypes), std::move(titleKey),
            std::move(memberToken), std::move(sourceTag), services, std::move(options))))
{ }

// Defined here rather than in the header because the unique_ptr can only delete Parts where the
// struct is complete.
OrviaLinkedSections::~OrviaLinkedSections() = default;

const QString &OrviaLinkedSections::mediaTypes() const
{
    // The caller gets a reference, so it must not be kept beyond this instance.
    return m_parts->context.mediaTypes();
}

const QString &OrviaLinkedSections::sourceTag() const
{
    return m_parts->context.sourceTag();
}

// Rows

QCoro::Task<QList<ContentModule>> OrviaLinkedSections::recentPlaybackSections(bool includeZiruzIruz,
    bool includeRecentArtist, std::optional<QString> mediaTypesOverride, SharedReadTally reads)
{
    return m_parts->rows.recentPlaybackSections(
        includeZiruzIruz, includeRecentArtist, std::move(mediaTypesOverride), std::move(reads));
}

QCoro::Task<QList<ContentModule>> OrviaLinkedSections::endSections(EndSectionsOptions options)
{
    return m_parts->rows.endSections(std::move(options));
}

std::optional<ContentModule> OrviaLinkedSections::historySection() const
{
    // The const of this method covers the pointer only, not the Parts behind it.
    return m_parts->rows.historySection();
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::myPlaylistSection(
    QString mediaTypes, bool allowEmpty, SharedReadTally reads)
{
    return m_parts->playlists.myPlaylistSection(
        std::move(mediaTypes), allowEmpty, std::move(reads));
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::onOrviaPlaylistSection()
{
    // Takes no tally, unlike the other playlist sections: a failed read and an empty reply both
    // come back as an absent section.
    return m_parts->playlists.onOrviaPlaylistSection();
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::onOrviaPlaylistPage()
{
    return m_parts->playlists.onOrviaPlaylistPage();
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::popularPlaylistSection(
    QString mediaTypes, SharedReadTally reads)
{
    return m_parts->playlists.popularPlaylistSection(std::move(mediaTypes), std::move(reads));
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::recentNewPlaylistSection(
    QString mediaTypes, SharedReadTally reads)
{
    return m_parts->playlists.recentNewPlaylistSection(std::move(mediaTypes), std::move(reads));
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::recommendPlaylistSection(
    QString mediaTypes, SharedReadTally reads)
{
    return m_parts->playlists.recommendPlaylistSection(std::move(mediaTypes), std::move(reads));
}

QCoro::Task<std::optional<ContentModule>> OrviaLinkedSections::bannerSection(
    QString resolutionType, SharedReadTally reads)
{
    // The banner belongs to the playlist part because it is read and built in the same way as the
    // playlist sections there.
    return m_parts->playlists.bannerSection(std::move(resolutionType), std::move(reads));
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::recent(QString kind)
{
    return m_parts->rows.recent(std::move(kind));
}

// View-all lists

QCoro::Task<std::optional<ContentPage>> OrviaLinkedSections::viewAllPageWithTotal(
    ContentViewAll viewAll, int pageSize, int offset)
{
    return m_parts->lists.viewAllPageWithTotal(std::move(viewAll), pageSize, offset);
}

QCoro::Task<OrviaRecentPage> OrviaLinkedSections::viewAllRecentWithTotal(
    ContentViewAll viewAll, int pageSize, int offset)
{
    return m_parts->lists.viewAllRecentWithTotal(std::move(viewAll), pageSize, offset);
}

QCoro::Task<OrviaRecentPage> OrviaLinkedSections::recentPageWithTotal(
    RecentQuery query, int pageSize, int offset)
{
    return m_parts->lists.recentPageWithTotal(std::move(query), pageSize, offset);
}

QCoro::Task<ContentPage> OrviaLinkedSections::onOrviaPlaylistPageWithTotal(
    int pageSize, int offset, std::optional<QString> mediaTypesOverride)
{
    // Goes to the playlist part, not the lists, because the home row loads its first ten entries
    // through the same method. Only an absent override falls back to the owner's media types; one
    // that holds an empty string is used as it stands.
    return m_parts->playlists.onOrviaPlaylistPageWithTotal(
        pageSize, offset, std::move(mediaTypesOverride));
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::recentByMonth(QString month)
{
    return m_parts->lists.recentByMonth(std::move(month));
}

QCoro::Task<bool> OrviaLinkedSections::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    return m_parts->lists.deleteRecent(std::move(viewAll), std::move(ids));
}

QCoro::Task<bool> OrviaLinkedSections::deleteAllRecent(ContentViewAll viewAll)
{
    return m_parts->lists.deleteAllRecent(std::move(viewAll));
}

// Pictures

QList<ContentItem> OrviaLinkedSections::withResolvedImages(QList<ContentItem> items) const
{
    // Works at once on the list it is given, while the two picture methods below return tasks that
    // have to be awaited.
    return m_parts->context.withResolvedImages(std::move(items));
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::resolveTrackImages(QList<ContentItem> items)
{
    return m_parts->context.resolveTrackImages(std::move(items));
}

QCoro::Task<QList<ContentItem>> OrviaLinkedSections::enrichMusicImagesFromDevice(
    QList<ContentItem> items)
{
    return m_parts->context.enrichMusicImagesFromDevice(std::move(items));
}

} // namespace orvia
