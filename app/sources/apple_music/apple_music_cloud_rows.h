#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

// The maker's cloud rows under the Apple Music home, and the recent lists they lead to. None
// without the section services.
class AppleMusicCloudRows
{
public:
    explicit AppleMusicCloudRows(AppleMusicSourceContext &context);

    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(AppleMusicFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections();
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids);
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);

private:
    // The history row appended when the rows hold none.
    [[nodiscard]] QList<ContentModule> withHistory(QList<ContentModule> modules);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationSections();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationArtistSections(
        AppleMusicAuthContext auth);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relationArtistSection(
        ContentItem artist, AppleMusicAuthContext auth);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationTrackSections(
        AppleMusicAuthContext auth);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relationTrackSection(
        ContentItem track, QString genreId, AppleMusicAuthContext auth);

    AppleMusicSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
