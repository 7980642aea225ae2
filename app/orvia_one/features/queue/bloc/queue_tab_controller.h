#pragma once

#include "models/playback_state.h"
#include "orvia_one/features/queue/bloc/queue_list_scroller.h"
#include "orvia_one/features/queue/bloc/queue_playing_lookup.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/queue/queue_tile_face.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/qml_call.h"
#include "ui_kit/toast_bloc.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

#include <QCoroQmlTask>

#include <memory>
#include <vector>

namespace orvia {

class QueueBloc;
struct QueueLoadedState;

// The queue tab's view rules over its QueueBloc and the player: the type tabs and the type in
// effect, which row is marked current and which plays (kept through short gaps while a play is
// confirmed), the jumps to the current row and the move-to-current button. The tab draws what
// it says and hands taps back to it. Without a player the tab shows the queue with nothing
// playing.
class QueueTabController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::QueueBloc *bloc READ bloc WRITE setBloc NOTIFY inputsChanged)
    Q_PROPERTY(orvia::AbstractPlayerBloc *player READ player WRITE setPlayer NOTIFY inputsChanged)
    // The ListView of the queue rows (a Flickable).
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY inputsChanged)
    // The streamer's enabled menu codes; empty: every type.
    Q_PROPERTY(QStringList menuCodes READ menuCodes WRITE setMenuCodes NOTIFY inputsChanged)
    // Each change asks for a jump to the current row.
    // Where the delete confirmation opens; without one a delete runs unasked.
    Q_PROPERTY(orvia::DialogService *dialogs MEMBER m_dialogs NOTIFY inputsChanged)
    // Where a refused play or edit is told; null tells nothing.
    Q_PROPERTY(orvia::ToastBloc *toast MEMBER m_toast NOTIFY inputsChanged)
    Q_PROPERTY(int scrollToCurrentToken READ scrollToCurrentToken WRITE setScrollToCurrentToken
            NOTIFY inputsChanged)

    // The most entries a streamer's queue holds, shown beside the count.
    Q_PROPERTY(int capacity READ capacity CONSTANT)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QStringList tabLabels READ tabLabels NOTIFY changed)
    Q_PROPERTY(QString effectiveType READ effectiveType NOTIFY changed)
    Q_PROPERTY(bool queueEmpty READ queueEmpty NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(int highlightRow READ highlightRow NOTIFY changed)
    Q_PROPERTY(int playingRow READ playingRow NOTIFY changed)
    // The row to keep in view: the highlighted row, or in sort mode where it was dragged to.
    Q_PROPERTY(int scrollRow READ scrollRow NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(orvia::QueueTileFace playingFace READ playingFace NOTIFY changed)
    Q_PROPERTY(bool recommendOn READ recommendOn NOTIFY changed)
    Q_PROPERTY(bool moveButtonLayer READ moveButtonLayer NOTIFY changed)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    // Pulling the list down reads the queue again, except while the sort list is shown: its
    // rows are the user's draft.
    Q_PROPERTY(bool pullRefreshEnabled READ pullRefreshEnabled NOTIFY changed)

public:
    explicit QueueTabController(QObject *parent = nullptr);
    ~QueueTabController() override;

    [[nodiscard]] QueueBloc *bloc() const { return m_bloc; }
    void setBloc(QueueBloc *bloc);
    [[nodiscard]] AbstractPlayerBloc *player() const { return m_player; }
    void setPlayer(AbstractPlayerBloc *player);
    [[nodiscard]] QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    [[nodiscard]] QStringList menuCodes() const { return m_menuCodes; }
    void setMenuCodes(const QStringList &codes);
    [[nodiscard]] int scrollToCurrentToken() const { return m_token; }
    void setScrollToCurrentToken(int token);

    static constexpr int Capacity = 3000;
    [[nodiscard]] static int capacity() { return Capacity; }
    [[nodiscard]] QStringList tabs() const { return m_tabs; }
    [[nodiscard]] QStringList tabLabels() const;
    [[nodiscard]] QString effectiveType() const { return m_effectiveType; }
    [[nodiscard]] bool queueEmpty() const { return m_queueEmpty; }
    [[nodiscard]] int shownCount() const { return m_shownCount; }
    [[nodiscard]] int highlightRow() const { return m_highlightRow; }
    [[nodiscard]] int playingRow() const { return m_playingRow; }
    [[nodiscard]] int scrollRow() const { return m_scrollRow; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] QueueTileFace playingFace() const { return m_playingFace; }
    [[nodiscard]] bool recommendOn() const { return m_recommendOn; }
    [[nodiscard]] bool moveButtonLayer() const { return m_moveButtonLayer; }
    [[nodiscard]] bool allSelected() const { return m_allSelected; }
    [[nodiscard]] bool pullRefreshEnabled() const { return m_pullRefreshEnabled; }
    [[nodiscard]] QueueAutoScrollController *autoScroll() const { return m_autoScroll; }
    // What row `row` of the list shows (the playing row with the player's now-playing data):
    // for a copy of the row drawn apart from the list, such as the one being dragged. Empty
    // for a row the list does not have.
    Q_INVOKABLE orvia::QueueTileFace rowFace(int row) const;

    // The taps of the tab. The ones with a reply answer the toast key to show (empty: none).
    Q_INVOKABLE void selectType(const QString &type);
    // Answers the toast key of a refused play, which it shows itself, a little longer than
    // the others: the row the user tapped is no longer in the streamer's queue.
    Q_INVOKABLE QCoro::QmlTask playRow(int row);
    Q_INVOKABLE QCoro::QmlTask playRecommend(int index);
    Q_INVOKABLE void toggleSelection(int row);
    // A tap on row `row`: selects or unselects it in edit mode, else plays it (playRow()).
    Q_INVOKABLE void tapRow(int row);
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void toggleEdit();
    Q_INVOKABLE void enterSort();
    Q_INVOKABLE void reorderSort(int from, int to);
    Q_INVOKABLE orvia::QmlCall exitSort(bool commit);
    Q_INVOKABLE orvia::QmlCall deleteSelected();
    Q_INVOKABLE void moveToCurrent();
    // The list was pulled down: reads the queue again and answers once it is read (or the
    // read failed). Answers at once while pulling is off.
    Q_INVOKABLE orvia::QmlCall refresh();
    // Shows the toast of a reply's `key` (the replies above, the recommendation switch's);
    // nothing for an empty key or without a toast.
    Q_INVOKABLE void tell(const QString &key) const;

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    Q_DISABLE_COPY_MOVE(QueueTabController)

    void rebuild();
    void maybeAutoScroll(const QueueLoadedState &state, int highlightPosition);
    // Runs `action`, then puts the list back at the offset it had once the new rows are laid
    // out; the move button is revealed again when `reveal`.
    void withPreservedScroll(const std::function<void()> &action, bool reveal = false);
    [[nodiscard]] PlaybackState playback() const;
    [[nodiscard]] bool canShowMoveButton() const;
    void ensureAutoScroll();
    QCoro::Task<QString> confirmAndDelete();
    QCoro::Task<QString> tellRefusedPlay(QCoro::Task<QString> pending);
    // `pending`'s toast key; a refused edit is told here instead, half a second later, for
    // five seconds (its reply then answers no key).
    QCoro::Task<QString> queueUpdatedLater(QCoro::Task<QString> pending);
    void afterFrame(std::function<void()> run);
    QCoro::Task<> refreshQueue();

    QPointer<QueueBloc> m_bloc;
    QPointer<AbstractPlayerBloc> m_player;
    QPointer<QQuickItem> m_list;
    QPointer<DialogService> m_dialogs;
    QPointer<ToastBloc> m_toast;
    QStringList m_menuCodes;
    int m_token = 0;
    std::unique_ptr<QueueListScroller> m_scroller;
    // The scroller's controller, while there is a scroller.
    QueueAutoScrollController *m_autoScroll = nullptr;
    QList<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_playerConnection;

    QStringList m_tabs;
    QString m_effectiveType = QStringLiteral("TOTAL");
    bool m_queueEmpty = true;
    int m_shownCount = 0;
    QueuePlayingLookup m_lookup;
    int m_highlightRow = -1;
    int m_playingRow = -1;
    int m_rememberedHighlight = -1;
    int m_rememberedPlaying = -1;
    int m_scrollRow = -1;
    bool m_firstJump = true;
    bool m_playing = false;
    QueueTileFace m_playingFace;
    bool m_recommendOn = false;
    bool m_moveButtonLayer = false;
    bool m_allSelected = false;
    bool m_pullRefreshEnabled = true;
};

} // namespace orvia
