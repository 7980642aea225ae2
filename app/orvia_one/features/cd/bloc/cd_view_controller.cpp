/*
 * Joins the disc state of a CdBloc with the player's state and turns both into rows and labels for
 * the views. Two inputs drive it: the bloc's stateChanged signal and setPlayback(). Both lead to
 * rebuild(), which fills the two list models and then emits changed(), so that the label and flag
 * getters are read again. The getters compute from the bloc on each call and fall back to empty
 * values once the bloc is gone. Playing and ejecting are passed on to the bloc, the latter after a
 * dialog.
 */
#include "orvia_one/features/cd/bloc/cd_view_controller.h"

#include "core/detach.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/bloc/cd_view_labels.h"
#include "orvia_one/shared/cd/cd_display_labels.h"
#include "ui_kit/dialog_service.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives blocToPlayRow() a task that answers false, so a refused row looks to the caller like any
// other play request.
QCoro::Task<bool> notPlayed()
{
    co_return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

CdViewController::CdViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(&inputs.bloc)
    , m_showCurrentMark(std::move(inputs.showCurrentMark))
    , m_reloadOnTrackChange(inputs.reloadOnTrackChange)
    , m_dialogs(inputs.dialogs)
{
    m_queueModel.setClock(inputs.clock);
    connect(m_bloc, &CdBloc::stateChanged, this, &CdViewController::rebuild);
    // The signal reports later changes only, so the state the bloc already has is taken over here.
    rebuild();
}

CdViewController::~CdViewController() = default;

QString CdViewController::titleLabel() const
{
    return m_bloc ? resolveCdUnknownLabel(m_bloc->title()) : QString();
}

QString CdViewController::artistLabel() const
{
    return m_bloc ? resolveCdUnknownLabel(m_bloc->artist()) : QString();
}

QString CdViewController::totalDurationText() const
{
    return m_bloc ? formatCdTotalDuration(m_bloc->state().totalDuration()) : QString();
}

bool CdViewController::showSpinner() const
{
    return showSkeleton() || (m_bloc && m_bloc->state().refreshing);
}

bool CdViewController::showSkeleton() const
{
    // A destroyed bloc counts as "no disc", not as loading, otherwise the skeleton would stay for
    // good.
    if (!m_bloc)
        return false;
    const CdState &s = m_bloc->state();
    return s.isInitialLoading() || s.status == CdState::Status::Disconnected;
}

bool CdViewController::noDisc() const
{
    // Loading is not considered here: a disconnected state without tracks makes this and
    // showSkeleton() true together, so a view has to decide which one comes first.
    return !m_bloc || m_bloc->state().status == CdState::Status::Error
        || m_bloc->state().tracks.isEmpty();
}

int CdViewController::currentIndex() const
{
    return m_bloc ? cdQueueCurrentIndex(m_bloc->state()) : -1;
}

int CdViewController::coverSide(int windowWidth) const
{
    return cdCoverSide(windowWidth);
}

qreal CdViewController::rowOffset(
    int index, qreal contentY, qreal rowHeight, qreal contentHeight, qreal viewportHeight)
{
    if (index < 0 || viewportHeight <= 0)
        return contentY;
    // The furthest the list can scroll. With 20 rows of 50 in a viewport of 400 it is 1000 - 400 =
    // 600, so row 4 gives 200, while row 18 would give 900 and is held at 600.
    const qreal extent = std::max(0.0, contentHeight - viewportHeight);
    return std::min(std::max(0.0, index * rowHeight), extent);
}

qreal CdViewController::currentRowOffset(
    qreal contentY, qreal rowHeight, qreal contentHeight, qreal viewportHeight) const
{
    return rowOffset(currentIndex(), contentY, rowHeight, contentHeight, viewportHeight);
}

void CdViewController::setPlayback(const PlaybackState &playback)
{
    // Compared before m_lastPlayback is overwritten. The first playback has nothing to compare
    // with and so never counts as a track change.
    const bool trackChanged = m_lastPlayback
        && (m_lastPlayback->title != playback.title
            || m_lastPlayback->playType != playback.playType);
    m_lastPlayback = playback;
    const bool onCd = playback.isCd();
    // Only these two values affect the row marks, so other playback updates do not rebuild the
    // rows.
    if (onCd != m_onCd || playback.isPlaying != m_playing) {
        m_onCd = onCd;
        m_playing = playback.isPlaying;
        rebuild();
    }
    if (trackChanged && m_reloadOnTrackChange && m_bloc)
        detach(m_bloc->fetch(false), u"cd.queueTab.reload"_s);
}

QCoro::QmlTask CdViewController::blocToPlayRow(int index)
{
    // The index comes from the view and may be older than the bloc's present track list, so it is
    // checked again at the moment of the tap.
    if (!m_bloc || index < 0 || index >= m_bloc->trackCount())
        return notPlayed();
    return m_bloc->blocToPlay(index);
}

void CdViewController::blocToEjectAfterConfirm()
{
    detach(ejectAfterConfirm(), u"cd.eject"_s);
}

QCoro::Task<> CdViewController::ejectAfterConfirm()
{
    if (!m_dialogs)
        co_return;
    // The controller may be destroyed while the dialog is open, and this guard lives in the
    // coroutine, not in the controller.
    QPointer self(this);
    OrviaDialogOptions options{.title = qtTrId("cd_play_cd_out_title"),
        .message = qtTrId("cd_play_cd_out_content"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> asking = m_dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // self has to be tested first, since m_bloc is a member and must not be read from a destroyed
    // controller. An empty answer differs from true and so counts as a no.
    if (!self || answer != true || !m_bloc)
        co_return;
    QCoro::Task<ResultValue<bool>> ejecting = m_bloc->eject();
    // No member is used after this wait, so self needs no second test.
    co_await std::move(ejecting);
}

void CdViewController::rebuild()
{
    // Without a bloc the models keep their last rows and changed() is not sent.
    if (!m_bloc)
        return;
    const CdState &s = m_bloc->state();
    const QString discArtist = s.artist.value_or(QString());
    const QString imageUrl = s.imageUrl.value_or(QString());
    // Asked once per rebuild, so a changed setting shows at the next rebuild, not by itself.
    const bool markCurrent = !m_showCurrentMark || m_showCurrentMark();
    QList<CdTrackRow> tracks;
    QList<QueueRow> queue;
    tracks.reserve(s.tracks.size());
    queue.reserve(s.tracks.size());
    for (int i = 0; i < s.tracks.size(); ++i) {
        const CdTrack &track = s.tracks.at(i);
        const bool current = cdRowIsCurrent(s, i, m_onCd);
        tracks.append(CdTrackRow{.title = cdTrackTitle(track, i),
            .subtitle = cdTrackSubtitle(track, discArtist),
            .durationText = track.runningTimeLabel(),
            .isCurrent = current && markCurrent,
            .isPlaying = current && m_playing});
        // The queue row takes the plain current mark; markCurrent hides it in the track rows only.
        queue.append(QueueRow{
            .item = cdQueueItem(track, i, imageUrl), .queueIndex = i, .isCurrent = current});
    }
    m_trackModel.setRows(std::move(tracks));
    m_queueModel.setRows(std::move(queue));
    // Sent last, so that a handler finds both models already filled from the same state.
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_cd_view_controller.cpp"
