#pragma once

#include "core/lifetime.h"
#include "sources/content_repository.h"
#include "sources/kugou/kugou_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class KugouContentCollection;
class KugouContentFeeds;

// The view-all lists of the Kugou source ("kugou|…" paths); the contracts are
// KugouSource's.
class KugouContentViewAll
{
public:
    KugouContentViewAll(
        KugouContentSession &session, KugouContentCollection &collection, KugouContentFeeds &feeds);
    ~KugouContentViewAll();
    KugouContentViewAll(const KugouContentViewAll &) = delete;
    KugouContentViewAll &operator=(const KugouContentViewAll &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(ContentViewAll link, int limit, int offset);

private:
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPageOf(
        QStringList parts, QString path, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> favoritesPage(QString kind, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> artistPage(QStringList parts, int limit, int page);
    [[nodiscard]] QCoro::Task<ContentPage> categoryPage(QStringList parts, int limit, int page);
    [[nodiscard]] QCoro::Task<ContentPage> perfectionPage(int limit, int page);

    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
    KugouContentCollection &m_collection;
    KugouContentFeeds &m_feeds;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
