#pragma once

#include "models/content_module_slots.h"
#include "sources/qobuz/qobuz_source_context.h"

#include <exception>
#include <memory>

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
    // The sections of one load that failed, and the last failure: each section leaves itself
    // out when it fails, and a tab whose every section failed fails with the last one.
    struct Failures
    {
        // Counts the failure being handled.
        void note()
        {
            ++count;
            last = std::current_exception();
        }
        int count = 0;
        std::exception_ptr last;
    };
    using FailureTally = std::shared_ptr<Failures>;
    // The modules of `slots`, unless every one of them failed (as `failures` tells).
    [[nodiscard]] static QCoro::Task<QList<ContentModule>> modulesUnlessAllFailed(
        ContentModuleSlots slots, FailureTally failures);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeModules(QString token, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules(QString token, QString genreIds);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(bool collectionOnly);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> classicModules();
    [[nodiscard]] ContentModuleSlot featuredSection(FailureTally failures, QString titleKey,
        QString type, QString featuredType, QString token, QString genreIds,
        std::optional<ContentModuleLayout> layout = std::nullopt);
    [[nodiscard]] ContentModuleSlot tailoredSection(FailureTally failures, QString token);
    [[nodiscard]] ContentModuleSlot tagGridSection(FailureTally failures, QString token);
    [[nodiscard]] ContentModuleSlot mySection(
        FailureTally failures, MyList list, QString token, bool keepEmpty);

    QobuzSourceContext &m_ctx;
};

} // namespace orvia
