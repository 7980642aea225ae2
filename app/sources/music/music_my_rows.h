#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/content_module.h"
#include "models/orvia_user.h"
#include "sources/cloud/orvia_linked_sections.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class OrviaFavoriteDioService;

// The rows of the music section's My tab: the signed-in member's playlists and favourite
// tracks, albums and artists on the maker's cloud. Their view-all lists are served by the cloud
// home's source ("library_my_playlist", "favorite_track", "favorite_album", "favorite_artist").
//
// Nothing is kept here: the tab's holder caches the rows. Without a signed-in member there are
// no rows and nothing is sent; each row that fails to load is left out on its own.
class MusicMyRows
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    // The stored account; nothing while nobody is signed in.
    using UserGetter = std::function<std::optional<OrviaUser>()>;

    struct Inputs
    {
        DeviceGetter device;
        UserGetter user;
        // Must outlive the instance.
        OrviaFavoriteDioService &favorite;
        OrviaLinkedSections::Services linked;
    };

    explicit MusicMyRows(Inputs inputs);

    MusicMyRows(const MusicMyRows &) = delete;
    MusicMyRows &operator=(const MusicMyRows &) = delete;

    // My playlists, favourite tracks (at most five), favourite albums and favourite artists,
    // in that order, loaded at the same time. The arguments are those of every home loader
    // and change nothing here.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> modules(
        QString mediaTypes = {}, QString bannerResolution = {});
    // The same rows, for the tab's refresh after a collection change.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules();

private:
    [[nodiscard]] QCoro::Task<QList<ContentModule>> loadModules();
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> favoriteModule(
        QString token, QString type, QString titleKey, std::optional<int> limit);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> myPlaylistModule(
        QString token, QString memberId);

    Inputs m_in;
    // Used for the pictures of playlist items only.
    OrviaLinkedSections m_linked;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
