// The header's star of a detail page: its offer, its first read and its steps.
#include "orvia_one/features/detail/bloc/detail_stars.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Takes the item and media type by value, since the coroutine is suspended during the read and
// must own them; `ratings` stays a bare pointer and has to outlive it. A failed read ends as none,
// which keeps it apart from a read of 0 stars.
QCoro::Task<std::optional<int>> readStar(
    FavoriteRatings *ratings, ContentItem item, QString mediaType)
{
    try {
        QCoro::Task<int> reading = ratings->getStar(std::move(item), std::move(mediaType));
        co_return clampFavoriteStar(co_await std::move(reading));
    } catch (const std::exception &error) {
        Logging::d(u"[detail] star read failed: "_s + Logging::describe(error));
    }
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailStars::DetailStars(DetailBloc &bloc)
    : DetailBlocPart(bloc), m_steps(std::make_shared<StarSteps>())
{ }

bool DetailStars::favoriteSupportedFor(const ContentItem &item) const
{
    const FavoriteRatings *ratings = m_bloc.m_services.ratings;
    // The null check has to come first, as the calls after it go through the pointer. An item of a
    // supported kind still gets no star while the ratings are unavailable, when its raw record
    // marks it "tailored", or when its type is "weekly".
    return ratings && ratings->supports(item.kind) && ratings->available()
        && !isTrueMember(item.raw, "tailored") && memberText(item.raw, "type") != u"weekly"_s;
}

std::optional<QCoro::Task<std::optional<int>>> DetailStars::startStarRead(
    const ContentItem &item) const
{
    if (!m_bloc.m_services.ratings)
        return std::nullopt;
    // Not awaited here: a QCoro task starts running when it is made, so the read is already under
    // way while the caller goes on and awaits the answer later.
    return readStar(m_bloc.m_services.ratings, item, m_bloc.m_ratingMediaType);
}

QCoro::Task<> DetailStars::onFavoriteToggled(DetailFavoriteToggled event, Emitter emitter)
{
    // A tap without an offered star still completes its reply, with a default result, so whoever
    // waits on it is released.
    if (!state().favoriteSupported || !m_bloc.m_services.ratings) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // What the step needs once it waited: the page may be gone by then, the write still goes.
    FavoriteRatings *ratings = m_bloc.m_services.ratings;
    EventController *events = m_bloc.m_services.events;
    ContentRepository *source = &m_bloc.repository();
    const std::shared_ptr<StarSteps> steps = m_steps;
    const ContentItem header = state().header;
    const QString mediaType = m_bloc.m_ratingMediaType;
    const int shown = state().favoriteStar;
    const int next = nextFavoriteStar(shown);
    // With no step under way the shown star is the confirmed one. During a step it is merely hoped
    // for: from star 1, a second tap before the first write ends must leave `confirmed` at 1.
    if (steps->pending == 0)
        steps->confirmed = shown;
    ++steps->pending;
    // Each step picks up its predecessor's completer and leaves its own, with no co_await in
    // between, so quick taps form a queue in tap order.
    const std::optional<Completer<>> before = steps->last;
    const Completer<> mine;
    steps->last = mine;
    // The new star goes up before the write, so a further tap steps on from it.
    emitter(state().copyWith({.favoriteStar = next}));

    if (before) {
        try {
            co_await before->future();
        } catch (const std::exception &) {
            // An earlier step that could not finish leaves the order to this one.
        }
    }
    std::optional<ErrorValue> failure;
    bool synced = true;
    try {
        // `confirmed` is read after the wait, so it includes what the step before this one
        // achieved.
        QCoro::Task<bool> writing
            = applyFavoriteToggle(header, mediaType, next, steps->confirmed, *ratings, source);
        synced = co_await std::move(writing);
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
    }
    if (failure) {
        ratings->cacheStar(header, mediaType, steps->confirmed);
        // Only the star this step put up goes back: a later tap or another screen moved on.
        if (!emitter.isDone() && state().favoriteStar == next)
            emitter(state().copyWith({.favoriteStar = steps->confirmed}));
    } else {
        // A write that returns false without throwing counts as done too: `next` becomes the
        // confirmed star and the event passes the false on as `synced`.
        steps->confirmed = next;
        if (events)
            notifyContentFavoriteChanged(*events, header, mediaType, next, synced);
    }
    --steps->pending;
    // Runs after a failure as well as a success; without it the next tap's step would wait on this
    // one forever.
    mine.complete();
    if (failure)
        safeComplete(event.reply, ResultValue<bool>::fromError(*failure));
    else
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

void DetailStars::onFavoriteExternalSync(DetailFavoriteExternalSync event, Emitter emitter)
{
    // Stars set for another item are ignored, and a star equal to the shown one emits no new
    // state.
    if (!sameFavoriteTarget(state().header, event.itemId, event.item, true))
        return;
    const int star = clampFavoriteStar(event.star);
    if (star != state().favoriteStar)
        emitter(state().copyWith({.favoriteStar = star}));
}

} // namespace orvia
