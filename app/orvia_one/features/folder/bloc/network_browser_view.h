#pragma once

#include "models/playback_state.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>

Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")

namespace orvia {

class AbstractPlayerBloc;
class CardHoverActions;
class ContentMoreSheet;
class FlickableScrollPosition;
class FolderHistoryScroll;
class GridColumns;
class PlayCommands;
class ToastBloc;
class UrlRouter;
class ViewModeBloc;

// What the DLNA and SMB browsers share around the level they show: the search text, the list
// or grid mode and the grid's columns, the per-level scroll offsets, the page's back guard (a
// pop the guard refuses goes up a level instead), the play type and playback the rows are
// marked by, and how a failed play is told ("load_failed").
//
// A browser names it with its namespace (`public orvia::NetworkBrowserView`): Qt 6.4's QML
// type registrar finds a base class only by its full name, and without one the browser's QML
// type derives from nothing, so a QML property of the browser's type cannot hold it.
class NetworkBrowserView : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    // What the file cards' hover overlay shows; null: none.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool listMode READ isListMode NOTIFY listModeChanged)
    Q_PROPERTY(bool video READ isVideo CONSTANT)
    // The list or grid shown, for the per-level scroll offsets (QML sets its flickable).
    Q_PROPERTY(orvia::FlickableScrollPosition *scrollPosition READ scrollPosition CONSTANT)

public:
    // The page's services; each may be null (rigs without them).
    struct Page
    {
        ToastBloc *toasts = nullptr;
        UrlRouter *router = nullptr;
        // The play-type setting and the player's one queue play.
        const PlayCommands *play = nullptr;
        AbstractPlayerBloc *player = nullptr;
        ViewModeBloc *viewMode = nullptr;
        // Each file's item sheet.
        ContentMoreSheet *moreSheet = nullptr;
        // What a file card's hover overlay shows (its play button); null: no overlay.
        CardHoverActions *cardHoverActions = nullptr;
        const GridColumns *gridColumns = nullptr;
        // The page on the router's stacks (-1: none): it refuses polite pops while the browser
        // is below its top level, and each refused pop goes up a level.
        int pageKey = -1;
        bool isVideo = false;
    };

    ~NetworkBrowserView() override;

    [[nodiscard]] CardHoverActions *cardHoverActions() const { return m_page.cardHoverActions; }
    [[nodiscard]] QString searchText() const { return m_search; }
    // The list (not the grid) also without a view-mode holder.
    [[nodiscard]] bool isListMode() const;
    [[nodiscard]] bool isVideo() const { return m_page.isVideo; }
    [[nodiscard]] FlickableScrollPosition *scrollPosition() const { return m_scroll; }

    // The grid's columns at `width` (the music grid's rule).
    Q_INVOKABLE int gridColumns(qreal width) const;
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void toggleViewMode();

Q_SIGNALS:
    void stateChanged();
    void searchTextChanged();
    void listModeChanged();

protected:
    NetworkBrowserView(Page page, QObject *parent);

    // Shows the level's rows again (the search text changed).
    virtual void syncRows() = 0;
    // A pop of the page that the guard refused.
    virtual void onPopRefused() = 0;
    // The view mode changed; runs before listModeChanged() is raised.
    virtual void onViewModeChanged() { }

    [[nodiscard]] const Page &page() const { return m_page; }
    // Clears the search text without showing the rows again; searchTextChanged() only when
    // there was one.
    void dropSearch();
    // What the streamer plays; empty without a loaded player.
    [[nodiscard]] PlaybackState playback() const;
    // The play-type setting; 15 without one.
    [[nodiscard]] int playType() const;
    // Refuses the page's polite pops while `block`; a block left when the view goes is lifted.
    void blockLeaving(bool block);
    // A folder opens: the level's offset is kept and the list starts at the top.
    void enterLevelScroll();
    // A level at `depth` shows again: the offset kept for it, if any, comes back.
    void restoreLevelScroll(int depth);
    void toast(const QString &key);
    // Awaits a play; a failure is logged under `tag` and, while the view is there, shown as
    // "load_failed".
    QCoro::Task<> reportPlay(QCoro::Task<> playing, QString tag);
    // The empty answer QML waits for once `task` is over.
    static QCoro::Task<QString> answered(QCoro::Task<> task);

private:
    Q_DISABLE_COPY_MOVE(NetworkBrowserView)

    Page m_page;
    FlickableScrollPosition *m_scroll = nullptr;
    std::unique_ptr<FolderHistoryScroll> m_history;
    QString m_search;
    bool m_popBlocked = false;
};

} // namespace orvia
