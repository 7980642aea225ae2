#pragma once

#include "models/content_module_slots.h"
#include "sources/bugs/bugs_source_context.h"

namespace orvia {

// The related sections of Bugs album and artist pages, and an artist's picture. Every slot that
// fails is no section.
class BugsDetailSections
{
public:
    explicit BugsDetailSections(BugsSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] ContentModuleSlots albumModuleSlots(const ContentItem &album);
    [[nodiscard]] ContentModuleSlots artistModuleSlots(const ContentItem &artist);
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);

private:
    [[nodiscard]] ContentModuleSlot artistAlbumsSlot(QString artistId, QString filter);
    [[nodiscard]] ContentModuleSlot artistTopTracksSlot(QString artistId);
    [[nodiscard]] ContentModuleSlot artistAboutSlot(QString artistId, QString name);
    [[nodiscard]] ContentModuleSlot relatedVideosSlot(QString query);

    BugsSourceContext &m_ctx;
};

} // namespace orvia
