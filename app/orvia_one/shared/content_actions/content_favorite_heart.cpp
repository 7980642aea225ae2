/*
 * Drives a favourite star through load, tap, write and revert. A tap shows and caches the new star
 * at once, then a detached coroutine awaits the write and either announces the star or restores
 * the previous one. The base class owns that path, and the list and player hearts supply the
 * source of the star, the tap rule and the write through virtual methods. The coroutines hold the
 * heart by QPointer with the generation they began in, so a late answer is not shown on a deleted
 * heart or on another item. Hearts of the same item follow each other through the
 * favourite-changed event.
 */
#include "orvia_one/shared/content_actions/content_favorite_heart.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "resource/app_images.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How long after an accepted tap the player heart takes no other tap and keeps its own star
// over the play state's, which still reports the old one until the streamer's next answer.
constexpr std::chrono::milliseconds PlayerTapGate = 500ms;
constexpr int ToastMs = 3000;

// Item and media type are taken by value so that they live in the coroutine's frame and not in the
// heart. An answer here holds a value, true or false for synced, and a failure arrives as an
// exception.
QCoro::Task<std::optional<bool>> writeToCloud(ContentItem item, QString mediaType, int star,
    int previous, FavoriteRatings *ratings, ContentRepository *interceptor)
{
    QCoro::Task<bool> applying = applyFavoriteToggle(
        std::move(item), std::move(mediaType), star, previous, *ratings, interceptor);
    const bool synced = co_await std::move(applying);
    co_return synced;
}

// The toast after a write that stood: plain success, or, when the source's own favourites
// could not follow, a success that says so, as the service then still shows the old state.
QString toggledText(bool added, bool synced)
{
    if (added)
        return synced ? qtTrId("success_add_to_favorite") : qtTrId("favorite_added_not_synced");
    return synced ? qtTrId("success_remove_favorite") : qtTrId("favorite_removed_not_synced");
}

// Without a streamer to tell, a tap is refused.
QCoro::Task<bool> noStreamer()
{
    co_return false;
}

