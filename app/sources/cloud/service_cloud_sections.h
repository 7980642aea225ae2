#pragma once

#include "core/device_connection.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "sources/cloud/orvia_linked_context.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class MusicRepository;
class OrviaClassicDioService;
class OrviaLinkedSections;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaRecentDioService;

// What a streaming service's tabs read the maker's cloud rows and the classical catalogue with.
struct ServiceSectionServices
{
    OrviaRecentDioService &recent;
    OrviaPlaylistDioService &playlist;
    OrviaMemberDioService &member;
    OrviaClassicDioService &classic;
    MusicRepository &music;
    // The classical catalogue's pauses and the listening history's months.
    Clock &clock;

    // The services of the cloud rows among them.
    [[nodiscard]] OrviaLinkedSectionsServices linked() const;
};

// The maker's cloud rows and its classical catalogue as one streaming service shows them, each
// made on first use and kept. One the service was given nothing for is null.
class ServiceCloudSections
{
public:
    struct Classic
    {
        OrviaClassicSections::EntityItemsMapper entityItems;
        OrviaClassicSections::CategoriesMapper categories;
        OrviaClassicDioService &service;
        Clock &clock;
    };

    struct Inputs
    {
        // The service's tag: the media types of its cloud rows and the source of their items.
        QString source;
        // The title key of the row of the member's cloud playlists.
        QString playlistTitleKey;
        std::function<DeviceConnection()> device;
        std::function<std::optional<QString>()> memberToken;
        std::optional<OrviaLinkedSectionsServices> linked = {};
        std::optional<Classic> classic = {};
    };

    // The services handed in must outlive the instance.
    explicit ServiceCloudSections(Inputs inputs);
    ~ServiceCloudSections();
    ServiceCloudSections(const ServiceCloudSections &) = delete;
    ServiceCloudSections &operator=(const ServiceCloudSections &) = delete;

    [[nodiscard]] OrviaLinkedSections *linked();
    [[nodiscard]] OrviaClassicSections *classic();

private:
    Inputs m_in;
    std::unique_ptr<OrviaLinkedSections> m_linked;
    std::unique_ptr<OrviaClassicSections> m_classic;
};

} // namespace orvia
