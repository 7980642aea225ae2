#pragma once

#include "core/event_controller.h"
#include "fake_clock.h"
#include "fakes/fake_favorite_ratings.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "ui_kit/toast_bloc.h"

#include <memory>

namespace orvia::test {

// The hearts' surroundings: the fake clock, the event bus with what it carried, the toast
// holder, the fake ratings, a content source that keeps favourites of its own, and a streamer
// favourite toggle that accepts at once or waits for the test's answer.
struct HeartRig
{
    HeartRig()
    {
        changes = events.subscribe<ContentFavoriteChangedEvent>(
            [this](const ContentFavoriteChangedEvent &event) { announced.append(event); });
        videoChanges = events.subscribe<ZiruzIruzFavoriteChangedEvent>(
            [this](const ZiruzIruzFavoriteChangedEvent &) { ++videoFavoriteChanges; });
    }

    [[nodiscard]] FavoriteHeartControl::Services services()
    {
        return {.ratings = ratings, .events = events, .toasts = &toasts};
    }

    static QCoro::Task<bool> accept() { co_return true; }
    [[nodiscard]] ContentFavoritePlayerHeart::StreamerToggle toggle()
    {
        return [this] {
            ++toggles;
            if (holdToggles) {
                Completer<bool> reply;
                pendingToggles.append(reply);
                return reply.future();
            }
            return accept();
        };
    }

    [[nodiscard]] static ContentItem item(
        const QString &id, ContentItemKind kind = ContentItemKind::album)
    {
        ContentItem made;
        made.kind = kind;
        made.id = id;
        made.raw = Json::object({{"source", "TIDAL"}});
        return made;
    }
    [[nodiscard]] static PlaybackState playing(const QString &playType, int star)
    {
        PlaybackState playback;
        playback.playType = playType;
        playback.favoriteStar = star;
        return playback;
    }

    [[nodiscard]] std::unique_ptr<ContentFavoriteHeart> listHeart(const ContentItem &shown)
    {
        return std::make_unique<ContentFavoriteHeart>(
            services(), shown, QStringLiteral("TIDAL"), &tidal);
    }
    [[nodiscard]] std::unique_ptr<ContentFavoritePlayerHeart> playerHeart(
        const ContentItem &shown, std::optional<PlaybackState> playback)
    {
        return std::make_unique<ContentFavoritePlayerHeart>(
            services(), clock, toggle(), shown, QStringLiteral("TIDAL"), &tidal, playback);
    }

    // What the bus carried: "id=star", with " unsynced" when the source's favourite did not
    // follow.
    [[nodiscard]] QStringList announcements() const
    {
        QStringList out;
        for (const ContentFavoriteChangedEvent &event : announced) {
            out.append(QStringLiteral("%1=%2%3")
                           .arg(event.itemId)
                           .arg(event.star)
                           .arg(event.platformSynced ? QString() : QStringLiteral(" unsynced")));
        }
        return out;
    }
    [[nodiscard]] QString toast() const { return toasts.state().message; }
    [[nodiscard]] int cached(const QString &id) const
    {
        return ratings.cache.value(QStringLiteral("TIDAL|") + id, -1);
    }

    FakeClock clock;
    EventController events;
    ToastBloc toasts{clock};
    FakeFavoriteRatings ratings;
    FakeContentRepository tidal;
    // While set, each toggle waits for the test to answer it.
    bool holdToggles = false;
    QList<Completer<bool>> pendingToggles;
    int toggles = 0;
    QList<ContentFavoriteChangedEvent> announced;
    int videoFavoriteChanges = 0;
    EventSubscription changes;
    EventSubscription videoChanges;
};

} // namespace orvia::test
