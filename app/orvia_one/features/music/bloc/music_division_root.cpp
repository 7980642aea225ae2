/*
 * Runs the division tab: it keeps a list pane for the categories shown so far, opens tapped items,
 * and plays or shuffles the loaded list. State changes of the album filter and of the division
 * bloc both end in update(), which compares the path of a pane with the wanted one and replaces
 * the pane when they differ. Page pushes and reloads are detached, while plays started from a
 * button are awaited through runPlay(), which absorbs their failures. The root owns the division
 * bloc and is the parent of the panes; the filter, router and library are held by pointer.
 */
#include "orvia_one/features/music/bloc/music_division_root.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qsizetype ShuffleSampleSize = 3'000;
const QString GenreRoute = u"/music/genre_detail"_s;

// Drops the fetch's result, because detach() and the busy loader are handed a task without a
// value.
QCoro::Task<> paneLoad(QCoro::Task<ResultValue<bool>> load)
{
    co_await std::move(load);
}

QCoro::Task<bool> playAllOf(ContentRepository *source, QList<ContentItem> items, bool shuffle)
{
    QCoro::Task<> playing = source->playAll(std::move(items), shuffle);
    co_await std::move(playing);
    co_return true;
}

// Plays a random sample of the whole filtered track list when it holds at least the sample
// size (known from the loaded tracks, else asked of the device), else the loaded tracks
// shuffled.
QCoro::Task<bool> shuffleFromLibrary(ContentRepository *library, QList<ContentItem> loaded,
    QString tracksPath, std::optional<bool> known)
{
    StreamerLibraryReads *reads = library->as<StreamerLibraryReads>();
    // Without the library reads no sample can be taken, so large stays false and the loaded tracks
    // are shuffled even when the count is known to reach 3000.
    bool large = reads && known.value_or(false);
    if (reads && !known) {
        QCoro::Task<bool> asking = reads->filteredTracksAtLeast(tracksPath);
        large = co_await std::move(asking);
    }
    if (large) {
        QCoro::Task<QList<ContentItem>> sampling
            = reads->fetchRandomTracksForShufflePlay(tracksPath);
        QList<ContentItem> sample = co_await std::move(sampling);
        // An empty sample leaves the queue alone and does not fall back to the loaded tracks; the
        // action still reports true.
        if (!sample.isEmpty()) {
            QCoro::Task<> playing = reads->playReplacingQueue(std::move(sample));
            co_await std::move(playing);
        }
        co_return true;
    }
    QCoro::Task<> playing = library->playAll(std::move(loaded), true);
    co_await std::move(playing);
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<bool> knownTrackCountAtLeast(const ContentAllState &state)
{
    // Size is tested before the end flag: 3200 loaded tracks at the end of the list give true,
    // 1200 at the end give false, and 1200 with more to come give no answer, so the device is
    // asked.
    if (state.items.size() >= ShuffleSampleSize)
        return true;
    if (state.hasReachedMax)
        return false;
    return std::nullopt;
}

DivisionCategoryPane::DivisionCategoryPane(
    const MusicAlbumsInputs &inputs, QString path, bool showBusy, QObject *parent)
    : QObject(parent), m_path(std::move(path))
{
    if (inputs.makeList) {
        m_bloc = inputs.makeList(
            ContentAllSource{ContentAllViewAll{.viewAll = {.path = m_path, .type = QString()}}});
    }
    // makeList may be unset or yield nothing; the pane then keeps its path but has a null bloc,
    // which is why the root tests bloc() before use.
    if (!m_bloc)
        return;
    // The unique_ptr deletes the bloc, so the QML engine must not claim it for its garbage
    // collector.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    auto load = paneLoad(m_bloc->fetch(true));
    // The same load is handed over once either way; a pane rebuilt off screen takes the quiet
    // branch.
    if (showBusy && inputs.refresh) {
        detach(inputs.refresh->scheduleBusyLoad(inputs.presence, std::move(load)),
            u"musicDivision.firstLoad"_s);
    } else {
        detach(std::move(load), u"musicDivision.firstLoad"_s);
    }
}

DivisionCategoryPane::~DivisionCategoryPane()
{
    if (m_bloc)
        m_bloc->close();
}

MusicDivisionRoot::MusicDivisionRoot(
    MusicFilterBloc &filter, MusicAlbumsInputs inputs, MusicDivisionPlay play, QObject *parent)
    : QObject(parent)
    , m_filter(&filter)
    , m_inputs(std::move(inputs))
    , m_play(std::move(play))
    , m_division(std::make_unique<MusicDivisionBloc>())
{
    QQmlEngine::setObjectOwnership(m_division.get(), QQmlEngine::CppOwnership);
    connect(&filter, &MusicFilterBloc::stateChanged, this, &MusicDivisionRoot::update);
    connect(m_division.get(), &MusicDivisionBloc::stateChanged, this, &MusicDivisionRoot::update);
    if (m_inputs.sections) {
        connect(m_inputs.sections, &ContentSectionServices::cardHoverActionsChanged, this,
            &MusicDivisionRoot::cardHoverActionsChanged);
    }
    // m_shown is still empty, so this run cannot count as a return; it builds the pane of Track,
    // the default category, and leaves the other three null.
    update();
}

CardHoverActions *MusicDivisionRoot::cardHoverActions() const
{
    return m_inputs.sections ? m_inputs.sections->cardHoverActions() : nullptr;
}

MusicDivisionRoot::~MusicDivisionRoot()
{
    // The panes are child objects and go with the QObject base, after the members here, so a
    // pane's destructor must not reach back into the root.
    m_division->close();
}

MusicFilterBloc *MusicDivisionRoot::filterBloc() const
{
    return m_filter;
}

DivisionCategoryPane *MusicDivisionRoot::pane(MusicDivisionCategory category) const
{
    // at() throws past the fourth slot, so plain numbers go through the range check of paneAt()
    // first.
    return m_panes.at(std::size_t(category));
}

DivisionCategoryPane *MusicDivisionRoot::currentPane() const
{
    return pane(m_division->state().category);
}

bool MusicDivisionRoot::showIndex(MusicDivisionCategory category) const
{
    if (category != MusicDivisionCategory::Track)
        return true;
    return m_filter && m_filter->state().showAlphabeticalIndex();
}

QString MusicDivisionRoot::pathOf(MusicDivisionCategory category) const
{
    if (category == MusicDivisionCategory::Track)
        return m_filter ? m_filter->state().tracksPath() : QString();
    return m_division->state().pathFor(category);
}

void MusicDivisionRoot::update()
{
    const MusicDivisionCategory current = m_division->state().category;
    // Going from Track to Genres sets this even on the first visit to Genres; returnedFresh then
    // tells that the pane was just built and needs no second load.
    const bool returned = m_shown && *m_shown != current;
    m_shown = current;
    bool changed = false;
    bool returnedFresh = false;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const auto category = MusicDivisionCategory(i);
        QPointer<DivisionCategoryPane> &pane = m_panes.at(i);
        // A category never shown loads nothing.
        if (!pane && category != current)
            continue;
        const QString path = pathOf(category);
        // An unchanged path keeps the pane and its loaded items. Hidden panes are checked too, so
        // a filter change while Genres shows replaces a Track pane seen earlier.
        if (pane && pane->path() == path)
            continue;
        // Deletion waits for the event loop, so bindings can move to the new pane on panesChanged
        // before the old one dies.
        if (pane)
            pane->deleteLater();
        pane = new DivisionCategoryPane(m_inputs, path, category == current, this);
        changed = true;
        if (category == current)
            returnedFresh = true;
    }
    if (changed)
        Q_EMIT panesChanged();
    Q_EMIT displayChanged();
    if (!returned || returnedFresh)
        return;
    // Back on a category whose window starts at the first item: it reloads from the start.
    ContentAllBloc *list = currentPane() ? currentPane()->bloc() : nullptr;
    // A window that starts further in, say at offset 200, keeps its place, and an unloaded or
    // empty list is not refreshed either.
    if (list && list->isLoaded() && !list->state().items.isEmpty() && list->state().startOffset < 1)
        detach(paneLoad(list->refresh()), u"musicDivision.returned"_s);
}

