#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "services/records/cloud_page_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class SocialFeedUseCases;

enum class SocialFeedStatus { loading, loaded, error };

struct SocialFeedState
{
    SocialFeedStatus status = SocialFeedStatus::loading;
    // In the cloud's order, the first taken as the newest; further pages appended.
    QList<SocialFeedPost> items = {};
    bool loadingMore = false;
    bool hasReachedMax = false;
    int unreadCount = 0;
    // The chosen app-type ids joined with commas; empty when none is chosen.
    QString mediaTypes = {};

    friend bool operator==(const SocialFeedState &, const SocialFeedState &) = default;
};

using SocialFeedAnswer = Completer<bool>;

struct SocialFeedLoadEvent
{
    QString mediaTypes = {};
    std::optional<SocialFeedAnswer> completer = {};
    bool reset = false;
};
struct SocialFeedLoadMoreEvent
{
    std::optional<SocialFeedAnswer> completer = {};
};
struct SocialFeedToggleLikeEvent
{
    qint64 feedId = 0;
    std::optional<SocialFeedAnswer> completer = {};
};
struct SocialFeedPatchLikeEvent
{
    qint64 feedId = 0;
    bool thumbup = false;
    int thumbupCount = 0;
    friend bool operator==(const SocialFeedPatchLikeEvent &, const SocialFeedPatchLikeEvent &)
        = default;
};
struct SocialFeedMarkReadEvent
{
};
struct SocialFeedFetchNewCountEvent
{
    QString mediaTypes = {};
};

// The members' feed of the home page's social tab: the first page, further pages by cursor
// (the id of the last post held), likes shown at once and put back when the cloud refuses,
// the count of posts new since the newest one seen, and marking that one as seen. Likes
// accepted anywhere (FeedLikeChangedEvent, its own announcements included) patch the shown
// post; a post changed anywhere (FeedPostChangedEvent) reloads the first page quietly.
//
// A load that clears the list (a reset or other media types) or replaces it with a new first
// page starts a new generation: a further page asked for the list before is dropped, never
// appended to the new one. An older first page that arrives after a newer one is dropped as
// well. A like count never shows below 0.
//
// Replies: a load answers true once its page is in (also when the holder closed or the answer
// was overtaken), false when it failed; a further page answers whether it was appended; a like
// answers whether the cloud accepted it.
class SocialFeedBloc : public ORVIA_BLOC(SocialFeedState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder.
        SocialFeedUseCases &feed;
        EventController &events;
    };

    explicit SocialFeedBloc(Inputs inputs, QObject *parent = nullptr);
    ~SocialFeedBloc() override;

    void close() override;

    [[nodiscard]] QCoro::Task<bool> blocToLoad(bool reset, QString mediaTypes);
    [[nodiscard]] QCoro::Task<bool> blocToLoadMore();
    [[nodiscard]] QCoro::Task<bool> blocToToggleLike(qint64 postId);

private:
    Q_DISABLE_COPY_MOVE(SocialFeedBloc)

    QCoro::Task<> onLoad(SocialFeedLoadEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(SocialFeedLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onToggleLike(SocialFeedToggleLikeEvent event, Emitter emitter);
    void onPatchLike(SocialFeedPatchLikeEvent event, Emitter emitter);
    QCoro::Task<> onMarkRead(SocialFeedMarkReadEvent event, Emitter emitter);
    QCoro::Task<> onFetchNewCount(SocialFeedFetchNewCountEvent event, Emitter emitter);
    // Reads the new-post count for `mediaTypes` and shows it, unless the holder closed.
    QCoro::Task<> readNewCount(QString mediaTypes, Emitter emitter);

    Inputs m_inputs;
    // Raised by every list that replaces the one further pages were asked for.
    int m_generation = 0;
    // The first pages asked for, and the newest of them that was shown.
    int m_loadsAsked = 0;
    int m_loadShown = 0;
    EventSubscription m_likes;
    EventSubscription m_posts;
};

} // namespace orvia
