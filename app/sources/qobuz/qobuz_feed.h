#pragma once

#include "models/content_module_slots.h"
#include "sources/qobuz/qobuz_source_context.h"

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
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeModules(QString token, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules(QString token, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(bool collectionOnly);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> classicModules();
    [[nodiscard]] ContentModuleSlot featuredSection(QString titleKey, QString type,
        QString featuredType, QString token, QString genreIds,
        std::optional<ContentModuleLayout> layout = std::nullopt);
    [[nodiscard]] ContentModuleSlot tailoredSection(QString token);
    [[nodiscard]] ContentModuleSlot tagGridSection(QString token);
    [[nodiscard]] ContentModuleSlot mySection(MyList list, QString token, bool keepEmpty);

    QobuzSourceContext &m_ctx;
};

} // namespace orvia
