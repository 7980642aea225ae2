/*
 * Holds one album list for the filter's current recommendation path and puts another in its place
 * when that path changes. The constructor makes the first list by calling filterChanged() itself,
 * and later calls come from the filter's signal. Reshuffling, opening an item and media-tab
 * refreshes all work on the list held at that moment, and do nothing while there is none. A load
 * can outlast the list it was asked for, so the reshuffle path carries a QPointer to the list and
 * not the list itself.
 */
#include "orvia_one/features/music/bloc/music_recommend_root.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Drops the load's result, since the callers below hand over a task without a value. The task is
// moved in, so this coroutine keeps it alive until the load ends.
QCoro::Task<> recommendLoad(QCoro::Task<ResultValue<bool>> load)
{
    co_await std::move(load);
}

// The list may have been replaced by a new filter before the busy operation began.
QCoro::Task<ResultValue<bool>> fetchFromStart(QPointer<ContentAllBloc> list)
{
    if (!list)
        co_return ResultValue<bool>{};
    QCoro::Task<ResultValue<bool>> loading = list->fetch(true);
    co_return co_await std::move(loading);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicRecommendRoot::MusicRecommendRoot(
    MusicFilterBloc &filter, MusicAlbumsInputs inputs, QObject *parent)
    : QObject(parent), m_filter(&filter), m_inputs(std::move(inputs))
{
    connect(&filter, &MusicFilterBloc::stateChanged, this, &MusicRecommendRoot::filterChanged);
    if (m_inputs.sections) {
        connect(m_inputs.sections, &ContentSectionServices::cardHoverActionsChanged, this,
            &MusicRecommendRoot::cardHoverActionsChanged);
    }
    // The first pass always tries to make a list: `m_bloc` is still null, so the path comparison
    // cannot end it early, even for an empty path.
    filterChanged();
}

CardHoverActions *MusicRecommendRoot::cardHoverActions() const
{
    return m_inputs.sections ? m_inputs.sections->cardHoverActions() : nullptr;
}

MusicRecommendRoot::~MusicRecommendRoot()
{
    if (m_bloc)
        m_bloc->close();
}

MusicFilterBloc *MusicRecommendRoot::filterBloc() const
{
    return m_filter;
}

QString MusicRecommendRoot::countLabel(int count, const QString &label)
{
    return QString::number(count) + u' ' + label;
}

void MusicRecommendRoot::filterChanged()
{
    if (!m_filter)
        return;
    const QString path = m_filter->state().recommendPath();
    // Without a list the same path does not stop here, so a factory that gave null is asked again
    // on the next filter change.
    if (m_bloc && path == m_path)
        return;
    m_path = path;
    if (m_bloc)
        m_bloc->close();
    // Destroying the old list clears the QPointers to it, which is how a waiting reshuffle learns
    // that its list is gone.
    m_bloc.reset();
    if (m_inputs.makeList) {
        m_bloc = m_inputs.makeList(
            ContentAllSource{ContentAllViewAll{.viewAll = {.path = m_path, .type = QString()}}});
    }
    if (m_bloc) {
        QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
        auto load = recommendLoad(m_bloc->fetch());
        if (m_inputs.refresh) {
            detach(m_inputs.refresh->scheduleBusyLoad(m_inputs.presence, std::move(load)),
                u"musicRecommend.firstLoad"_s);
        } else {
            detach(std::move(load), u"musicRecommend.firstLoad"_s);
        }
    }
    // Sent even when no list was made, so that bindings drop the old pointer and read null.
    Q_EMIT listChanged();
}

QCoro::QmlTask MusicRecommendRoot::blocToReshuffle()
{
    return reshuffle();
}

QCoro::Task<> MusicRecommendRoot::reshuffle()
{
    if (!m_bloc || (m_inputs.busy && m_inputs.busy->activeCount() >= 1))
        co_return;
    // Taken before any wait. A filter change may replace `m_bloc` meanwhile, and the reshuffle
    // must not move on to the new list, which has its own first load.
    const QPointer<ContentAllBloc> list = m_bloc.get();
    if (!m_inputs.busy) {
        QCoro::Task<ResultValue<bool>> loading = fetchFromStart(list);
        co_await std::move(loading);
        co_return;
    }
    QCoro::Task<ResultValue<bool>> loading
        = m_inputs.busy->run([list] { return fetchFromStart(list); });
    co_await std::move(loading);
}

void MusicRecommendRoot::openItem(int row)
{
    if (!m_bloc || !m_inputs.router)
        return;
    // Rows and items are counted apart, so the row is mapped first. With 20 items loaded,
    // positions 0 to 19 open a page; a negative one or 20 does nothing.
    const int position = m_bloc->model()->positionForRow(row);
    if (position < 0 || position >= m_bloc->state().items.size())
        return;
    const ContentItem item = m_bloc->state().items.at(position);
    detach(m_inputs.router->push(m_inputs.provider.detailRoute(), QVariant::fromValue(item)),
        u"musicRecommend.openItem"_s);
}

void MusicRecommendRoot::onMediaTabRefresh(bool force)
{
    if (!m_bloc)
        return;
    // Without `force`, a loaded list with 12 albums is left alone, while one that loaded with no
    // albums is fetched again. The fetch leaves out the `true` that a reshuffle passes.
    if (!force && m_bloc->isLoaded() && !m_bloc->state().items.isEmpty())
        return;
    detach(recommendLoad(m_bloc->fetch()), u"musicRecommend.mediaTabRefresh"_s);
}

} // namespace orvia

#include "moc_music_recommend_root.cpp"
