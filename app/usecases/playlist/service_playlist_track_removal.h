#pragma once

#include "models/content_item.h"
#include "services/bugs/bugs_content_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <string_view>

namespace orvia {

class QobuzContentDioService;
class TidalContentDioService;

// Takes a track out of the member's own playlist on Tidal, Qobuz or Bugs, at the place that
// service's playlist holds it. A small value: copies call the same services, which must
// outlive them; a service left null sends nothing (its removals answer false).
class ServicePlaylistTrackRemoval
{
public:
    struct Services
    {
        TidalContentDioService *tidal = nullptr;
        QobuzContentDioService *qobuz = nullptr;
        BugsContentDioService *bugs = nullptr;
    };

    // The most pages of a Bugs playlist read to find a track's place in it.
    static constexpr int MaxBugsPlaceIdPages = 50;

    ServicePlaylistTrackRemoval() = default;
    explicit ServicePlaylistTrackRemoval(Services services) : m_services(services) { }

    // The id a service knows a track by: raw "clientKey" (a cloud track's service id), else
    // `serviceKey` when given, else the track's id.
    [[nodiscard]] static QString serviceTrackKey(
        const ContentItem &track, std::string_view serviceKey);

    [[nodiscard]] bool removesOnTidal() const { return m_services.tidal != nullptr; }
    // Takes the entry at `position` (from 0, in the Tidal playlist's own order) out; false
    // without the Tidal service. A failed call throws.
    [[nodiscard]] QCoro::Task<bool> removeTidalAt(
        QString playlistId, int position, QString authToken) const;
    // Takes the track out by its place id there, looked up in the playlist's pages when the
    // track does not carry it; false when nothing was sent. A failed call throws.
    [[nodiscard]] QCoro::Task<bool> removeQobuz(
        QString token, QString playlistId, ContentItem track) const;
    // The same for Bugs, its pages followed while they move on and MaxBugsPlaceIdPages at most.
    [[nodiscard]] QCoro::Task<bool> removeBugs(
        BugsCaller caller, qint64 playlistId, ContentItem track) const;

private:
    Services m_services;
};

} // namespace orvia
