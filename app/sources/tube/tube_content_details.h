#pragma once

#include "core/lifetime.h"
#include "sources/content_repository.h"
#include "sources/tube/tube_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class TubeContentLists;

// The detail pages of the video service (a single track, a playlist of the video site, a
// cloud playlist) and the video site's links read through the proxy; the contracts are
// TubeSource's.
class TubeContentDetails
{
public:
    TubeContentDetails(TubeContentSession &session, TubeContentLists &lists);
    ~TubeContentDetails();
    TubeContentDetails(const TubeContentDetails &) = delete;
    TubeContentDetails &operator=(const TubeContentDetails &) = delete;

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPageSorted(
        ContentItem item, int limit, int offset, bool ascending);
    [[nodiscard]] QCoro::Task<SortedDetailPage> sortedDetailPage(
        ContentItem item, int limit, int offset, bool ascending);

    [[nodiscard]] QCoro::Task<QList<Json>> youtubePlaylistItems(QString url);
    [[nodiscard]] QCoro::Task<QList<Json>> youtubeTrackItems(QString url);
    [[nodiscard]] QCoro::Task<std::optional<Json>> youtubeShortTrack(QString videoId);

private:
    [[nodiscard]] QCoro::Task<ContentPage> feedSingleTrack(ContentItem item, QString dataType);

    TubeContentSession &m_session;
    const TubeContentServices &m_services;
    TubeContentLists &m_lists;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
