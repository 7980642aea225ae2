/*
 * Builds the cloud rows and the classical catalogue on first request from the inputs stored at
 * construction. The pointers handed out stay owned by this object, so callers must not delete them
 * or keep them past its life.
 */
#include "sources/cloud/service_cloud_sections.h"

#include "sources/cloud/orvia_linked_sections.h"

namespace orvia {

OrviaLinkedSectionsServices ServiceSectionServices::linked() const
{
    return OrviaLinkedSectionsServices{
        .recent = recent, .playlist = playlist, .member = member, .music = music, .clock = clock};
}

ServiceCloudSections::ServiceCloudSections(Inputs inputs) : m_in(std::move(inputs))
{ }

// Defined here because the header only forward-declares OrviaLinkedSections, and destroying its
// unique_ptr needs the full type.
ServiceCloudSections::~ServiceCloudSections() = default;

OrviaLinkedSections *ServiceCloudSections::linked()
{
    if (!m_linked && m_in.linked) {
        m_linked = std::make_unique<OrviaLinkedSections>(m_in.device, m_in.source,
            m_in.playlistTitleKey, m_in.memberToken, m_in.source, *m_in.linked);
    }
    return m_linked.get();
}

OrviaClassicSections *ServiceCloudSections::classic()
{
    if (!m_classic && m_in.classic) {
        const Classic &classic = *m_in.classic;
        m_classic = std::make_unique<OrviaClassicSections>(classic.entityItems, classic.categories,
            m_in.memberToken, classic.service, classic.clock);
    }
    return m_classic.get();
}

} // namespace orvia
