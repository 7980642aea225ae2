#pragma once

#include "models/playback_state.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/bloc/cd_track_list_model.h"
#include "orvia_one/shared/queue/queue_list_model.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class DialogService;

// What the CD screen and the CD queue tab show of a CdBloc's disc together with what the
// player plays: the labels, the track rows with their current and playing marks, and which
// spinner or empty view stands in for the list. The player's state comes in through
// setPlayback(); the views only draw and call the holder's blocTo… helpers.
class CdViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the CD view it serves")

    Q_PROPERTY(orvia::CdBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::CdTrackListModel *trackModel READ trackModel CONSTANT)
    Q_PROPERTY(orvia::QueueListModel *queueModel READ queueModel CONSTANT)
    Q_PROPERTY(QString titleLabel READ titleLabel NOTIFY changed)
    Q_PROPERTY(QString artistLabel READ artistLabel NOTIFY changed)
    Q_PROPERTY(QString totalDurationText READ totalDurationText NOTIFY changed)
    Q_PROPERTY(bool showSpinner READ showSpinner NOTIFY changed)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY changed)
    Q_PROPERTY(bool noDisc READ noDisc NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool playingNow READ playingNow NOTIFY changed)

public:
    struct Inputs
    {
        // Must outlive the controller (the factory makes it the holder's parent).
        CdBloc &bloc;
        // Whether the CD screen marks the current row ("settings.currentPlayTrackShow"); empty:
        // always (the queue tab).
        std::function<bool()> showCurrentMark = {};
        // The queue tab reads the disc again when the player's title or play type changes, so
        // a new track on the disc moves the marks.
        bool reloadOnTrackChange = false;
        // What the queue rows' times are read against; null: the rows show no face.
        const Clock *clock = nullptr;
        // Asks before an eject; null: the eject button does nothing.
        DialogService *dialogs = nullptr;
    };

    explicit CdViewController(Inputs inputs, QObject *parent = nullptr);
    ~CdViewController() override;

    [[nodiscard]] CdBloc *bloc() const { return m_bloc; }
    [[nodiscard]] CdTrackListModel *trackModel() { return &m_trackModel; }
    [[nodiscard]] QueueListModel *queueModel() { return &m_queueModel; }
    [[nodiscard]] QString titleLabel() const;
    [[nodiscard]] QString artistLabel() const;
    [[nodiscard]] QString totalDurationText() const;
    // The CD screen's overlay spinner: nothing read yet, no streamer, or a refresh running.
    [[nodiscard]] bool showSpinner() const;
    // The queue tab's list skeleton: nothing read yet, or no streamer.
    [[nodiscard]] bool showSkeleton() const;
    // No disc to list: a failed read or no tracks.
    [[nodiscard]] bool noDisc() const;
    // The row the queue tab jumps to; -1 none.
    [[nodiscard]] int currentIndex() const;
    // The player plays the disc and is not paused.
    [[nodiscard]] bool playingNow() const { return m_onCd && m_playing; }

    void setPlayback(const PlaybackState &playback);

    Q_INVOKABLE [[nodiscard]] int coverSide(int windowWidth) const;
    // The queue tab's jump to the current row: the list offset that puts row `index` (rows
    // `rowHeight` tall) at the top of a list `viewportHeight` tall, within its scroll range
    // (none when `contentHeight` fits). For no row (`index` < 0) or a list not yet laid out
    // (`viewportHeight` ≤ 0), `contentY`, where the list already is.
    [[nodiscard]] static qreal rowOffset(
        int index, qreal contentY, qreal rowHeight, qreal contentHeight, qreal viewportHeight);
    // rowOffset() of currentIndex().
    Q_INVOKABLE [[nodiscard]] qreal currentRowOffset(
        qreal contentY, qreal rowHeight, qreal contentHeight, qreal viewportHeight) const;
    // The queue tab's tap: plays row `index` when it is still on the disc, else sends nothing
    // and answers false.
    Q_INVOKABLE QCoro::QmlTask blocToPlayRow(int index);
    // The eject button: asks first, and ejects only on confirm while the view still lives.
    Q_INVOKABLE void blocToEjectAfterConfirm();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(CdViewController)

    void rebuild();
    QCoro::Task<> ejectAfterConfirm();

    QPointer<CdBloc> m_bloc;
    std::function<bool()> m_showCurrentMark;
    bool m_reloadOnTrackChange = false;
    QPointer<DialogService> m_dialogs;
    bool m_onCd = false;
    bool m_playing = false;
    std::optional<PlaybackState> m_lastPlayback;
    CdTrackListModel m_trackModel;
    QueueListModel m_queueModel;
};

} // namespace orvia
