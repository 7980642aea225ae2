/*
 * Keeps the now-playing and playable marks of track rows current. One shared object passes on
 * player changes and dropped verdicts as signals, and each row responds by recomputing its
 * selection or by scheduling a new question to the streamer. A generation number ties every
 * question to the row's state at that time: scheduleCheck raises it, and a result carrying an
 * older number is dropped. An accepted answer is kept in the row and stored in the shared cache,
 * which is consulted before the streamer is asked.
 */
#include "orvia_one/shared/content/cards/content_row_marks.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ContentRowMarks::ContentRowMarks(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    if (m_inputs.player) {
        connect(m_inputs.player, &AbstractPlayerBloc::playbackChanged, this,
            &ContentRowMarks::playbackChanged);
    }
    // The handlers below only clear the cache; rows hear of it through this connection, so a clear
    // made elsewhere reaches them too.
    connect(
        &m_inputs.cache, &MediaPlayabilityCache::cleared, this, &ContentRowMarks::verdictsCleared);
    if (m_inputs.events) {
        // A re-read of the same connection keeps the verdicts; any other change of streamer
        // drops them.
        m_deviceChanges = m_inputs.events->subscribe<DeviceChangedEvent>(
            this, [this](const DeviceChangedEvent &event) {
                if (event.sameDevice && !event.switched)
                    return;
                m_inputs.cache.clear();
            });
    }
    if (m_inputs.identity) {
        connect(m_inputs.identity, &OrviaAuthIdentity::identityChanged, this,
            [this] { m_inputs.cache.clear(); });
    }
}

ContentRowMarks::~ContentRowMarks() = default;

NowPlayingSelection ContentRowMarks::selectionFor(const ContentItem &item) const
{
    if (!m_inputs.player)
        return {};
    const bool show = !m_inputs.currentPlayTrackShow || m_inputs.currentPlayTrackShow();
    return currentPlayingSelection(item, m_inputs.player->state(), show);
}

QString ContentRowMarks::deviceId() const
{
    return m_inputs.deviceId ? m_inputs.deviceId() : QString();
}

std::optional<bool> ContentRowMarks::verdict(const ContentItem &item) const
{
    // The device id is read on each call, so the lookup uses the streamer connected now, not the
    // one at construction.
    return m_inputs.cache.verdict(item, deviceId());
}

void ContentRowMarks::remember(const ContentItem &item, bool playable)
{
    m_inputs.cache.remember(item, deviceId(), playable);
}

PlayabilityVerdict ContentRowMarks::verdicts() const
{
    // The function may outlive this object. It then gives no verdict, which the queue filter
    // treats as playable.
    return [self = QPointer<const ContentRowMarks>(this)](
               const ContentItem &item) { return self ? self->verdict(item) : std::nullopt; };
}

ContentRowMarks::PlayableCheck ContentRowMarks::checkFor(const ContentItem &item) const
{
    return isVideoTrack(item) ? m_inputs.videoPlayable : m_inputs.musicPlayable;
}

// ---- One row ----

ContentTrackRowState::ContentTrackRowState(QObject *parent) : QObject(parent)
{ }

ContentTrackRowState::~ContentTrackRowState() = default;

void ContentTrackRowState::setMarks(ContentRowMarks *marks)
{
    if (m_marks == marks)
        return;
    // The old connections go first, or the row would keep reacting to the previous marks object as
    // well.
    disconnect(m_playback);
    disconnect(m_cleared);
    m_marks = marks;
    if (marks) {
        m_playback = connect(
            marks, &ContentRowMarks::playbackChanged, this, &ContentTrackRowState::updateSelection);
        m_cleared = connect(marks, &ContentRowMarks::verdictsCleared, this, [this] {
            // Dropped before scheduleCheck, which may set a known verdict at once that a later
            // reset would wipe.
            setAnswer(std::nullopt);
            scheduleCheck();
            // Sent even if the playable value stays the same, because isNetworkRemote shares this
            // signal and depends on the device id.
            Q_EMIT playableChanged();
        });
    }
    Q_EMIT marksChanged();
    // Without a face there is no item to judge; setFace does this work when one arrives.
    if (m_hasFace) {
        scheduleCheck();
        updateSelection();
        Q_EMIT playableChanged();
    }
}

void ContentTrackRowState::setFace(const ContentItemFace &face)
{
    if (m_hasFace && face == m_face)
        return;
    // Must be computed before m_face is overwritten. When the cache key is equal, say after a
    // changed title, the answer and any running question are kept.
    const bool sameFile
        = m_hasFace && playabilityCacheKey(m_face.item) == playabilityCacheKey(face.item);
    m_face = face;
    m_hasFace = true;
    Q_EMIT faceChanged();
    if (!sameFile) {
        setAnswer(std::nullopt);
        scheduleCheck();
    } else if (m_marks) {
        // The cache may have gained a verdict since this row last looked. When it has none, the
        // row's own answer stays.
        if (const std::optional<bool> known = m_marks->verdict(m_face.item))
            setAnswer(known);
    }
    updateSelection();
    Q_EMIT playableChanged();
}

