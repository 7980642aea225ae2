#pragma once

#include "models/content_module_slots.h"
#include "sources/qobuz/qobuz_source_context.h"
#include "sources/read_tally.h"

namespace orvia {

// The feed tabs of the Qobuz source: home, classics, explore and my, and Qobuz's genres for the
// filter picker. See QobuzSource::feed for what each needs and how it fails.
class QobuzFeed
{
public:
    explicit QobuzFeed(QobuzSourceContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(QobuzFeedKind kind, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules();
    [[nodiscard]] QCoro::Task<QList<Json>> genreList();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString path);

private:
    struct MyList
    {
        const char *titleKey;
        QString listPath;
        QString type;
        const char *collectionKey;
        ContentItemKind kind;
        int limit;
        std::optional<int> trackLimit = std::nullopt;
    };
    // The modules of `slots`, unless every one of them failed (as `reads` tells). Each section
    // reads once and notes its answer or its failure in `reads`; a failed one leaves itself out.
    [[nodiscard]] static QCoro::Task<QList<ContentModule>> modulesUnlessAllFailed(
        ContentModuleSlots slots, SharedReadTally reads);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeModules(QString token, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules(QString token, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(bool collectionOnly);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> classicModules();
    [[nodiscard]] ContentModuleSlot featuredSection(SharedReadTally reads, QString titleKey,
        QString type, QString featuredType, QString token, QString genreIds,
        std::optional<ContentModuleLayout> layout = std::nullopt);
    [[nodiscard]] ContentModuleSlot tailoredSection(SharedReadTally reads, QString token);
    [[nodiscard]] ContentModuleSlot tagGridSection(SharedReadTally reads, QString token);
    [[nodiscard]] ContentModuleSlot mySection(
        SharedReadTally reads, MyList list, QString token, bool keepEmpty);

    QobuzSourceContext &m_ctx;
};

} // namespace orvia
