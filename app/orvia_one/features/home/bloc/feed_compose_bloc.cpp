/*
 * Holds the pictures, share scope and busy flag of a post being composed, and sends the post. The
 * blocTo methods only queue events; the handlers registered in the constructor do the work and
 * emit changed copies of the state. Picking and submitting also carry a completer, which the
 * handler completes on its return paths so that the waiting page gets its answer. Handlers that
 * wait check afterwards that the holder still exists before they touch the state.
 */
#include "orvia_one/features/home/bloc/feed_compose_bloc.h"

#include "core/logging.h"
#include "orvia_one/app_state/util/legacy_gallery_pick.h"
#include "orvia_one/app_state/util/picture_file.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// An entry that is absent keeps the old value, while one that is present replaces it even when
// empty: a present empty list clears the pictures. hasTracks has no entry in Patch, so it passes
// through unchanged.
FeedComposeState FeedComposeState::copyWith(const Patch &p) const
{
    FeedComposeState next = *this;
    if (p.images)
        next.images = *p.images;
    if (p.share)
        next.share = *p.share;
    if (p.busy)
        next.busy = *p.busy;
    return next;
}

// The base class is built before m_in, so initialState reads `inputs` before they are moved from.
FeedComposeBloc::FeedComposeBloc(Inputs inputs, QObject *parent)
    : Bloc(initialState(inputs), parent), m_in(std::move(inputs))
{
    on(&FeedComposeBloc::onPickGallery);
    on(&FeedComposeBloc::onAddUrl);
    on(&FeedComposeBloc::onRemove);
    on(&FeedComposeBloc::onSetShare);
    on(&FeedComposeBloc::onSubmit);
}

FeedComposeBloc::~FeedComposeBloc() = default;

// Case is ignored but spaces are not trimmed: nothing or "public" gives "ALL", "private" gives
// "FRIEND", and so does " ALL" with its leading space.
QString FeedComposeBloc::normalisedShare(const std::optional<QString> &share)
{
    const QString upper = share.value_or(QString()).toUpper();
    if (upper.isEmpty() || upper == "ALL"_L1 || upper == "PUBLIC"_L1)
        return u"ALL"_s;
    // "FRIEND", and any narrower scope the page cannot show ("PRIVATE", …): widening one to
    // the public would publish what its author kept close.
    return u"FRIEND"_s;
}

FeedComposeState FeedComposeBloc::initialState(const Inputs &inputs)
{
    FeedComposeState state;
    if (inputs.post) {
        for (const SocialFeedImage &image : inputs.post->images) {
            // Pictures without an address are left out, so positions here can differ from those in
            // the post: addresses "a", "", "b" become entries 0 and 1.
            if (!image.url.isEmpty())
                state.images.append({.url = image.url, .source = FeedImageSource::url});
        }
        state.share = normalisedShare(inputs.post->shareType);
        // An edit doesn't depend on playable entries, so inputs.hasTracks is not read for it.
        state.hasTracks = true;
    } else {
        const QString cover = inputs.item ? inputs.item->imageUrl.value_or(QString()) : QString();
        if (!cover.isEmpty())
            state.images.append({.url = cover, .source = FeedImageSource::url});
        state.share = normalisedShare(std::nullopt);
        state.hasTracks = inputs.hasTracks;
    }
    return state;
}

QCoro::Task<FeedGalleryPick> FeedComposeBloc::blocToPickGalleryImage(int remaining)
{
    // The event carries a copy of the completer, and the future returned here is answered through
    // that copy.
    Completer<FeedGalleryPick> reply;
    add(FeedComposePickGalleryImageEvent{.remaining = remaining, .completer = reply});
    return reply.future();
}

void FeedComposeBloc::blocToAddUrlImage(const QString &url)
{
    add(FeedComposeAddUrlImageEvent{.url = url});
}

void FeedComposeBloc::blocToRemoveImage(int index)
{
    add(FeedComposeRemoveImageEvent{.index = index});
}

void FeedComposeBloc::blocToSetShare(const QString &share)
{
    add(FeedComposeSetShareEvent{.share = share});
}

QCoro::Task<FeedUploadOutcome> FeedComposeBloc::blocToSubmit(
    QString contents, QStringList tags, QString title)
{
    Completer<FeedUploadOutcome> reply;
    add(FeedComposeSubmitEvent{.title = std::move(title),
        .contents = std::move(contents),
        .tags = std::move(tags),
        .completer = reply});
    return reply.future();
}

