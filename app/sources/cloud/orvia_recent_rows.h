#pragma once

#include "models/content_module_slots.h"
#include "sources/cloud/orvia_linked_context.h"

namespace orvia {

class OrviaPlaylistRows;

// Which closing rows endSections() builds; the media types default to the owner's.
struct OrviaEndSectionsOptions
{
    bool enrichFromDevice = true;
    bool includeMyPlaylist = true;
    bool includeRecentArtist = true;
    bool includeZiruzIruz = true;
    std::optional<QString> mediaTypes = {};
    // Where the rows' cloud reads note their answers and failures; none: not counted.
    SharedReadTally reads = {};
};

// The member's recently played rows (albums with the playlists toggle, videos, tracks,
// artists), the listening-history banner, the closing rows of a home page and the plain recent
// lists of one kind.
class OrviaRecentRows
{
public:
    OrviaRecentRows(OrviaLinkedContext &context, OrviaPlaylistRows &playlists)
        : m_ctx(context), m_playlists(playlists)
    { }

    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentPlaybackSections(bool includeZiruzIruz,
        bool includeRecentArtist, std::optional<QString> mediaTypesOverride,
        SharedReadTally reads = {});
    // The recent rows in page order, each loading already: albums, videos (or none), tracks,
    // artists (or none). A row whose read failed comes empty (its failure noted in `reads`).
    [[nodiscard]] ContentModuleSlots recentSlots(QString token, QString mediaTypes,
        bool enrichFromDevice, bool includeZiruzIruz, bool includeRecentArtist,
        SharedReadTally reads = {});
    // The recent rows, the history, then the member's playlists.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> endSections(OrviaEndSectionsOptions options);
    [[nodiscard]] std::optional<ContentModule> historySection() const;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recent(QString kind);

private:
    [[nodiscard]] QString homeRecentExclude(const QString &kind, const QString &mediaTypes) const;
    [[nodiscard]] QCoro::Task<Json> fetchRecentJson(
        QString token, QString exclude, QString mediaTypes, QString kind, int size = 10);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentToggleSection(
        QString token, QString mediaTypes, bool enrichFromDevice, SharedReadTally reads);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentSimpleSection(QString title,
        QString kind, QString token, QString mediaTypes, bool enrichFromDevice,
        std::optional<int> limit, SharedReadTally reads);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> ziruzIruzRecentSection(
        QString token, SharedReadTally reads);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentKindOrEmpty(QString token, QString kind,
        QString mediaTypes, bool enrichFromDevice, SharedReadTally reads);

    OrviaLinkedContext &m_ctx;
    OrviaPlaylistRows &m_playlists;
};

} // namespace orvia
