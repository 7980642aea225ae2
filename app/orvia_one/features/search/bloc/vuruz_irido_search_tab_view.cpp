/*
 * Presents the radio search bloc to QML: it reads the labels and flags from the bloc's state and
 * turns taps into bloc calls whose tasks are detached. Each state change runs follow, which fills
 * the channel model, emits changed() and, for a newly loaded search or total, informs the global
 * search and restores the scroll offset. The pills open a picker, one at a time under m_picking,
 * and send the choice back as a new filter. m_scrollKey names the search whose offset is being
 * kept and is empty until a search has loaded.
 */
#include "orvia_one/features/search/bloc/vuruz_irido_search_tab_view.h"

#include "core/detach.h"
#include "orvia_one/features/search/bloc/global_search_bloc.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "orvia_one/shared/radio/vuruz_irido_pickers.h"
#include "ui_kit/scroll_position_restorer.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString categoryId(const std::optional<RadioCategory> &category)
{
    return category ? category->id : QString();
}

// A category without a name falls back to the "all" text just like an unset one, so the pill is
// not blank.
QString labelOr(const std::optional<RadioCategory> &category, const char *allKey)
{
    return category && !category->name.isEmpty() ? category->name : qtTrId(allKey);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Unset parts keep their place, so region "3" and language "3" give different keys. The query
// "jazz" with genre "12" and language "3" gives "jazz|12||3|". The separators also mean that a key
// made here is not empty.
QString vuruzIridoSearchScrollKey(const VuruzIridoSearchState &state)
{
    const VuruzIridoSearchFilter &filter = state.filter;
    return QStringList{state.query, categoryId(filter.genre), categoryId(filter.region),
        categoryId(filter.language),
        filter.sortType ? vuruzIridoSortApiValue(*filter.sortType) : QString()}
        .join(u'|');
}

VuruzIridoSearchTabView::VuruzIridoSearchTabView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_channels(std::make_unique<VuruzIridoChannelListModel>(VuruzIridoTileKind::listTile))
    , m_restorer(std::make_unique<ScrollPositionRestorer>(m_inputs.clock))
{
    // Both objects belong to the unique_ptrs. Without this mark the QML engine could take them
    // over and delete them a second time.
    QQmlEngine::setObjectOwnership(m_channels.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_restorer.get(), QQmlEngine::CppOwnership);
    connect(m_inputs.bloc.get(), &BlocBase::stateChanged, this, &VuruzIridoSearchTabView::follow);
}

VuruzIridoSearchTabView::~VuruzIridoSearchTabView()
{
    // Closed while the models still exist, since members are destroyed only after this body.
    m_inputs.bloc->close();
}

bool VuruzIridoSearchTabView::isInitialLoading() const
{
    return bloc()->state().isInitialLoading();
}

// True only for a loaded search without channels, which includes an empty query. Before the first
// search, during loading and after an error the tab has other things to show.
bool VuruzIridoSearchTabView::isEmpty() const
{
    const VuruzIridoSearchState &state = bloc()->state();
    return !state.isInitialLoading() && state.status != VuruzIridoSearchStatus::initial
        && state.status != VuruzIridoSearchStatus::error && state.items.isEmpty();
}

// A failed later page does not count, as the bloc then keeps its list and its loaded status.
bool VuruzIridoSearchTabView::hasFailed() const
{
    const VuruzIridoSearchState &state = bloc()->state();
    return state.status == VuruzIridoSearchStatus::error && state.items.isEmpty();
}

bool VuruzIridoSearchTabView::hasMore() const
{
    return !bloc()->state().hasReachedMax && !bloc()->state().query.isEmpty();
}

bool VuruzIridoSearchTabView::isLoadingMore() const
{
    return bloc()->state().loadingMore;
}

QString VuruzIridoSearchTabView::genreLabel() const
{
    return labelOr(bloc()->state().filter.genre, "orvia_radio_all_genre");
}

QString VuruzIridoSearchTabView::regionLabel() const
{
    return labelOr(bloc()->state().filter.region, "orvia_radio_all_region");
}

QString VuruzIridoSearchTabView::languageLabel() const
{
    return labelOr(bloc()->state().filter.language, "orvia_radio_all_language");
}

QString VuruzIridoSearchTabView::sortLabel() const
{
    const std::optional<VuruzIridoSortType> sort = bloc()->state().filter.sortType;
    // The temporary byte array lives until the end of this full expression, so its pointer is
    // valid for the whole qtTrId call. Storing the pointer first would leave it dangling.
    return qtTrId(
        sort ? vuruzIridoSortLabelKey(*sort).toUtf8().constData() : "my_radio_sort_select_title");
}

void VuruzIridoSearchTabView::setQuery(const QString &query)
{
    bloc()->add(VuruzIridoSearchQueryChanged{.query = query});
}

void VuruzIridoSearchTabView::blocToLoadMore()
{
    detach(bloc()->blocToLoadMore(), u"radioSearch.more"_s);
}

void VuruzIridoSearchTabView::blocToRetry()
{
    // Sends the unchanged filter because the bloc ignores a query equal to the current one but
    // runs a search for any filter event.
    detach(bloc()->blocToFilterChanged(bloc()->state().filter), u"radioSearch.retry"_s);
}

void VuruzIridoSearchTabView::blocToPlay(int index)
{
    // The reply is not shown: a refused play tells its own toast on the streamer's side.
    detach(bloc()->blocToPlay(index), u"radioSearch.play"_s);
}

void VuruzIridoSearchTabView::blocToToggleFavorite(int index)
{
    const QList<RadioChannel> &items = bloc()->state().items;
    // The index comes from QML and may be outdated or -1, and at() must not be called outside the
    // list.
    if (index >= 0 && index < items.size())
        detach(bloc()->blocToToggleFavorite(items.at(index)), u"radioSearch.favorite"_s);
}

void VuruzIridoSearchTabView::pick(const QString &pill)
{
    // A second tap while a picker is open does nothing. A QCoro task runs at once up to its first
    // wait, so m_picking is already set when the detached call returns.
    if (m_picking || !m_inputs.dialogs)
        return;
    if (pill == u"sort"_s)
        detach(pickSort(), u"radioSearch.sort"_s);
    else if (m_inputs.cloud)
        detach(pickCategory(pill), u"radioSearch.category"_s);
}

QCoro::Task<> VuruzIridoSearchTabView::pickCategory(QString kind)
{
    QPointer self(this);
    m_picking = true;
    const VuruzIridoSearchFilter filter = bloc()->state().filter;
    // Any kind other than "genre" and "region" is treated as the language, here and in the two
    // choices below.
    const std::optional<RadioCategory> current = kind == u"genre"_s ? filter.genre
        : kind == u"region"_s                                       ? filter.region
                                                                    : filter.language;
    const char *titleKey = kind == u"genre"_s ? "orvia_radio_all_genre"
        : kind == u"region"_s                 ? "orvia_radio_all_region"
                                              : "orvia_radio_all_language";
    QCoro::Task<std::optional<VuruzIridoCategoryPick>> picking = showVuruzIridoCategoryPicker(
        *m_inputs.dialogs, *m_inputs.cloud, current, qtTrId(titleKey), kind, qtTrId(titleKey));
    const std::optional<VuruzIridoCategoryPick> picked = co_await std::move(picking);
    if (!self)
        co_return;
    // Cleared before the test for a pick, or a dismissed picker would leave the pills blocked.
    m_picking = false;
    if (!picked)
        co_return;
    // The filter is read again after the wait, so the pick changes its own field and keeps
    // whatever the others hold by now.
    const VuruzIridoSearchFilter now = bloc()->state().filter;
    const VuruzIridoSearchFilter next = kind == u"genre"_s ? now.withGenre(picked->category)
        : kind == u"region"_s                              ? now.withRegion(picked->category)
                                                           : now.withLanguage(picked->category);
    detach(bloc()->blocToFilterChanged(next), u"radioSearch.filter"_s);
}

QCoro::Task<> VuruzIridoSearchTabView::pickSort()
{
    QPointer self(this);
    m_picking = true;
    // With no sort set the picker opens on popular, although the search itself sends no sort.
    // Dismissing it keeps the sort unset.
    const VuruzIridoSortType current
        = bloc()->state().filter.sortType.value_or(VuruzIridoSortType::popular);
    QCoro::Task<std::optional<VuruzIridoSortType>> picking = showVuruzIridoSortPicker(
        *m_inputs.dialogs, current, qtTrId("my_radio_sort_select_title"));
    const std::optional<VuruzIridoSortType> picked = co_await std::move(picking);
    if (!self)
        co_return;
    m_picking = false;
    if (!picked)
        co_return;
    detach(bloc()->blocToFilterChanged(bloc()->state().filter.withSortType(*picked)),
        u"radioSearch.filter"_s);
}

void VuruzIridoSearchTabView::scrolled()
{
    // Movements made by the restorer itself are not saved, as they would overwrite the offset it
    // is bringing back.
    if (!m_scrollKey.isEmpty() && !m_restorer->isRestoring())
        m_restorer->save(m_scrollKey);
}

void VuruzIridoSearchTabView::follow()
{
    // A copy, so the rest of this method works on one state even if a slot run by changed() leads
    // to a newer one. m_previous is replaced before the signal for the same reason.
    const VuruzIridoSearchState state = bloc()->state();
    m_channels->setChannels(state.items);
    const VuruzIridoSearchState previous = m_previous;
    m_previous = state;
    Q_EMIT changed();
    const bool loaded = state.status == VuruzIridoSearchStatus::loaded;
    // Goes on when a search becomes loaded or when a loaded one has a new total, query or filter.
    // A favourite flip, or a second page with the total still at 137, stops here and does not move
    // the list.
    if (!loaded
        || (previous.status == VuruzIridoSearchStatus::loaded
            && previous.totalCount == state.totalCount && previous.query == state.query
            && previous.filter == state.filter))
        return;
    if (m_inputs.global)
        m_inputs.global->add(GlobalSearchCountOverrideEvent{
            .query = state.query, .service = SearchService::vuruzIrido, .count = state.totalCount});
    const QString key = vuruzIridoSearchScrollKey(state);
    // A retry gives the same key and needs no save under another one.
    if (!m_scrollKey.isEmpty() && m_scrollKey != key)
        m_restorer->save(m_scrollKey);
    m_scrollKey = key;
    // An empty list has no offset to return to.
    if (!state.items.isEmpty()) {
        // The condition holds a QPointer, so a list destroyed before it is called counts as not
        // visible instead of being read through a dangling pointer.
        QPointer<QQuickItem> list(m_restorer->list());
        m_restorer->restore(key, [list] { return list && list->isVisible(); });
    }
}

} // namespace orvia

#include "moc_vuruz_irido_search_tab_view.cpp"
