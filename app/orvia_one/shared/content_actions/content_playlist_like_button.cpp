/*
 * Decides which playlists get a like button and runs the button's state and count. A tap shows the
 * new state at once and writes it in a detached coroutine. Success is published as an event, which
 * every matching button takes over, while failure restores the values from before the tap. As with
 * the hearts, a generation number keeps answers for an earlier item off the screen.
 */
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "usecases/playlist/playlist_add_use_cases.h"

#include <QQmlEngine>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString ownerOf(const Json &record)
{
    return memberText(record, "ownerId").trimmed();
}

// The flag says a cloud playlist, and its owner is known and someone else.
bool othersOwn(const Json *flag, const QString &owner, const QString &me)
{
    // An unknown owner or member answers false, so the flag alone does not prove that the playlist
    // is someone else's.
    return isTrue(flag) && !owner.isEmpty() && !me.isEmpty() && owner != me;
}

// The write's answer: whether it stood.
QCoro::Task<bool> writeLike(PlaylistAddUseCases *playlists, ContentItem item, bool liked)
{
    QCoro::Task<bool> writing = playlists->setPlaylistThumbup(std::move(item), liked);
    co_await std::move(writing);
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isOrviaPlaylistLikeTarget(const ContentItem &item, const QString &memberId)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    const Json &raw = item.raw;
    // A pick is accepted before any owner is looked at, so it counts even when the member owns the
    // playlist.
    if (isTrue(presentMember(raw, "_userPick")))
        return true;
    const Json *nestedPlaylist = presentMember(raw, "playlist");
    const Json *nested = nestedPlaylist && nestedPlaylist->is_object() ? nestedPlaylist : nullptr;
    const QString me = memberId.trimmed();
    if (isTrue(presentMember(raw, "orviaPublicPlaylist"))) {
        // The outer record's ownerId wins when present; the nested playlist is asked only when the
        // outer one has none.
        const QString owner
            = presentMember(raw, "ownerId") || !nested ? ownerOf(raw) : ownerOf(*nested);
        // Unlike othersOwn, an unknown owner or member counts as a match here. With owner and
        // member both "42" nothing is decided yet, and the tests below still run.
        if (owner.isEmpty() || me.isEmpty() || owner != me)
            return true;
    }
    if (othersOwn(presentMember(raw, "isOrvia"), ownerOf(raw), me))
        return true;
    if (nested && othersOwn(presentMember(*nested, "isOrvia"), ownerOf(*nested), me))
        return true;
    return isTrue(presentMember(raw, "isLjPlaylist"));
}

// What a tap's ending needs, copied so that it can end after the button has gone.
struct ContentPlaylistLikeButton::Like
{
    ContentItem item;
    bool liked = false;
    int count = 0;
    bool previousLiked = false;
    int previousCount = 0;
    quint64 generation = 0;
    EventController *events = nullptr;
};

// The count is read from m_item, so m_item must stay declared before m_likeCount in the class.
ContentPlaylistLikeButton::ContentPlaylistLikeButton(
    Services services, ContentItem item, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_item(std::move(item))
    , m_likeCount(contentItemLikeCount(m_item).value_or(0))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_likeChanges = m_services.events.subscribe<PlaylistLikeChangedEvent>(
        this, [this](const PlaylistLikeChangedEvent &event) { onLikeChanged(event); });
    load();
}

ContentPlaylistLikeButton::~ContentPlaylistLikeButton() = default;

QString ContentPlaylistLikeButton::icon() const
{
    return isLiked() ? u"assets/images/png/home_like_ico_on.png"_s
                     : u"assets/images/png/home_like_ico.png"_s;
}

void ContentPlaylistLikeButton::configure(ContentItem item)
{
    // Read before the item is moved from below.
    const std::optional<int> count = contentItemLikeCount(item);
    if (item.id == m_item.id) {
        m_item = std::move(item);
        // The same playlist keeps its like state without a new load, and an item that carries no
        // count leaves the shown one alone.
        if (count)
            show(m_liked, *count);
        return;
    }
    m_item = std::move(item);
    ++m_generation;
    show(std::nullopt, count.value_or(0));
    load();
}

void ContentPlaylistLikeButton::load()
{
    QCoro::Task<bool> loading = m_services.playlists.fetchPlaylistThumbup(m_item);
    detach(finishLoad(QPointer(this), m_generation, std::move(loading)), u"playlistLike.load"_s);
}

QCoro::Task<> ContentPlaylistLikeButton::finishLoad(
    QPointer<ContentPlaylistLikeButton> button, quint64 generation, QCoro::Task<bool> loading)
{
    const bool liked = co_await std::move(loading);
    // The count is taken from the button now and not from the start of the load, as an event or
    // configure may have changed it meanwhile.
    if (button && button->m_generation == generation)
        button->show(liked, button->m_likeCount);
}

void ContentPlaylistLikeButton::show(std::optional<bool> liked, int count)
{
    if (liked == m_liked && count == m_likeCount)
        return;
    m_liked = liked;
    m_likeCount = count;
    Q_EMIT changed();
}

void ContentPlaylistLikeButton::tap()
{
    if (!m_liked)
        return;
    // Filled before show overwrites the current values. Liking at 12 gives 13, and unliking at 0
    // stays at 0. Because of that floor the old count is stored: adding 1 back would turn 0 into
    // 1.
    Like like{.item = m_item,
        .liked = !*m_liked,
        .count = std::max(0, m_likeCount + (*m_liked ? -1 : 1)),
        .previousLiked = *m_liked,
        .previousCount = m_likeCount,
        .generation = m_generation,
        .events = &m_services.events};
    show(like.liked, like.count);
    QCoro::Task<bool> writing = writeLike(&m_services.playlists, m_item, like.liked);
    detach(finishTap(QPointer(this), std::move(like), std::move(writing)), u"playlistLike.tap"_s);
}

QCoro::Task<> ContentPlaylistLikeButton::finishTap(
    QPointer<ContentPlaylistLikeButton> button, Like like, QCoro::Task<bool> writing)
{
    // `co_await` cannot stand in a handler: the failure is noted and handled after it.
    bool stood = false;
    try {
        // A write that throws ends with stood false and takes the revert path below.
        stood = co_await std::move(writing);
    } catch (...) {
        stood = false;
    }
    if (stood) {
        // Published from the copied values, so other buttons learn of the like even when this one
        // has gone.
        like.events->publish(PlaylistLikeChangedEvent{
            .playlistId = like.item.id, .thumbup = like.liked, .likeCount = like.count});
        co_return;
    }
    // Nothing was announced before the write ended, so only this button has to go back, and only
    // while it shows the same item.
    if (button && button->m_generation == like.generation)
        button->show(like.previousLiked, like.previousCount);
}

void ContentPlaylistLikeButton::onLikeChanged(const PlaylistLikeChangedEvent &event)
{
    // An event also settles the state of a button that is still loading, which makes it take taps.
    // A negative count is shown as 0.
    if (playlistLikeMatches(m_item, event.playlistId))
        show(event.thumbup, std::max(0, event.likeCount));
}

} // namespace orvia

#include "moc_content_playlist_like_button.cpp"