int MusicDivisionRoot::category() const
{
    return int(m_division->state().category);
}

bool MusicDivisionRoot::followsViewMode(int category)
{
    const auto shown = static_cast<MusicDivisionCategory>(category);
    return shown == MusicDivisionCategory::Artists || shown == MusicDivisionCategory::Composers;
}

QStringList MusicDivisionRoot::labelKeys()
{
    QStringList keys;
    // Counts through the enum, so Composers must stay the last enumerator for the labels to be
    // complete.
    for (int i = 0; i <= int(MusicDivisionCategory::Composers); ++i)
        keys.append(musicDivisionLabelKey(MusicDivisionCategory(i)));
    return keys;
}

QVariantList MusicDivisionRoot::chipItems(const QStringList &labels, int category)
{
    QVariantList chips;
    for (int i = 0; i < labels.size(); ++i)
        chips.append(QVariantMap{{u"label"_s, labels.at(i)}, {u"selected"_s, i == category}});
    return chips;
}

QQmlListProperty<DivisionCategoryPane> MusicDivisionRoot::panes()
{
    using Panes = decltype(m_panes);
    // Passing just a size and a lookup function makes the list read-only for QML; the four slots
    // are always there, null where no pane was built.
    return QQmlListProperty<DivisionCategoryPane>(
        this, &m_panes,
        [](QQmlListProperty<DivisionCategoryPane> *list) {
            return qsizetype(static_cast<Panes *>(list->data)->size());
        },
        [](QQmlListProperty<DivisionCategoryPane> *list, qsizetype index) {
            return static_cast<Panes *>(list->data)->at(std::size_t(index)).data();
        });
}

