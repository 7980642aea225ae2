#pragma once

#include "models/folder_entry.h"
#include "orvia_one/features/folder/bloc/folder_bloc.h"
#include "orvia_one/features/folder/bloc/folder_view.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

Q_MOC_INCLUDE("orvia_one/shared/content/action_sheet/card_hover_actions.h")

namespace orvia {

class CardHoverActions;

class FlickableScrollPosition;
class FolderEntryModel;
class FolderHistoryScroll;
class FolderThumbResolver;
class MusicLibrary;
struct PlaybackState;

// The favourite a user adds from a folder, as the dialog answers it: both trimmed, neither
// empty.
struct FavoriteFolderAnswer
{
    QString name;
    QString path;

    friend bool operator==(const FavoriteFolderAnswer &, const FavoriteFolderAnswer &) = default;
};

// The two fields of the add-favourite dialog, as its QML content edits them.
class FavoriteFolderForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showAddFavoriteFolderDialog")
    Q_PROPERTY(QString name MEMBER name NOTIFY changed)
    Q_PROPERTY(QString path MEMBER path NOTIFY changed)

public:
    using QObject::QObject;

    QString name;
    QString path;

Q_SIGNALS:
    void changed();
};

// The dialog's answer once it closed: none unless confirmed with a name and a path left
// after trimming.
[[nodiscard]] std::optional<FavoriteFolderAnswer> favoriteFolderAnswer(
    std::optional<bool> confirmed, const QString &name, const QString &path);
// Asks for a favourite's name and path ("music_play_add_to_favoirte"), filled with the folder's.
[[nodiscard]] QCoro::Task<std::optional<FavoriteFolderAnswer>> showAddFavoriteFolderDialog(
    DialogService &dialogs, QString name, QString path);
// The path the media library is asked with for albums under `path`: the library's form of it,
// ending in "/".
[[nodiscard]] QString favoriteCheckPath(const QString &path);

// Whether the media library holds an album under `checkPath`; `music` must outlive the task.
[[nodiscard]] QCoro::Task<bool> musicFolderHasAlbums(MusicLibrary *music, QString checkPath);

