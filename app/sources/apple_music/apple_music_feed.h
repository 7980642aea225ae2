#pragma once

#include "core/lifetime.h"
#include "sources/apple_music/apple_music_source_context.h"

namespace orvia {

// The feed tabs of the Apple Music source: the personal recommendations, the explore tab's
// genres and charts, the library rows and the maker's classical catalogue.
class AppleMusicFeed
{
public:
    explicit AppleMusicFeed(AppleMusicSourceContext &context);

    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(AppleMusicFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString path);
    [[nodiscard]] QCoro::Task<QString> fetchUserName();

private:
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(bool collectionOnly);
    [[nodiscard]] QCoro::Task<Json> recommendationsResponse();
    [[nodiscard]] QCoro::Task<ContentModule> librarySection(
        AppleMusicAuthContext auth, QString kind, QString title, std::optional<int> trackLimit);
    [[nodiscard]] QCoro::Task<ContentModule> recentlyAddedSection(AppleMusicAuthContext auth);

    AppleMusicSourceContext &m_ctx;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
