#pragma once

#include "core/lifetime.h"
#include "models/content_module_slots.h"
#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

class QobuzViewAll;

// The related sections under the track lists of Qobuz album, artist and playlist pages, and
// the videos found for an album. Each needs the login; a section whose request fails is left
// out.
class QobuzDetailSections
{
public:
    QobuzDetailSections(QobuzSourceContext &context, QobuzViewAll &viewAll)
        : m_ctx(context), m_viewAll(viewAll)
    { }

    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album);
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> ziruzIruzSearch(QString query);

private:
    // The sections of an album page; none when its record cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<ContentModuleSlots>> albumSlots(
        ContentItem album, QString token);
    [[nodiscard]] QCoro::Task<ContentModuleSlots> artistSlots(ContentItem artist, QString token);
    [[nodiscard]] ContentModuleSlot labelAlbumsSlot(
        QString labelId, QString labelName, QString albumId, QString token);
    [[nodiscard]] ContentModuleSlot videosSlot(QString query);
    [[nodiscard]] ContentModuleSlot similarArtistsSlot(
        QString artistId, QString title, QString token);
    [[nodiscard]] ContentModuleSlot releasesSlot(
        QString artistId, QString releaseType, QString title, QString token);

    QobuzSourceContext &m_ctx;
    QobuzViewAll &m_viewAll;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
