#pragma once

#include "core/lifetime.h"
#include "models/content_module_slots.h"
#include "sources/qobuz/qobuz_source_context.h"

namespace orvia {

// The maker's cloud rows of the Qobuz home tab: the cloud playlists of Qobuz content, the rows
// built on what the member played lately from Qobuz, and the recent and history rows, with the
// deletion of recent entries. Empty without the section services.
class QobuzCloudSections
{
public:
    explicit QobuzCloudSections(QobuzSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(QobuzFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids);
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link);

private:
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationSections();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationArtistSections(QString token);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationTrackSections(QString token);
    [[nodiscard]] ContentModuleSlot relationArtistSection(ContentItem artist, QString token);
    [[nodiscard]] ContentModuleSlot relationTrackSection(ContentItem track, QString token);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> suggestedAlbums(ContentItem track, QString token);

    QobuzSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