// The USB browser of one storage: its own FolderBloc, opened at the root at once; the level's
// entries (filtered by the search text) as a model with their pictures and playing marks; the
// path bar, the play row, taps, paging at the end of the list, the scroll offsets per level,
// the item sheet of a file and the add-favourite flow of a folder. One per page, made by
// FolderScreens; it goes with the page.
//
// A back request on the page goes up a level while the path holds more than the root (the
// router's pop is refused and turns into FolderBackRequested).
class FolderUsbBrowsingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FolderScreens")

    Q_PROPERTY(orvia::FolderEntryModel *entries READ entries CONSTANT)
    // What the file cards' hover overlay shows; null: none.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions CONSTANT)
    Q_PROPERTY(orvia::FlickableScrollPosition *scroll READ scroll CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString rootLabel READ rootLabel NOTIFY stateChanged)
    // The names after the root's, down to the open folder.
    Q_PROPERTY(QStringList crumbs READ crumbs NOTIFY stateChanged)
    Q_PROPERTY(bool browsing READ isBrowsing NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    // The text key of the empty view; empty: the entries show.
    Q_PROPERTY(QString emptyKey READ emptyKey NOTIFY shownChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool listMode READ isListMode NOTIFY listModeChanged)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    // File rows carry the more button.
    Q_PROPERTY(bool musicOrVideo READ isMusicOrVideo CONSTANT)

public:
    struct Inputs
    {
        FolderView::Inputs services;
        NetworkFolderEntry root;
        QString mediaType = QStringLiteral("MUSIC");
        QStringList extensions = {};
        // The page on the router's stack; 0: none (the back request is not guarded).
        int pageKey = 0;
    };

    explicit FolderUsbBrowsingView(Inputs inputs, QObject *parent = nullptr);
    ~FolderUsbBrowsingView() override;

    // The root's folder entry: the display path from the raw map, U+FFFD left out of the name.
    [[nodiscard]] static FolderEntry rootEntry(const NetworkFolderEntry &root);
    // Whether `entry` is the streamer's current file in `playback`.
    [[nodiscard]] static bool isFileCurrent(
        const FolderEntry &entry, const PlaybackState &playback);
    // Entries whose lower-cased name holds the trimmed, lower-cased query (all for none).
    [[nodiscard]] static QList<FolderEntry> filtered(
        const QList<FolderEntry> &entries, const QString &query);

    [[nodiscard]] FolderBloc *bloc() const { return m_bloc; }
    [[nodiscard]] FolderThumbResolver *thumbs() const { return m_thumbs; }
    [[nodiscard]] FolderHistoryScroll &history() const { return *m_history; }
    [[nodiscard]] FolderEntryModel *entries() const { return m_entries; }
    [[nodiscard]] CardHoverActions *cardHoverActions() const
    {
        return m_in.services.cardHoverActions;
    }
    [[nodiscard]] FlickableScrollPosition *scroll() const { return m_scroll; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString rootLabel() const { return m_root.name; }
    [[nodiscard]] QStringList crumbs() const;
    [[nodiscard]] bool isBrowsing() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isLoadingMore() const;
    [[nodiscard]] QString emptyKey() const;
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] bool isListMode() const;
    [[nodiscard]] bool isVideo() const { return m_isVideo; }
    [[nodiscard]] bool isMusicOrVideo() const { return m_musicOrVideo; }

    // The grid's columns for a window of `windowWidth`.
    Q_INVOKABLE int columns(qreal windowWidth) const;
    // A row tapped: a folder opens, a file plays.
    Q_INVOKABLE void tap(int row);
    // The path bar's entry `index` (0: the root).
    Q_INVOKABLE void crumbTapped(int index);
    Q_INVOKABLE void back();
    Q_INVOKABLE QCoro::QmlTask playAll(bool shuffle);
    Q_INVOKABLE orvia::QmlCall refresh();
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void toggleViewMode();
    // The list scrolled: a further page when its end is near.
    Q_INVOKABLE void onEndReached();
    // A file row's more button, at window position (x, y).
    Q_INVOKABLE QCoro::QmlTask openMore(int row, qreal x, qreal y);
    // A folder row's add-favourite button.
    Q_INVOKABLE QCoro::QmlTask addFavorite(int row);

    // The same as coroutines, for the tests.
    QCoro::Task<> runFileTap(QList<FolderEntry> files, int index);
    QCoro::Task<> runPlayAll(bool shuffle);
    QCoro::Task<> runAddFavorite(FolderEntry entry);
    QCoro::Task<> runOpenMore(int row, QPointF anchor);

Q_SIGNALS:
    void stateChanged();
    void shownChanged();
    void searchTextChanged();
    void listModeChanged();

private:
    Q_DISABLE_COPY_MOVE(FolderUsbBrowsingView)

    void onBlocState();
    void onFolderState(const FolderState &state);
    void openFolder(const FolderEntry &entry);
    void showEntries();
    void markPlaying();
    [[nodiscard]] bool mounted() const { return !m_disposed; }
    [[nodiscard]] const FolderState &state() const;
    [[nodiscard]] QList<FolderEntry> queueFiles() const;
    void toast(const QString &key);
    QCoro::Task<QString> answered(QCoro::Task<> task);
    QCoro::Task<> runRefresh(bool fetch = true);
    QCoro::Task<bool> playStep(QCoro::Task<> play);

    Inputs m_in;
    FolderEntry m_root;
    bool m_isVideo = false;
    bool m_musicOrVideo = false;
    FolderBloc *m_bloc = nullptr;
    FolderThumbResolver *m_thumbs = nullptr;
    FolderEntryModel *m_entries = nullptr;
    FlickableScrollPosition *m_scroll = nullptr;
    std::unique_ptr<FolderHistoryScroll> m_history;
    FolderState m_shown;
    QString m_searchText;
    std::optional<QString> m_lastPath;
    std::shared_ptr<const QList<FolderEntry>> m_lastEntries;
    bool m_loadMorePending = false;
    bool m_disposed = false;
};

} // namespace orvia
