#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/tidal_user.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class TidalContentSession;
struct TidalContentInputs;

// Shared Tidal items: what a shared (kind, id) names, the full record of a playlist, and the
// maker's share link of an item; the contracts are TidalSource's.
class TidalContentShare
{
public:
    explicit TidalContentShare(TidalContentSession &session);
    ~TidalContentShare();
    TidalContentShare(const TidalContentShare &) = delete;
    TidalContentShare &operator=(const TidalContentShare &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentItem> hydratedPlaylist(ContentItem item);

private:
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareMix(QString id, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareTrackOrVideo(
        bool videoFirst, QString id, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> sharePlaylist(
        QString uuid, TidalUser user);
    [[nodiscard]] QCoro::Task<Json> hydratePlaylistCoverArt(Json entity, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<QString>> connectShareLink(
        ContentItem item, QString param);

    TidalContentSession &m_session;
    const TidalContentInputs &m_in;
    Lifetime m_lifetime;
};

} // namespace orvia