void ContentTrackRowState::setDeleteMode(bool deleteMode)
{
    if (m_deleteMode == deleteMode)
        return;
    m_deleteMode = deleteMode;
    // In delete mode the gate is open, so scheduleCheck asked nothing; a row still without an
    // answer has to ask now.
    if (!deleteMode && !m_answer)
        scheduleCheck();
    Q_EMIT playableChanged();
}

ContentTrackRowState::Gate ContentTrackRowState::gate() const
{
    const ContentItem &item = m_face.item;
    if (m_deleteMode)
        return Gate::Open;
    // Tested before the record's own mark, so a track its service refuses stays closed even with
    // "_isPlayable" true.
    if (contentItemIsStreamingUnavailable(item))
        return Gate::Closed;
    if (!isMusicTrack(item) && !isVideoTrack(item))
        return Gate::Open;
    const Json *mark = member(item.raw, "_isPlayable");
    // Only a boolean counts; a text such as "false" is passed over and the streamer is asked.
    if (mark && mark->is_boolean())
        return mark->get<bool>() ? Gate::Open : Gate::Closed;
    return Gate::Ask;
}

bool ContentTrackRowState::isPlayable() const
{
    switch (gate()) {
    case Gate::Open:
        return true;
    case Gate::Closed:
        return false;
    case Gate::Ask:
        break;
    }
    if (m_answer)
        return *m_answer;
    const std::optional<bool> known = m_marks ? m_marks->verdict(m_face.item) : std::nullopt;
    return known.value_or(true);
}

bool ContentTrackRowState::isNetworkRemote() const
{
    const ContentItem &item = m_face.item;
    if (!m_marks || (!isMusicTrack(item) && !isVideoTrack(item)))
        return false;
    return contentItemIsNetworkRemote(item, m_marks->deviceId());
}

void ContentTrackRowState::tap()
{
    if (m_deleteMode)
        return;
    if (isPlayable()) {
        Q_EMIT tapAccepted();
        return;
    }
    if (ToastBloc *toasts = m_marks ? m_marks->toasts() : nullptr)
        toasts->show(trackNotPlayableMessage(m_face.item));
}

void ContentTrackRowState::updateSelection()
{
    const NowPlayingSelection next
        = m_marks && m_hasFace ? m_marks->selectionFor(m_face.item) : NowPlayingSelection{};
    if (next == m_selection)
        return;
    m_selection = next;
    Q_EMIT selectionChanged();
}

void ContentTrackRowState::scheduleCheck()
{
    // These three steps come before the early returns, so an old question is dropped even when no
    // new one follows. Cancelling stops a waiting timer, but a question already sent can only be
    // disowned by the raised generation.
    m_pending.cancel();
    m_asking = false;
    ++m_generation;
    if (!m_marks || !m_hasFace || gate() != Gate::Ask)
        return;
    if (const std::optional<bool> known = m_marks->verdict(m_face.item)) {
        setAnswer(known);
        return;
    }
    const quint64 generation = m_generation;
    m_pending = m_marks->clock().singleShot(ContentRowMarks::CheckDelay, this, [this, generation] {
        if (generation == m_generation)
            check();
    });
}

void ContentTrackRowState::check()
{
    const ContentRowMarks::PlayableCheck ask = m_marks ? m_marks->checkFor(m_face.item) : nullptr;
    if (!ask)
        return;
    m_asking = true;
    QCoro::Task<bool> asking = ask(m_face.item);
    detach(finishCheck(QPointer(this), m_generation, std::move(asking)), u"playability.check"_s);
}

// Static, with a guarded pointer to the row, because the row may be destroyed while the coroutine
// is suspended; it must be tested again after the wait.
QCoro::Task<> ContentTrackRowState::finishCheck(
    QPointer<ContentTrackRowState> row, quint64 generation, QCoro::Task<bool> asking)
{
    std::optional<bool> playable;
    try {
        // On an exception playable stays empty, so nothing is cached and the row keeps the state
        // it had.
        playable = co_await std::move(asking);
    } catch (const std::exception &error) {
        Logging::w(
            u"[playability] the streamer's answer failed"_s, QString::fromUtf8(error.what()));
    }
    // Leaves before touching m_asking, since that flag may by now belong to a newer question.
    if (!row || generation != row->m_generation)
        co_return;
    row->m_asking = false;
    if (playable)
        row->answer(generation, *playable);
}

void ContentTrackRowState::answer(quint64 generation, bool playable)
{
    if (generation != m_generation || !m_marks)
        return;
    setAnswer(playable);
    m_marks->remember(m_face.item, playable);
}

void ContentTrackRowState::setAnswer(std::optional<bool> answer)
{
    if (m_answer == answer)
        return;
    // Compares the visible result, not the stored answer. With the gate at Ask and nothing cached,
    // going from none to true signals nothing, as unknown already counts as playable, while none
    // to false does.
    const bool before = isPlayable();
    m_answer = answer;
    if (isPlayable() != before)
        Q_EMIT playableChanged();
}

} // namespace orvia

#include "moc_content_row_marks.cpp"
