#pragma once

#include "core/clock.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_view.h"
#include "orvia_one/features/content_actions/bloc/playlist_picker_bloc.h"
#include "orvia_one/shared/content_actions/playlist_screen_opener.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace orvia {

class Clock;
class GridColumns;
class PlaylistScreens;

// The add-to-playlist picker's page: the search field's 300 ms pause before it searches, the
// grid's loading of more as it nears its end, and the choice of a tile. Made for the page and
// a child of it; it owns the page's PlaylistPickerBloc and closes it.
//
// A tile opens the playlist edit screen with the tracks: the create tile (cell 0) for a new
// playlist made from the picker's source item, a card for that playlist. Only a save there
// closes the picker, with true; backing out of the edit screen leaves the picker as it was.
class PlaylistPickerViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlaylistScreens for its page")

    Q_PROPERTY(orvia::PlaylistPickerBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)

public:
    // How close to its end (in pixels) a scroll of the grid asks for the next page.
    static constexpr qreal LoadMoreDistance = 400;
    static constexpr std::chrono::milliseconds QueryPause{300};

    struct Inputs
    {
        // Must outlive the controller.
        PlaylistAddUseCases &interceptor;
        BusyController *busy = nullptr;
        Clock &clock;
        QString sourceType = {};
        QList<ContentItem> tracksToAdd = {};
        std::optional<ContentItem> sourceItem = {};
        // Opens the edit screen from the picker's page; answers whether it saved.
        std::function<QCoro::Task<bool>(PlaylistEditRequest request)> openEdit = {};
        // Closes the picker's page with that result; may be called once the page is gone.
        std::function<void(bool)> close = {};
    };

    explicit PlaylistPickerViewController(Inputs inputs, QObject *parent = nullptr);
    ~PlaylistPickerViewController() override;

    [[nodiscard]] PlaylistPickerBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] QString query() const { return m_query; }

    // Each change of the search text; the search follows 300 ms after the last one.
    Q_INVOKABLE void editQuery(const QString &text);
    // The field's clear button: the search ends at once.
    Q_INVOKABLE void clearQuery();
    // Each scroll of the grid: its offset against its largest, from `grid` (a Flickable).
    Q_INVOKABLE void scrolled(QQuickItem *grid);
    void scrolled(qreal offset, qreal maximumOffset);
    // A tap on the grid's cell `cell` (0: the create tile).
    Q_INVOKABLE void choose(int cell);

    QCoro::Task<> openEditScreen(int cell);

Q_SIGNALS:
    void queryChanged();

private:
    Q_DISABLE_COPY_MOVE(PlaylistPickerViewController)

    Inputs m_in;
    std::unique_ptr<PlaylistPickerBloc> m_bloc;
    QString m_query;
    TimerHandle m_queryPause;
};

// What the playlist screens are made from; all must outlive them. Without `playlists` the
// screens open nothing.
struct PlaylistScreensInputs
{
    PlaylistAddUseCases *playlists = nullptr;
    PlaylistEditServices edit = {};
    // The picker's column rules; without them the picker opens nothing.
    GridColumns *gridColumns = nullptr;
    Clock *clock = nullptr;
};

// Opens the add-to-playlist picker and the playlist edit screen as pages of the shown shell
// branch (named "orvia_account_overlay/playlist_picker" and ".../playlist_edit"), and makes
// their controllers for the pages, which take it as their required "screens". Signed out of
// the maker's account, neither opens (but the edit of a Tidal or Qobuz playlist of the
// member's own): the toast "login_required" says why. Made once by the app object.
class PlaylistScreens : public QObject, public PlaylistScreenOpener
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit PlaylistScreens(PlaylistScreensInputs inputs, QObject *parent = nullptr);
    ~PlaylistScreens() override;

    static constexpr auto PickerPageName = "orvia_account_overlay/playlist_picker";
    static constexpr auto EditPageName = "orvia_account_overlay/playlist_edit";

    [[nodiscard]] QCoro::Task<bool> showPlaylistPickerScreen(NavigationContext context,
        QString sourceType, QList<ContentItem> tracksToAdd,
        std::optional<ContentItem> sourceItem) override;
    [[nodiscard]] QCoro::Task<bool> showPlaylistEditScreen(
        NavigationContext context, PlaylistEditRequest request) override;

    // The controller of the page pushed as `request` (its page key), a child of `page`; null
    // for a request that is not waiting (asked twice, or the page is gone).
    Q_INVOKABLE orvia::PlaylistEditViewController *createEditView(QObject *page, int request);
    Q_INVOKABLE orvia::PlaylistPickerViewController *createPickerView(QObject *page, int request);

private:
    Q_DISABLE_COPY_MOVE(PlaylistScreens)

    // Signed out: tells the user to sign in first (the toast "login_required") and answers
    // true; the screens then open nothing.
    [[nodiscard]] bool refusedSignedOut() const;

    struct PickerRequest
    {
        QPointer<PlayerAwareGoRouter> router;
        QString sourceType;
        QList<ContentItem> tracksToAdd;
        std::optional<ContentItem> sourceItem;
    };
    struct EditRequest
    {
        QPointer<PlayerAwareGoRouter> router;
        PlaylistEditRequest request;
    };

    PlaylistScreensInputs m_in;
    QHash<int, PickerRequest> m_pickers;
    QHash<int, EditRequest> m_edits;
};

} // namespace orvia
