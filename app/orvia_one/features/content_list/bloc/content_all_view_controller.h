#pragma once

#include "orvia_one/shared/content_list/content_all_list_model.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace orvia {

class ContentAllBloc;
class DialogService;

// The content list screen's side of its list: which body it shows, the items it shows (after
// the disc chip and the search text), the header rows, the one sort control with its dialog
// and the delete action with its question. It follows the list's state holder and holds what
// belongs to the screen alone (the chosen disc). QML binds to it and calls its blocTo…
// methods; it decides nothing in QML.
//
//   body, sortHeaded, skeleton, emptyPlayControls: which body (ContentAllBody) to draw;
//   visibleModel: the rows of the normal body; the list's own model (ContentAllBloc::model)
//     holds every item for the selection body of delete mode;
//   discChips, selectedDisc / blocToSelectDisc: the disc chips of a multi-disc album;
//   countRowShown, countText, countRowAction: the count row ("12 Track" and its action);
//   sortControl, sortLabel / blocToOpenSortControl: the sort button and its dialog;
//   deleteActionShown, deleteActionText, deleteActionEnabled / blocToPressDelete, blocToBack:
//     the app bar's delete action and its back button in delete mode.
class ContentAllViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its list's state holder")
    // Two enums share value names (VideoAlbumGrid): QML names them with their enum
    // (ContentAllViewController.Body.VideoAlbumGrid).
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class Body {
        Skeleton,
        Failed,
        Empty,
        HistoryGrid,
        CategoryList,
        GroupedSections,
        SearchEmpty,
        FlatMixedGrid,
        TrackList,
        VideoGrid,
        VideoAlbumGrid,
        CardGrid,
        TogglableGrid,
    };
    Q_ENUM(Body)
    enum class Skeleton { NoSkeleton, TrackRows, VideoAlbumGrid, Grid };
    Q_ENUM(Skeleton)
    enum class SortControl { NoSort, TidalMyCollection, QobuzRelease, MusicAlbum, Favorite };
    Q_ENUM(SortControl)
    enum class CountRowAction { NoAction, ModifyFolder, FavoriteSort };
    Q_ENUM(CountRowAction)

    Q_PROPERTY(orvia::ContentAllListModel *visibleModel READ visibleModel CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool sortHeaded READ isSortHeaded NOTIFY changed)
    Q_PROPERTY(Skeleton skeleton READ skeleton NOTIFY changed)
    Q_PROPERTY(bool emptyPlayControls READ hasEmptyPlayControls NOTIFY changed)
    Q_PROPERTY(int thumbTopInset READ thumbTopInset NOTIFY changed)
    Q_PROPERTY(QStringList discChips READ discChips NOTIFY changed)
    Q_PROPERTY(QString selectedDisc READ selectedDisc NOTIFY changed)
    // A fixed list of tracks grouped by disc: rows number their tracks within their disc.
    Q_PROPERTY(bool multiDisc READ isMultiDisc CONSTANT)
    Q_PROPERTY(bool showsGenreFilter READ showsGenreFilter CONSTANT)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY changed)
    Q_PROPERTY(bool showsPlaylistStats READ showsPlaylistStats CONSTANT)
    Q_PROPERTY(bool kugouPerfection READ isKugouPerfection CONSTANT)
    Q_PROPERTY(bool countRowShown READ isCountRowShown NOTIFY changed)
    // The count, a blank and the label, as shown.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(CountRowAction countRowAction READ countRowAction NOTIFY changed)
    Q_PROPERTY(SortControl sortControl READ sortControl NOTIFY changed)
    // The translated label of the choice the sort control shows.
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY changed)
    // The translated label of the favourite order, which the count row's sort button shows.
    Q_PROPERTY(QString favoriteSortLabel READ favoriteSortLabel NOTIFY changed)
    Q_PROPERTY(bool deleteActionShown READ isDeleteActionShown CONSTANT)
    Q_PROPERTY(QString deleteActionText READ deleteActionText NOTIFY changed)
    Q_PROPERTY(bool deleteActionEnabled READ isDeleteActionEnabled NOTIFY changed)

    struct Inputs
    {
        // The screen's list; must outlive the controller.
        ContentAllBloc &bloc;
        // The app bar's title (a translation key or the text itself).
        QString title = {};
        // The library branch's lists show the app-type filter.
        bool showAppTypeFilter = false;
        // Where the sort and delete questions open; null: none opens (and nothing is deleted
        // or sorted by them).
        DialogService *dialogs = nullptr;
    };

    explicit ContentAllViewController(Inputs inputs, QObject *parent = nullptr);
    ~ContentAllViewController() override;

    [[nodiscard]] const ContentItemList &visibleItems() const { return m_visible; }
    [[nodiscard]] ContentAllListModel *visibleModel() { return &m_visibleModel; }
    [[nodiscard]] const ContentAllBodyChoice &bodyChoice() const { return m_body; }
    [[nodiscard]] Body body() const { return Body(int(m_body.body)); }
    [[nodiscard]] bool isSortHeaded() const { return m_body.sortHeaded; }
    [[nodiscard]] Skeleton skeleton() const { return Skeleton(int(m_body.skeleton)); }
    [[nodiscard]] bool hasEmptyPlayControls() const { return m_body.playControls; }
    [[nodiscard]] int thumbTopInset() const;
    [[nodiscard]] QStringList discChips() const;
    [[nodiscard]] QString selectedDisc() const { return m_selectedDisc; }
    [[nodiscard]] bool isMultiDisc() const;
    [[nodiscard]] bool showsGenreFilter() const;
    [[nodiscard]] bool showsSearch() const;
    [[nodiscard]] bool showsPlaylistStats() const;
    [[nodiscard]] bool isKugouPerfection() const;
    [[nodiscard]] bool isCountRowShown() const { return m_countRow.shown; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] CountRowAction countRowAction() const
    {
        return CountRowAction(int(m_countRow.action));
    }
    [[nodiscard]] SortControl sortControl() const { return SortControl(int(m_sortControl)); }
    [[nodiscard]] QString sortLabel() const;
    [[nodiscard]] QString favoriteSortLabel() const;
    [[nodiscard]] bool isDeleteActionShown() const { return deleteAction().shown; }
    [[nodiscard]] QString deleteActionText() const;
    [[nodiscard]] bool isDeleteActionEnabled() const { return deleteAction().enabled; }
    [[nodiscard]] ContentAllDeleteAction deleteAction() const;

    // The number the visible track at `position` shows within its disc; -1 outside a
    // multi-disc list.
    Q_INVOKABLE int trackNumberAt(int position) const;
    // The picture of the history month the visible item at `position` stands for (its raw
    // "historyImage"); empty when it has none.
    Q_INVOKABLE QString historyImageAt(int position) const;
    // Shows the disc `label`; true when the list should go back to its top (another disc).
    Q_INVOKABLE bool blocToSelectDisc(const QString &label);
    // The sort control's tap: the Qobuz order flips, the others open their choice; answers
    // once the choice (if any) is made.
    Q_INVOKABLE QCoro::QmlTask blocToOpenSortControl();
    // The count row's sort button: the choice of the favourite order.
    Q_INVOKABLE QCoro::QmlTask blocToOpenFavoriteSort();
    // The app bar's delete action; answers once the press is handled (after the bulk delete
    // when one was confirmed).
    Q_INVOKABLE QCoro::QmlTask blocToPressDelete();
    // The back button: in delete mode it leaves delete mode (not while deleting) and answers
    // true; otherwise false, and the screen goes back.
    Q_INVOKABLE bool blocToBack();
    // The visible items from `first` to `last` are in view (clamped), for the artist fill.
    void blocToUpdateArtistFillPreferred(int first, int last);

    // The C++ forms of the QML calls.
    QCoro::Task<> openSortControl();
    QCoro::Task<> openFavoriteSort();
    QCoro::Task<> pressDelete();

Q_SIGNALS:
    void changed();
    // Another disc is shown: the list goes back to its top.
    void backToTopRequested();

private:
    Q_DISABLE_COPY_MOVE(ContentAllViewController)

    void update();
    QCoro::Task<> chooseFavoriteSort();
    QCoro::Task<> chooseMusicAlbumSort();
    QCoro::Task<> chooseTidalMyCollectionSort();

    Inputs m_inputs;
    QPointer<DialogService> m_dialogs;
    QString m_selectedDisc;
    ContentItemList m_visible;
    ContentAllBodyChoice m_body;
    ContentAllCountRow m_countRow;
    ContentAllSortControl m_sortControl = ContentAllSortControl::none;
    ContentAllListModel m_visibleModel;
};

} // namespace orvia
