#pragma once

#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/tidal_user.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

class TidalContentSession;
struct TidalContentInputs;

// The maker's cloud rows the Tidal tabs show: the on-playlist row, rows about what the member
// recently played on Tidal, the recent rows, and the history by month; the contracts are
// TidalSource's.
class TidalContentCloudRows
{
public:
    explicit TidalContentCloudRows(TidalContentSession &session);
    ~TidalContentCloudRows();
    TidalContentCloudRows(const TidalContentCloudRows &) = delete;
    TidalContentCloudRows &operator=(const TidalContentCloudRows &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaFeedSections(TidalFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids);
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link);

private:
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationSections(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationArtistSections(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationTrackSections(TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relationArtistRow(
        TidalUser user, ContentItem artist);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relationTrackRow(
        TidalUser user, ContentItem track);

    TidalContentSession &m_session;
    const TidalContentInputs &m_in;
    Lifetime m_lifetime;
};

} // namespace orvia
