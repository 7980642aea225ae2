#pragma once

#include "core/clock.h"
#include "orvia_one/features/music/bloc/letter_gap_scroll.h"
#include "orvia_one/shared/content_list/content_all_state.h"

#include <QCoroTask>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class BusyController;
class ContentAllBloc;
class GridColumns;

// The scrolling side of the letter grid (QML: MusicAlbumLetterGrid) over one content list: a
// letter chosen on the index bar jumps to the letter's first album; stretches of the list that
// come into view are loaded, and so are the pages before the loaded window when the user nears
// its top; rows that arrive above the viewport leave the albums on screen where they were.
//
// The grid shows the list's model, whose rows for the streamer library are the source's
// absolute indexes (placeholders where nothing is loaded yet), so its indexes are rows; the
// content list speaks of list positions, and every request to it is translated.
//
// Offsets are those of letter_gap_scroll.h: from the top of the grid's content. Everything
// that waits for a frame waits one FrameInterval on the clock, and does nothing once the grid
// or its list went away.
class MusicAlbumLetterGridState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::ContentAllBloc *bloc READ bloc WRITE setBloc NOTIFY inputsChanged)
    // The grid's Flickable (its GridView); owned by the caller.
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY inputsChanged)
    // The busy indicator a seek runs under (a BusyController); none: no indicator.
    Q_PROPERTY(QObject *busy READ busy WRITE setBusy NOTIFY inputsChanged)
    // The column rule's inputs: the rule and the window's logical width.
    Q_PROPERTY(
        orvia::GridColumns *gridColumns READ gridColumns WRITE setGridColumns NOTIFY inputsChanged)
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY inputsChanged)
    // The desktop shell's content inset above the grid (0 outside the shell).
    Q_PROPERTY(qreal desktopContentInset READ desktopContentInset WRITE setDesktopContentInset
            NOTIFY inputsChanged)
    Q_PROPERTY(bool showIndex READ showIndex WRITE setShowIndex NOTIFY inputsChanged)
    // The width the grid was laid out at; 0 before its first layout.
    Q_PROPERTY(qreal lastWidth READ lastWidth WRITE setLastWidth NOTIFY inputsChanged)

    Q_PROPERTY(int columns READ columns NOTIFY inputsChanged)
    // The grid's padding: left 16, top 0, right 50 with the index bar (room for it) else 16,
    // bottom 16, then given the desktop gutter and at least 24 at the bottom.
    Q_PROPERTY(qreal leftPadding READ leftPadding NOTIFY inputsChanged)
    Q_PROPERTY(qreal topPadding READ topPadding NOTIFY inputsChanged)
    Q_PROPERTY(qreal rightPadding READ rightPadding NOTIFY inputsChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding NOTIFY inputsChanged)
    // How close to the end the end-of-list loader asks for more: one row and the bottom
    // padding with the index bar once the grid is laid out; -1 (the loader's own) otherwise.
    Q_PROPERTY(qreal endThreshold READ endThreshold NOTIFY inputsChanged)

public:
    static constexpr std::chrono::milliseconds FrameInterval{16};
    // Frames a jump past the laid-out extent waits for the grid to grow.
    static constexpr int JumpRetries = 5;

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit MusicAlbumLetterGridState(QObject *parent = nullptr);
    // `clock` must outlive the state.
    explicit MusicAlbumLetterGridState(Clock &clock, QObject *parent = nullptr);
    ~MusicAlbumLetterGridState() override;

    [[nodiscard]] ContentAllBloc *bloc() const;
    void setBloc(ContentAllBloc *bloc);
    [[nodiscard]] QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    [[nodiscard]] QObject *busy() const;
    void setBusy(QObject *busy);
    [[nodiscard]] GridColumns *gridColumns() const;
    void setGridColumns(GridColumns *columns);
    [[nodiscard]] qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    [[nodiscard]] qreal desktopContentInset() const { return m_desktopContentInset; }
    void setDesktopContentInset(qreal inset);
    [[nodiscard]] bool showIndex() const { return m_showIndex; }
    void setShowIndex(bool show);
    [[nodiscard]] qreal lastWidth() const { return m_lastWidth; }
    void setLastWidth(qreal width);

    [[nodiscard]] int columns() const;
    [[nodiscard]] QMarginsF padding() const;
    [[nodiscard]] qreal leftPadding() const { return padding().left(); }
    [[nodiscard]] qreal topPadding() const { return padding().top(); }
    [[nodiscard]] qreal rightPadding() const { return padding().right(); }
    [[nodiscard]] qreal bottomPadding() const { return padding().bottom(); }
    [[nodiscard]] qreal endThreshold() const;
    // Where the row of grid index `index` starts.
    [[nodiscard]] qreal offsetFor(int index) const;
    // A row's height for cells `cellWidth` wide: the cover card's.
    Q_INVOKABLE static qreal rowExtent(qreal cellWidth);
    [[nodiscard]] qreal lastPixels() const { return m_lastPixels; }
    [[nodiscard]] const std::shared_ptr<PendingScrollShift> &pendingShift() const
    {
        return m_pendingShift;
    }

    // The index bar's letter ("" for "#"): the list seeks it under the busy indicator and,
    // when it answers a position, the grid jumps there after the next frame and once more
    // after the one after that.
    Q_INVOKABLE void seek(const QString &letter);
    // The list scrolled (every change of its offset).
    Q_INVOKABLE void scrolled();
    // The seek behind seek(), for a caller that waits for it.
    QCoro::Task<> seekLetter(QString letter);

    // Jumps so that the row of grid index `index` is at the top. A target past the laid-out
    // extent lays the grid out again and tries again after the next frame, `retries` times;
    // then it is clamped to the extent.
    void jumpToLetterIndex(int index, int retries = JumpRetries);

Q_SIGNALS:
    void inputsChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicAlbumLetterGridState)

    void maybeFillGap();
    void maybeLoadPrevious();
    void maybeLoadTail();
    void listChanged();
    void keepPositionOnPrepend(const ContentAllState &old, const ContentAllState &next,
        bool sameItems, const QStringList &oldRows, const QStringList &newRows);
    [[nodiscard]] qreal keepPositionOnInsertAbove(
        const QStringList &oldRows, const QStringList &newRows);
    void applyShift(qreal shift);
    void afterFrame(std::function<void()> then);
    [[nodiscard]] qreal viewport() const;
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    QPointer<ContentAllBloc> m_bloc;
    QPointer<QQuickItem> m_list;
    QPointer<BusyController> m_busy;
    QPointer<GridColumns> m_gridColumns;
    QMetaObject::Connection m_blocConnection;
    QMetaObject::Connection m_coverConnection;
    qreal m_windowWidth = 0;
    qreal m_desktopContentInset = 0;
    bool m_showIndex = false;
    qreal m_lastWidth = 0;
    qreal m_lastPixels = 0;
    std::shared_ptr<PendingScrollShift> m_pendingShift = std::make_shared<PendingScrollShift>();
    ShiftCompensatingScrollPhysics m_physics{m_pendingShift};
    // What the grid showed before the list's latest state: the state without its items (a
    // share of them would make the list's next page copy them all), which items they were
    // (ContentAllBloc::itemsVersion) and its rows' keys.
    std::optional<ContentAllState> m_shown;
    quint64 m_shownItems = 0;
    QStringList m_shownRows;
    std::vector<TimerHandle> m_frames;
};

} // namespace orvia
