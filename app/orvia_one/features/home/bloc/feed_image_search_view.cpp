/*
 * Searches web pictures page by page and hands the chosen thumbnails back when the page closes.
 * Typed text, a submit and the end of the grid all lead to search(), which starts fetch(); a new
 * query raises m_generation, and fetch() drops an answer whose generation is out of date. The
 * selection is kept apart from the hits, so it outlives a change of query. Done and back both set
 * m_closed, after which no new search starts and late answers are ignored.
 */
#include "orvia_one/features/home/bloc/feed_image_search_view.h"

#include "core/detach.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_page.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/naver_image_search_use_cases.h"

#include <QPointer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int FeedImageSearchHitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant FeedImageSearchHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Hit &hit = m_hits.at(index.row());
    switch (role) {
    case ThumbnailRole:
        return hit.thumbnail;
    case LinkRole:
        return hit.link;
    case SelectedRole:
        return hit.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> FeedImageSearchHitModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {ThumbnailRole, "thumbnail"}, {LinkRole, "link"}, {SelectedRole, "selected"}};
    return names;
}

void FeedImageSearchHitModel::append(const QList<Hit> &hits)
{
    if (hits.isEmpty())
        return;
    // The last row is inclusive: 30 hits added to 30 become rows 30 to 59.
    beginInsertRows({}, int(m_hits.size()), int(m_hits.size() + hits.size()) - 1);
    m_hits.append(hits);
    endInsertRows();
    Q_EMIT countChanged();
}

void FeedImageSearchHitModel::clear()
{
    // An empty list has no last row, so the range below would end at -1.
    if (m_hits.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_hits.size()) - 1);
    m_hits.clear();
    endRemoveRows();
    Q_EMIT countChanged();
}

void FeedImageSearchHitModel::markSelected(const QStringList &selected)
{
    for (int row = 0; row < m_hits.size(); ++row) {
        // Rows are matched by thumbnail, so two hits with the same thumbnail are marked together.
        const bool now = selected.contains(m_hits.at(row).thumbnail);
        if (m_hits.at(row).selected == now)
            continue;
        m_hits[row].selected = now;
        const QModelIndex changed = index(row);
        // Names the one row and role that changed, so the other cells are not refreshed.
        Q_EMIT dataChanged(changed, changed, {SelectedRole});
    }
}

FeedImageSearchView::FeedImageSearchView(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_hits(new FeedImageSearchHitModel(this))
{
    m_query = m_in.initialQuery.trimmed();
    m_text = m_query;
    // A query of blanks alone is empty after trimming and leaves the field open for typing.
    m_locked = !m_query.isEmpty();
    if (m_locked)
        search(true);
}

FeedImageSearchView::~FeedImageSearchView() = default;

int FeedImageSearchView::columnsFor(qreal windowWidth, qreal windowHeight) const
{
    return gridColumnsFor(windowWidth, windowHeight, true, 3);
}

void FeedImageSearchView::blocToEditText(const QString &text)
{
    if (m_locked || m_closed)
        return;
    m_text = text;
    // The text is read when the timer fires, not when it is set, so the latest typing is searched.
    m_typing = m_in.clock.singleShot(TypingDelay, this, [this] { takeText(m_text); });
}

void FeedImageSearchView::blocToSubmit(const QString &text)
{
    if (m_locked || m_closed)
        return;
    m_typing.cancel();
    m_text = text;
    takeText(text);
}

void FeedImageSearchView::takeText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Compared after trimming: going from "cat" to "cat " keeps the hits and asks nothing.
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    search(true);
}

void FeedImageSearchView::blocToLoadMore()
{
    if (!m_closed)
        search(false);
}

void FeedImageSearchView::search(bool reset)
{
    if (m_query.isEmpty()) {
        // Makes an answer still under way out of date. That answer will not reset the loading
        // flags, so they are cleared here.
        ++m_generation;
        m_hits->clear();
        m_hasMore = false;
        m_loading = false;
        m_loadingMore = false;
        Q_EMIT stateChanged();
        return;
    }
    // A new search does not wait for a running one: the older answer is dropped by its generation.
    if (reset) {
        ++m_generation;
        m_page = 1;
        m_hits->clear();
        m_hasMore = true;
        m_loading = true;
    } else {
        // One request at a time, otherwise reaching the end twice would fetch the same m_page
        // twice and show its hits double.
        if (!m_hasMore || m_loadingMore || m_loading)
            return;
        m_loadingMore = true;
    }
    Q_EMIT stateChanged();
    detach(fetch(m_query, m_page), u"imageSearch.fetch"_s);
}

