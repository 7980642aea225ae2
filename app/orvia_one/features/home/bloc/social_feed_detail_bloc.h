#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "services/records/cloud_page_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class EventController;
class SocialFeedUseCases;

struct SocialFeedDetailState
{
    // As last read from the cloud, or as a like changed it.
    SocialFeedPost post = {};
    // The top-level replies in the cloud's order, each with its answers.
    QList<SocialFeedReply> replies = {};
    bool isLoading = false;
    // From the start of an add or edit until the thread was read again or the request failed.
    bool isSubmitting = false;

    friend bool operator==(const SocialFeedDetailState &, const SocialFeedDetailState &) = default;
};

using SocialFeedDetailAnswer = Completer<bool>;

struct SocialFeedDetailLoadEvent
{
};
struct SocialFeedDetailToggleLikeEvent
{
};
struct SocialFeedDetailAddReplyEvent
{
    QString contents = {};
    // The reply answered; none for a reply to the post.
    std::optional<qint64> parentReplyId = {};
    std::optional<SocialFeedDetailAnswer> completer = {};
};
struct SocialFeedDetailEditReplyEvent
{
    qint64 replyId = 0;
    QString contents = {};
    std::optional<SocialFeedDetailAnswer> completer = {};
};
struct SocialFeedDetailDeleteReplyEvent
{
    qint64 replyId = 0;
    std::optional<SocialFeedDetailAnswer> completer = {};
};

// One post of the members' feed while its page is open, with its reply thread: loads both,
// adds, edits and deletes replies, and likes the post. A reply change reads the thread back
// from the cloud (nothing is patched locally) and then announces FeedPostChangedEvent; an
// accepted like announces FeedLikeChangedEvent, a refused one puts the post back as it was.
//
// A read that gives nothing keeps what is shown of that part and raises readFailed(). Reads that
// overlap keep only the newest one's answer, so a thread read before a second quick reply never
// replaces the thread read after it. A request that fails with an error (the unauthorised one
// included) counts as refused: the flags go back and the answer is false, so the send button never
// stays off.
//
// Each reply request answers whether the cloud accepted it, also once the holder closed; a
// closed holder emits and announces nothing.
class SocialFeedDetailBloc : public ORVIA_BLOC(SocialFeedDetailState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder.
        SocialFeedUseCases &feed;
        EventController &events;
    };

    SocialFeedDetailBloc(Inputs inputs, SocialFeedPost post, QObject *parent = nullptr);
    ~SocialFeedDetailBloc() override;

    [[nodiscard]] QCoro::Task<bool> blocToAddReply(
        QString contents, std::optional<qint64> parentReplyId);
    [[nodiscard]] QCoro::Task<bool> blocToEditReply(qint64 replyId, QString contents);
    [[nodiscard]] QCoro::Task<bool> blocToDeleteReply(qint64 replyId);
    void blocToToggleLike();

Q_SIGNALS:
    // The newest read of the post or of its thread gave nothing (what is shown stays); the
    // page tells the user.
    void readFailed();

private:
    Q_DISABLE_COPY_MOVE(SocialFeedDetailBloc)

    QCoro::Task<> onLoad(SocialFeedDetailLoadEvent event, Emitter emitter);
    QCoro::Task<> onToggleLike(SocialFeedDetailToggleLikeEvent event, Emitter emitter);
    QCoro::Task<> onAddReply(SocialFeedDetailAddReplyEvent event, Emitter emitter);
    QCoro::Task<> onEditReply(SocialFeedDetailEditReplyEvent event, Emitter emitter);
    QCoro::Task<> onDeleteReply(SocialFeedDetailDeleteReplyEvent event, Emitter emitter);
    // Reads the post and its thread together and shows what came, unless a newer read was
    // started meanwhile; `afterChange` ends the submit as well.
    QCoro::Task<> reload(Emitter emitter, bool afterChange);
    // The add or edit `request` under the submit flag, then the reload and the announcement.
    QCoro::Task<> submit(QCoro::Task<bool> request, std::optional<SocialFeedDetailAnswer> completer,
        Emitter emitter);

    Inputs m_inputs;
    // Raised by every read; a read whose number is no longer the newest shows nothing.
    int m_reads = 0;
};

} // namespace orvia
