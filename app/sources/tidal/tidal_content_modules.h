/*
 * Declares the class that turns Tidal answers into page rows, related items and now-playing
 * details. The page methods for albums and artists return slots, one pending row each, built by
 * the private coroutines; the genre page returns its finished rows from a single task. All of it
 * draws on one session for the user and on that session's inputs for the services, so the session
 * must outlive the object.
 */
#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/content_module_slots.h"
#include "models/tidal_user.h"
#include "sources/tidal/tidal_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The rows around a Tidal album, artist or genre page, the album, artist and picture an
// item's actions open, and the now-playing panel of a Tidal track; the contracts are
// TidalSource's.
class TidalContentModules
{
public:
    explicit TidalContentModules(TidalContentSession &session);
    ~TidalContentModules();
    TidalContentModules(const TidalContentModules &) = delete;
    TidalContentModules &operator=(const TidalContentModules &) = delete;

    [[nodiscard]] ContentModuleSlots albumModuleSlots(ContentItem album);
    [[nodiscard]] ContentModuleSlots artistModuleSlots(ContentItem artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> genreModules(QString genrePath);
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &track) const;
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &track) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);
    [[nodiscard]] static std::optional<QString> tidalCoverUrl(const Json &value);

    [[nodiscard]] QCoro::Task<QList<TidalCreditLine>> playingRelatedTrackCredits(QString trackId);
    [[nodiscard]] QCoro::Task<std::optional<QString>> playingRelatedAlbumReview(QString albumId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(QString artistId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistTopTracks(QString artistId);

private:
    // The private builders take their arguments by value, since a coroutine may go on running
    // after its caller's variables are gone.
    [[nodiscard]] ContentModuleSlot artistAlbumsSlot(TidalUser user, QString artistId,
        QString titleKey, int limit, QString filter, QString path);
    [[nodiscard]] ContentModuleSlot artistListSlot(QCoro::Task<QList<Json>> request,
        QString titleKey, QString kind, ContentViewAll viewAll, std::optional<int> trackLimit,
        std::optional<ContentModuleLayout> layout);
    [[nodiscard]] ContentModuleSlot albumReviewSlot(TidalUser user, QString albumId);
    [[nodiscard]] ContentModuleSlot albumCreditsSlot(TidalUser user, QString albumId);
    [[nodiscard]] ContentModuleSlot relatedVideosSlot(QString query);
    [[nodiscard]] ContentModuleSlot artistAboutSlot(TidalUser user, QString artistId);

    TidalContentSession &m_session;
    // Refers to what the session's in() returns, so it is valid no longer than the session's
    // inputs are.
    const TidalContentInputs &m_in;
    // Coroutines take a guard from this and check it after an await, before using members again.
    // Being declared last, it is destroyed first.
    Lifetime m_lifetime;
};

} // namespace orvia