QCoro::Task<> FeedImageSearchView::fetch(QString query, int page)
{
    QPointer self(this);
    // Kept from before the wait, to tell afterwards whether a newer search has begun.
    const quint64 generation = m_generation;
    auto asking = m_in.search.search(std::move(query), page);
    const std::optional<NaverImageSearchResult> result = co_await std::move(asking);
    // Leaves the loading flags as they are, since by now they belong to the newer search.
    if (!self || m_closed || generation != m_generation)
        co_return;
    if (result) {
        QList<FeedImageSearchHitModel::Hit> hits;
        // Hits already chosen under an earlier query or page arrive marked.
        for (const NaverImageSearchItem &item : result->items)
            hits.append({.link = item.link,
                .thumbnail = item.thumbnail,
                .selected = m_selected.contains(item.thumbnail)});
        m_hits->append(hits);
        m_hasMore = result->hasMore();
        // Moves on only after a success, so the next request asks for the page after the one just
        // added.
        ++m_page;
    } else {
        // Stops blocToLoadMore from asking again; a new query sets it back to true.
        m_hasMore = false;
    }
    m_loading = false;
    m_loadingMore = false;
    Q_EMIT stateChanged();
}

void FeedImageSearchView::blocToToggleSelect(int row)
{
    if (row < 0 || row >= m_hits->count())
        return;
    const QString thumbnail = m_hits->hits().at(row).thumbnail;
    // Tested before the limit, so with 3 of 3 selected a tap on a chosen picture still frees a
    // place.
    if (m_selected.contains(thumbnail)) {
        m_selected.removeAll(thumbnail);
    } else if (m_selected.size() < m_in.maxSelect) {
        m_selected.append(thumbnail);
    } else {
        if (m_in.toasts)
            m_in.toasts->show(qtTrId("feed_image_select_max").arg(m_in.maxSelect));
        return;
    }
    m_hits->markSelected(m_selected);
    Q_EMIT stateChanged();
}

void FeedImageSearchView::blocToDone()
{
    if (m_selected.isEmpty() || m_closed)
        return;
    // Set before the callback, so a second tap or a back during closing cannot pop another page.
    m_closed = true;
    m_typing.cancel();
    if (m_in.close)
        m_in.close(m_selected);
}

void FeedImageSearchView::blocToBack()
{
    if (m_closed)
        return;
    m_closed = true;
    m_typing.cancel();
    if (m_in.close)
        m_in.close(std::nullopt);
}

QCoro::Task<std::optional<QStringList>> showFeedImageSearchScreen(NavigationContext context,
    NaverImageSearchUseCases &search, Clock &clock, ToastBloc *toasts, int maxSelect,
    QString initialQuery)
{
    // The view lives as long as the page is shown; it goes once the page has closed.
    auto holder = std::make_unique<QObject>();
    // Copied before the context is moved away below, and weak because the router may go before the
    // page closes.
    QPointer<PlayerAwareGoRouter> router = context.router;
    auto *view = new FeedImageSearchView(
        {.search = search,
            .clock = clock,
            .toasts = toasts,
            .maxSelect = maxSelect,
            .initialQuery = std::move(initialQuery),
            .close =
                [router](std::optional<QStringList> chosen) {
                    // A list marks "done" and an invalid value marks back; the type test at the
                    // end relies on this.
                    if (router)
                        router->pop(chosen ? QVariant(*chosen) : QVariant());
                }},
        holder.get());
    RoutePage page = RoutePage::plain(u"FeedImageSearchScreen"_s,
        QUrl(u"qrc:/Orvia/Features/Home/FeedImageSearchScreen.qml"_s),
        {{u"view"_s, QVariant::fromValue<QObject *>(view)}});
    QCoro::Task<QVariant> shown = pushShellPage(std::move(context), std::move(page));
    const QVariant result = co_await std::move(shown);
    // The page may still be on its way out and reading the view: it goes with the next turn.
    holder.release()->deleteLater();
    // Any result that is not a list, however the page was left, counts as nothing chosen.
    if (result.typeId() != QMetaType::QStringList)
        co_return std::nullopt;
    co_return result.toStringList();
}

} // namespace orvia

#include "moc_feed_image_search_view.cpp"