QCoro::Task<> FeedComposeBloc::onPickGallery(
    FeedComposePickGalleryImageEvent event, Emitter emitter)
{
    // `remaining` is the caller's count of free places; it is checked here, before the dialog
    // opens, and not again after the waits.
    if (event.remaining <= 0 || !m_in.pickGallery) {
        safeComplete(event.completer, FeedGalleryPick::cancelled);
        co_return;
    }
    QPointer self(this);
    QCoro::Task<std::optional<QString>> picking = m_in.pickGallery();
    const std::optional<QString> path = co_await std::move(picking);
    // `self` is tested first, since the holder may be gone after the wait. A dismissed dialog and
    // an empty path end the same way, as cancelled.
    if (!self || emitter.isDone() || !path || path->isEmpty()) {
        safeComplete(event.completer, FeedGalleryPick::cancelled);
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> reading = readPictureFileOffThread(*path);
    const std::optional<QByteArray> bytes = co_await std::move(reading);
    // The read is a second wait, so the holder has to be checked again before state() is used.
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, FeedGalleryPick::cancelled);
        co_return;
    }
    if (!bytes) {
        safeComplete(event.completer, FeedGalleryPick::unreadable);
        co_return;
    }
    // Appended to the pictures as they are now: those added while the dialog was open stay
    // ahead, in their order.
    QList<ComposeImageEntry> images = state().images;
    images.append({.bytes = *bytes, .source = FeedImageSource::gallery});
    emitter(state().copyWith({.images = std::move(images)}));
    safeComplete(event.completer, FeedGalleryPick::added);
}

void FeedComposeBloc::onAddUrl(FeedComposeAddUrlImageEvent event, Emitter emitter)
{
    const QString url = event.url.trimmed();
    if (url.isEmpty())
        return;
    QList<ComposeImageEntry> images = state().images;
    // Duplicates are kept: the same address added twice makes two pictures.
    images.append({.url = url, .source = FeedImageSource::url});
    emitter(state().copyWith({.images = std::move(images)}));
}

void FeedComposeBloc::onRemove(FeedComposeRemoveImageEvent event, Emitter emitter)
{
    // With three pictures, 0 to 2 are valid; -1 (the event's default) and 3 change nothing.
    if (event.index < 0 || event.index >= state().images.size())
        return;
    QList<ComposeImageEntry> images = state().images;
    images.removeAt(event.index);
    emitter(state().copyWith({.images = std::move(images)}));
}

void FeedComposeBloc::onSetShare(FeedComposeSetShareEvent event, Emitter emitter)
{
    // Stored as given, without normalisedShare, so the caller has to pass "ALL" or "FRIEND".
    emitter(state().copyWith({.share = event.share}));
}

QCoro::Task<> FeedComposeBloc::onSubmit(FeedComposeSubmitEvent event, Emitter emitter)
{
    const QString title = event.title.trimmed();
    const QString contents = event.contents.trimmed();
    const FeedComposeState &now = state();
    // Title and text are judged after trimming, so "  " counts as blank. The track condition
    // applies to new posts only.
    if (title.isEmpty() || contents.isEmpty() || now.images.isEmpty() || now.busy
        || (!isEdit() && !now.hasTracks)) {
        safeComplete(event.completer, FeedUploadOutcome::failed);
        co_return;
    }
    // Before the first wait, so a second submit meanwhile is refused.
    emitter(now.copyWith({.busy = true}));
    QPointer self(this);
    // The task starts at once and send copies the pictures and share before its first wait, so
    // edits made meanwhile don't alter what is sent.
    QCoro::Task<FeedUploadOutcome> sending = send(contents, event.tags, title);
    // Stays `failed` when the sending throws, so the submitter still gets an answer.
    FeedUploadOutcome outcome = FeedUploadOutcome::failed;
    try {
        outcome = co_await std::move(sending);
    } catch (const std::exception &error) {
        Logging::caught(u"feedCompose.submit"_s, error);
    }
    // Built from the state as it is now, which keeps changes made during the sending. Busy is
    // cleared before the completer is answered, so a page that resumes can submit again; if the
    // holder is gone, only the answer is given.
    if (self && !emitter.isDone())
        emitter(state().copyWith({.busy = false}));
    safeComplete(event.completer, outcome);
}

QCoro::Task<FeedUploadOutcome> FeedComposeBloc::send(
    QString contents, QStringList tags, QString title)
{
    QList<FeedImageDraft> images;
    for (const ComposeImageEntry &entry : state().images)
        images.append(entry.draft());
    const QString share = state().share;
    // A given post decides for the update, and item and mediaType are then not looked at.
    if (m_in.post) {
        QCoro::Task<FeedUploadOutcome> updating
            = m_in.interceptor.updateFeedPost(std::move(contents), std::move(images), *m_in.post,
                share, std::move(tags), std::move(title));
        co_return co_await std::move(updating);
    }
    // A new post without an item or with an empty source tag fails here, before the use case is
    // called.
    if (!m_in.item || m_in.mediaType.isEmpty())
        co_return FeedUploadOutcome::failed;
    QCoro::Task<FeedUploadOutcome> posting = m_in.interceptor.postToFeed(std::move(contents),
        *m_in.item, share, m_in.mediaType, std::move(tags), std::move(title), std::move(images));
    co_return co_await std::move(posting);
}

} // namespace orvia

#include "moc_feed_compose_bloc.cpp"