QVariantList MusicDivisionRoot::indexShown() const
{
    QVariantList shown;
    for (int i = 0; i < int(m_panes.size()); ++i)
        shown.append(showIndexAt(i));
    return shown;
}

QVariantList MusicDivisionRoot::ascending() const
{
    QVariantList orders;
    for (int i = 0; i < int(m_panes.size()); ++i)
        orders.append(ascendingAt(i));
    return orders;
}

DivisionCategoryPane *MusicDivisionRoot::paneAt(int category) const
{
    if (category < 0 || category >= int(m_panes.size()))
        return nullptr;
    return pane(MusicDivisionCategory(category));
}

bool MusicDivisionRoot::showIndexAt(int category) const
{
    return category >= 0 && category < int(m_panes.size())
        && showIndex(MusicDivisionCategory(category));
}

bool MusicDivisionRoot::ascendingAt(int category) const
{
    // Tested first because the division state holds no order for the tracks and would answer true.
    if (category == int(MusicDivisionCategory::Track))
        return m_filter && m_filter->state().ascending();
    if (category < 0 || category >= int(m_panes.size()))
        return true;
    return m_division->state().isAscending(MusicDivisionCategory(category));
}

QString MusicDivisionRoot::countLabel(int category, int count, int total, const QString &label)
{
    QString text = QString::number(count);
    // 120 loaded of 4500 with the label "tracks" gives "120/4500 tracks"; a total of 0 gives "120
    // tracks", and the other categories ignore the total.
    if (category == int(MusicDivisionCategory::Track) && total >= 1)
        text += u'/' + QString::number(total);
    return text + u' ' + label;
}

void MusicDivisionRoot::blocToChangeCategory(int category)
{
    m_division->blocToChangeCategory(category);
}

QCoro::QmlTask MusicDivisionRoot::blocToOpen(int category, int row)
{
    DivisionCategoryPane *shown = paneAt(category);
    ContentAllBloc *list = shown ? shown->bloc() : nullptr;
    if (!list)
        return finishedTask();
    // Rows and item positions can differ, so the model translates; a negative position or one past
    // the loaded items opens nothing.
    const int position = list->model()->positionForRow(row);
    if (position < 0 || position >= list->state().items.size())
        return finishedTask();
    return open(list->state().items.at(position), list);
}

