#pragma once

#include "models/queue_play_mode.h"
#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/features/music/bloc/music_division_bloc.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QVariantList>

Q_MOC_INCLUDE("orvia_one/shared/content_list/view_mode_bloc.h")

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class ContentAllBloc;
class ContentRepository;
class MusicFilterBloc;
class ViewModeBloc;
struct ContentAllState;

// At least 3000 tracks loaded: true; fewer and the list has reached its end: false; unknown
// otherwise. 3000 is the size of the device's random sample.
[[nodiscard]] std::optional<bool> knownTrackCountAtLeast(const ContentAllState &state);

// What the division tab plays with, besides the list inputs.
struct MusicDivisionPlay
{
    // The device library, when the provider is it: a shuffle of a long track list then plays
    // a random sample of the whole filtered list (its StreamerLibraryReads) instead of the
    // loaded tracks.
    ContentRepository *library = nullptr;
    // Runs a play as the player's one queue play (the CD guard); empty: runs it directly.
    std::function<QCoro::Task<std::optional<bool>>(std::function<QCoro::Task<bool>()>)> runPlayBusy
        = {};
    // How a tapped track is queued (the user's tap setting); empty: it replaces the queue.
    std::function<QueuePlayMode()> tapMode = {};
};

// One category's list of the division tab, keyed by its path: a new path is a new list, loaded
// from the start.
class DivisionCategoryPane : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MusicDivisionRoot")

    Q_PROPERTY(orvia::ContentAllBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)

public:
    // `showBusy`: the first load shows the busy indicator (the pane is the one on display).
    DivisionCategoryPane(
        const MusicAlbumsInputs &inputs, QString path, bool showBusy, QObject *parent = nullptr);
    ~DivisionCategoryPane() override;

    [[nodiscard]] ContentAllBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] QString path() const { return m_path; }

private:
    Q_DISABLE_COPY_MOVE(DivisionCategoryPane)

    QString m_path;
    std::unique_ptr<ContentAllBloc> m_bloc;
};

// The division tab: the device library as all tracks (after the album filter), genres, artists
// or composers, one pane each. A pane is built the first time its category shows and then kept;
// its list follows its path (the filter's tracks path, or the category's order). Coming back to
// a category whose loaded window starts at the list's first item reloads it from the start.
//
// The tab screen hands its media-tab refreshes to onMediaTabRefresh().
class MusicDivisionRoot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tab screen that hosts the library lists")

    Q_PROPERTY(orvia::MusicDivisionBloc *division READ division CONSTANT)
    Q_PROPERTY(orvia::MusicFilterBloc *filterBloc READ filterBloc CONSTANT)
    Q_PROPERTY(orvia::DivisionCategoryPane *currentPane READ currentPane NOTIFY panesChanged)
    Q_PROPERTY(int category READ category NOTIFY displayChanged)
    // The categories' label keys, in the chips' order.
    Q_PROPERTY(QStringList labelKeys READ labelKeys CONSTANT)
    // By category: the panes (null while never shown), whether the index bar shows, the order.
    Q_PROPERTY(QQmlListProperty<orvia::DivisionCategoryPane> panes READ panes NOTIFY panesChanged)
    Q_PROPERTY(QVariantList indexShown READ indexShown NOTIFY displayChanged)
    Q_PROPERTY(QVariantList ascending READ ascending NOTIFY displayChanged)
    // What the album cards show while the pointer is over them; null: no overlay.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions NOTIFY
            cardHoverActionsChanged)
    // The app-wide grid-or-rows choice the artists and composers follow; null: always grids.
    Q_PROPERTY(orvia::ViewModeBloc *viewMode READ viewMode CONSTANT)

public:
    MusicDivisionRoot(MusicFilterBloc &filter, MusicAlbumsInputs inputs, MusicDivisionPlay play,
        QObject *parent = nullptr);
    ~MusicDivisionRoot() override;

    [[nodiscard]] MusicDivisionBloc *division() const { return m_division.get(); }
    [[nodiscard]] MusicFilterBloc *filterBloc() const;
    // Null while the category was never shown.
    [[nodiscard]] DivisionCategoryPane *pane(MusicDivisionCategory category) const;
    [[nodiscard]] DivisionCategoryPane *currentPane() const;
    // The tracks list's index bar follows the filter; the others always have one.
    [[nodiscard]] bool showIndex(MusicDivisionCategory category) const;
    [[nodiscard]] int category() const;
    [[nodiscard]] static QStringList labelKeys();
    // The chips of the select bar: {label, selected} for `labels` (the translated labelKeys),
    // `category` the one selected.
    Q_INVOKABLE static QVariantList chipItems(const QStringList &labels, int category);
    [[nodiscard]] QQmlListProperty<DivisionCategoryPane> panes();
    [[nodiscard]] QVariantList indexShown() const;
    [[nodiscard]] QVariantList ascending() const;
    [[nodiscard]] CardHoverActions *cardHoverActions() const;
    [[nodiscard]] ViewModeBloc *viewMode() const { return m_inputs.viewMode; }
    // Artists and composers show as grids or rows; tracks are rows and genres a grid always.
    Q_INVOKABLE static bool followsViewMode(int category);
    // For QML, by category number: the pane (null while never shown), its index bar and its
    // order (the tracks' is the album filter's).
    orvia::DivisionCategoryPane *paneAt(int category) const;
    bool showIndexAt(int category) const;
    bool ascendingAt(int category) const;
    // The count bar's text: the count ("count/total" for the tracks with a total of 1 or
    // more), " " and `label` (the category's translated label).
    Q_INVOKABLE static QString countLabel(int category, int count, int total, const QString &label);

    Q_INVOKABLE void blocToChangeCategory(int category);
    // A tapped row of a category's list: a genre opens its page, a category with a list its
    // view-all list, an album, playlist, mix or artist its detail page; a track plays in the
    // user's tap mode. Nothing for a placeholder row.
    Q_INVOKABLE QCoro::QmlTask blocToOpen(int category, int row);
    // `list`: the list the item is of, which plays a track.
    [[nodiscard]] QCoro::Task<> open(ContentItem item, QPointer<ContentAllBloc> list);

    // The loaded tracks of the current pane, or shuffled. Nothing without loaded items.
    Q_INVOKABLE QCoro::QmlTask blocToPlayAll(bool shuffle);
    [[nodiscard]] QCoro::Task<> playAll(bool shuffle);
    // The order button of the current category: the album filter's order for the tracks.
    Q_INVOKABLE void blocToToggleSort();

    // Only the pane on display reacts: it reloads in place when `forceAll` is set or its list
    // is not loaded.
    void onMediaTabRefresh(bool forceAll);

Q_SIGNALS:
    void cardHoverActionsChanged();
    void panesChanged();
    // The category, an order or the filter changed.
    void displayChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicDivisionRoot)

    void update();
    [[nodiscard]] QString pathOf(MusicDivisionCategory category) const;
    QCoro::Task<> shuffleLibrary(
        QList<ContentItem> loaded, QString tracksPath, std::optional<bool> known);
    QCoro::Task<> runPlay(std::function<QCoro::Task<bool>()> action);

    QPointer<MusicFilterBloc> m_filter;
    MusicAlbumsInputs m_inputs;
    MusicDivisionPlay m_play;
    std::unique_ptr<MusicDivisionBloc> m_division;
    std::optional<MusicDivisionCategory> m_shown;
    // By category; children of the root.
    std::array<QPointer<DivisionCategoryPane>, 4> m_panes;
};

} // namespace orvia
