#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/tidal_user.h"
#include "sources/tidal/tidal_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The rows of the Tidal tabs (home, classics, explore, video, hi-res, my) and of the user's
// collection; the contracts are TidalSource's.
class TidalContentFeeds
{
public:
    explicit TidalContentFeeds(TidalContentSession &session);
    ~TidalContentFeeds();
    TidalContentFeeds(const TidalContentFeeds &) = delete;
    TidalContentFeeds &operator=(const TidalContentFeeds &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(TidalFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString reference);

    // One list row titled `titleKey` from the entries `request` gives, mapped as `itemType`;
    // none when the request fails or (unless allowed) gives no entries.
    [[nodiscard]] static QCoro::Task<std::optional<ContentModule>> section(
        QCoro::Task<QList<Json>> request, QString titleKey, QString itemType,
        ContentViewAll viewAll, TidalSectionOptions options = {});

private:
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeFeedModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> classicFeedModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> videoModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> hiresModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(TidalUser user, bool allowEmpty);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> visualAlbumSection(TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> categorySection(
        TidalUser user, QString titleKey, QString path);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeSecondPage(
        TidalUser user, QString cursor, QString userId);

    TidalContentSession &m_session;
    const TidalContentInputs &m_in;
    Lifetime m_lifetime;
};

} // namespace orvia