QCoro::Task<> MusicDivisionRoot::open(ContentItem item, QPointer<ContentAllBloc> list)
{
    UrlRouter *router = m_inputs.router;
    if (item.kind == ContentItemKind::category) {
        if (!router)
            co_return;
        // The genre test precedes the path test, so a genre opens its page whether or not it
        // carries a path.
        if (memberText(item.raw, "_viewAllType") == u"MUSIC_GENRE"_s) {
            detach(router->push(GenreRoute, QVariant::fromValue(item)), u"musicDivision.genre"_s);
            co_return;
        }
        const QString path = memberText(item.raw, "_viewAllPath");
        if (path.isEmpty())
            co_return;
        const ContentAllSource source{
            ContentAllViewAll{.viewAll = {.path = path, .type = QString()}}};
        detach(router->push(m_inputs.provider.viewAllRoute(),
                   viewAllRouteExtra(QVariant::fromValue(source), item.title)),
            u"musicDivision.viewAll"_s);
        co_return;
    }
    if (contentItemOpensAsPage(item.kind)) {
        if (router) {
            detach(router->push(m_inputs.provider.detailRoute(), QVariant::fromValue(item)),
                u"musicDivision.detail"_s);
        }
        co_return;
    }
    // The list is a weak pointer, since its pane may be replaced; once it is gone the track is not
    // played.
    if (!list)
        co_return;
    const QueuePlayMode mode = m_play.tapMode ? m_play.tapMode() : QueuePlayMode::replace;
    QCoro::Task<ResultValue<bool>> playing = list->play(std::move(item), mode);
    co_await std::move(playing);
}

void MusicDivisionRoot::onMediaTabRefresh(bool forceAll)
{
    ContentAllBloc *list = currentPane() ? currentPane()->bloc() : nullptr;
    if (!list || (!forceAll && list->isLoaded()))
        return;
    detach(paneLoad(list->fetch()), u"musicDivision.mediaTabRefresh"_s);
}

void MusicDivisionRoot::blocToToggleSort()
{
    if (m_division->state().category == MusicDivisionCategory::Track) {
        if (m_filter)
            m_filter->blocToToggleSort();
        return;
    }
    m_division->blocToToggleDivisionSort();
}

QCoro::QmlTask MusicDivisionRoot::blocToPlayAll(bool shuffle)
{
    return playAll(shuffle);
}

QCoro::Task<> MusicDivisionRoot::playAll(bool shuffle)
{
    DivisionCategoryPane *shown = currentPane();
    if (!shown || !shown->bloc() || shown->bloc()->state().items.isEmpty())
        co_return;
    // A copy, so the items and the count derived from them belong to the same moment.
    const ContentAllState list = shown->bloc()->state();
    if (shuffle && m_play.library && m_filter) {
        QCoro::Task<> shuffling = shuffleLibrary(
            list.items.toList(), m_filter->state().tracksPath(), knownTrackCountAtLeast(list));
        co_await std::move(shuffling);
        co_return;
    }
    ContentRepository *source = &m_inputs.provider.source();
    QCoro::Task<> playing = runPlay([source, items = list.items.toList(), shuffle] {
        return playAllOf(source, items, shuffle);
    });
    co_await std::move(playing);
}

QCoro::Task<> MusicDivisionRoot::shuffleLibrary(
    QList<ContentItem> loaded, QString tracksPath, std::optional<bool> known)
{
    ContentRepository *library = m_play.library;
    // The lambda is no coroutine itself: it passes its captures by value to one, whose frame keeps
    // them after the function object is gone. As a coroutine it would read its captures through
    // the closure, which may be dead after a wait.
    QCoro::Task<> playing = runPlay([library, loaded, tracksPath, known] {
        return shuffleFromLibrary(library, loaded, tracksPath, known);
    });
    co_await std::move(playing);
}

QCoro::Task<> MusicDivisionRoot::runPlay(std::function<QCoro::Task<bool>()> action)
{
    try {
        // The runner's optional result is dropped, so an empty one ends as quietly as a finished
        // play.
        if (m_play.runPlayBusy) {
            QCoro::Task<std::optional<bool>> guarded = m_play.runPlayBusy(std::move(action));
            co_await std::move(guarded);
        } else {
            QCoro::Task<bool> direct = action();
            co_await std::move(direct);
        }
    } catch (const std::exception &) {
        // Showing a play's failure (no playable tracks, a refused request) is the busy
        // runner's; a play started from a button has nobody else to tell.
    }
}

} // namespace orvia

#include "moc_music_division_root.cpp"