// The streamer keeps the track's favourite itself: there is no service step that could fail.
QCoro::Task<std::optional<bool>> writeToStreamer(ContentFavoritePlayerHeart::StreamerToggle toggle)
{
    // The by-value parameter keeps the function object in this frame until the call is done, which
    // matters when it is a coroutine lambda whose captures live in that object.
    QCoro::Task<bool> toggling = toggle();
    const bool accepted = co_await std::move(toggling);
    // A refusal has to be nullopt and not false: false means the write stood without the source
    // following, and finishToggle would then keep the star and show a toast.
    if (!accepted)
        co_return std::nullopt;
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What a tap's ending needs, copied so that it can end after the heart has gone.
struct FavoriteHeartControl::Toggle
{
    ContentItem item;
    QString mediaType;
    int star = 0;
    int previous = 0;
    // Compared with the heart's own generation at the end, to see whether it has been moved to
    // another item since the tap.
    quint64 generation = 0;
    QString failureTag;
    FavoriteRatings *ratings = nullptr;
    EventController *events = nullptr;
    // A QPointer, as the toasts may be destroyed while the write is still running.
    QPointer<ToastBloc> toasts;
};

FavoriteHeartControl::FavoriteHeartControl(Services services, ContentItem item, QString mediaType,
    ContentRepository *interceptor, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_item(std::move(item))
    , m_mediaType(std::move(mediaType))
    , m_interceptor(interceptor)
{
    // An object without a parent can be taken over by the QML engine's garbage collector once QML
    // gets hold of it. C++ owners delete the heart, so the engine must not.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_favoriteChanges = m_services.events.subscribe<ContentFavoriteChangedEvent>(
        this, [this](const ContentFavoriteChangedEvent &event) { onFavoriteChanged(event); });
}

FavoriteHeartControl::~FavoriteHeartControl() = default;

QString FavoriteHeartControl::icon() const
{
    return AppImages::heartStar(star());
}

bool FavoriteHeartControl::reconfigure(
    ContentItem item, QString mediaType, ContentRepository *interceptor)
{
    // Has to be worked out before the moves below overwrite the old id and media type.
    const bool another = item.id != m_item.id || mediaType != m_mediaType;
    m_item = std::move(item);
    m_mediaType = std::move(mediaType);
    m_interceptor = interceptor;
    if (another) {
        // A load begun in generation 0 finds 1 here when it ends, and finishLoad drops its star.
        ++m_generation;
        show(std::nullopt);
    }
    return another;
}

void FavoriteHeartControl::show(std::optional<int> star)
{
    // Unknown and 0 are different values here, so a first star of 0 still emits the signal and
    // turns loaded on, although star() reads 0 both before and after.
    if (star == m_star)
        return;
    m_star = star;
    Q_EMIT changed();
}

void FavoriteHeartControl::loadFromCloud()
{
    QCoro::Task<int> loading = m_services.ratings.getStar(m_item, m_mediaType);
    detach(finishLoad(QPointer(this), m_generation, std::move(loading)), u"heart.load"_s);
}

QCoro::Task<> FavoriteHeartControl::finishLoad(
    QPointer<FavoriteHeartControl> heart, quint64 generation, QCoro::Task<int> loading)
{
    // The heart can be deleted or given another item during this wait, hence both checks after it.
    // A load that throws never reaches show and leaves the star as it was.
    const int star = co_await std::move(loading);
    if (heart && heart->m_generation == generation)
        heart->show(clampFavoriteStar(star));
}

bool FavoriteHeartControl::acceptTap()
{
    return true;
}

int FavoriteHeartControl::starAfterTap(int shown) const
{
    return nextFavoriteStar(shown);
}

QCoro::Task<std::optional<bool>> FavoriteHeartControl::startWrite(int star, int previous)
{
    return writeToCloud(m_item, m_mediaType, star, previous, &m_services.ratings, m_interceptor);
}

void FavoriteHeartControl::tap()
{
    // The star is tested first so that a tap on an unloaded heart does not reach acceptTap, which
    // in the player heart would start the tap gate.
    if (!m_star || !acceptTap())
        return;
    const int previous = *m_star;
    const int star = starAfterTap(previous);
    show(star);
    m_services.ratings.cacheStar(m_item, m_mediaType, star);
    Toggle toggle{.item = m_item,
        .mediaType = m_mediaType,
        .star = star,
        .previous = previous,
        .generation = m_generation,
        .failureTag = failureTag(),
        .ratings = &m_services.ratings,
        .events = &m_services.events,
        .toasts = m_services.toasts};
    // Copied out beforehand because the order in which the arguments of the next call are
    // evaluated is unspecified, and the move could empty the tag first.
    const QString tag = toggle.failureTag;
    QCoro::Task<std::optional<bool>> writing = startWrite(star, previous);
    detach(finishToggle(QPointer(this), std::move(toggle), std::move(writing)), tag);
}

QCoro::Task<> FavoriteHeartControl::finishToggle(
    QPointer<FavoriteHeartControl> heart, Toggle toggle, QCoro::Task<std::optional<bool>> write)
{
    // `co_await` cannot stand in a handler: the failure is kept and handled after it.
    std::optional<bool> synced;
    bool failed = false;
    try {
        synced = co_await std::move(write);
    } catch (...) {
        logCaught(toggle.failureTag, std::current_exception());
        failed = true;
    }
    if (failed || !synced) {
        // The tap had already changed the cache, so a failed or refused write must undo it even
        // when the heart has gone. With a tap from 0 to 1, the cache and the announcement both go
        // back to 0.
        toggle.ratings->cacheStar(toggle.item, toggle.mediaType, toggle.previous);
        notifyContentFavoriteChanged(
            *toggle.events, toggle.item, toggle.mediaType, toggle.previous);
        // Another item shown meanwhile keeps its own star.
        if (heart && heart->m_generation == toggle.generation)
            heart->show(toggle.previous);
        co_return;
    }
    toggle.events->publish(ZiruzIruzFavoriteChangedEvent{});
    notifyContentFavoriteChanged(
        *toggle.events, toggle.item, toggle.mediaType, toggle.star, *synced);
    // Only the heart's existence counts here, not its generation: the toast also appears when the
    // heart has moved on to another item.
    if (heart && toggle.toasts)
        toggle.toasts->show(toggledText(toggle.star > 0, *synced), ToastPosition::Bottom, ToastMs);
}

void FavoriteHeartControl::onFavoriteChanged(const ContentFavoriteChangedEvent &event)
{
    // The heart hears its own announcements too; these change nothing when the star is already
    // shown. An event can also give a star to a heart that is still loading.
    if (sameFavoriteTarget(m_item, event.itemId, event.item))
        show(clampFavoriteStar(event.star));
}

ContentFavoriteHeart::ContentFavoriteHeart(Services services, ContentItem item, QString mediaType,
    ContentRepository *interceptor, QObject *parent)
    : FavoriteHeartControl(services, std::move(item), std::move(mediaType), interceptor, parent)
{
    loadFromCloud();
}

void ContentFavoriteHeart::configure(
    ContentItem item, QString mediaType, ContentRepository *interceptor)
{
    if (reconfigure(std::move(item), std::move(mediaType), interceptor))
        loadFromCloud();
}

QString ContentFavoriteHeart::failureTag() const
{
    return u"heart.toggle(cloud)"_s;
}

// An empty toggle is replaced by noStreamer, so startWrite can call it unchecked and a tap simply
// reverts. An empty std::function would throw when called.
ContentFavoritePlayerHeart::ContentFavoritePlayerHeart(Services services, Clock &clock,
    StreamerToggle toggle, ContentItem item, QString mediaType, ContentRepository *interceptor,
    std::optional<PlaybackState> playback, QObject *parent)
    : FavoriteHeartControl(services, std::move(item), std::move(mediaType), interceptor, parent)
    , m_clock(clock)
    , m_toggle(toggle ? std::move(toggle) : StreamerToggle(noStreamer))
    , m_playback(std::move(playback))
{
    m_resumes = m_services.events.subscribe<AppResumedEvent>(
        this, [this](const AppResumedEvent &) { load(); });
    // Stands in the body because load reads m_playback, which is set only after the base
    // constructor has run.
    load();
}

void ContentFavoritePlayerHeart::configure(ContentItem item, QString mediaType,
    ContentRepository *interceptor, std::optional<PlaybackState> playback)
{
    // Set before reconfigure, as the load for another item picks its source by this value.
    m_playback = std::move(playback);
    if (reconfigure(std::move(item), std::move(mediaType), interceptor)) {
        load();
        return;
    }
    // For the same item the play state may replace the star only outside the gate. After a tap at
    // 1000 ms, a state at 1300 ms is ignored and one at 1500 ms is shown.
    if (m_playback && isLoaded() && !withinTapGate())
        show(clampFavoriteStar(m_playback->favoriteStar));
}

void ContentFavoritePlayerHeart::load()
{
    if (m_playback)
        show(clampFavoriteStar(m_playback->favoriteStar));
    else
        loadFromCloud();
}

bool ContentFavoritePlayerHeart::withinTapGate() const
{
    return m_lastToggleAt && m_clock.monotonicNow() - *m_lastToggleAt < PlayerTapGate;
}

bool ContentFavoritePlayerHeart::acceptTap()
{
    if (withinTapGate())
        return false;
    // Only accepted taps move the time on, so repeated tapping does not prolong the gate.
    m_lastToggleAt = m_clock.monotonicNow();
    return true;
}

int ContentFavoritePlayerHeart::starAfterTap(int shown) const
{
    // The comparison ignores case, and a video showing 5 goes to 0 just as one showing 1 does.
    if (m_playback && m_playback->playType.toUpper() == "VIDEO"_L1)
        return shown == 0 ? 1 : 0;
    return nextFavoriteStar(shown);
}

QCoro::Task<std::optional<bool>> ContentFavoritePlayerHeart::startWrite(int star, int previous)
{
    if (!m_playback)
        return FavoriteHeartControl::startWrite(star, previous);
    // The streamer is told only to toggle; neither star value is passed on.
    return writeToStreamer(m_toggle);
}

QString ContentFavoritePlayerHeart::failureTag() const
{
    return u"playerHeart.toggle"_s;
}

FavoriteHeartChoice contentFavoriteHeartFor(
    const FavoriteRatings *ratings, const ContentItem &item, bool isPlayer)
{
    if (!ratings)
        return FavoriteHeartChoice::None;
    // Asked before the kind and the member, so those two tests do not hold back the player's
    // heart.
    if (isPlayer)
        return FavoriteHeartChoice::Player;
    if (!ratings->supports(item.kind) || !ratings->available())
        return FavoriteHeartChoice::None;
    return FavoriteHeartChoice::List;
}

} // namespace orvia

#include "moc_content_favorite_heart.cpp"
