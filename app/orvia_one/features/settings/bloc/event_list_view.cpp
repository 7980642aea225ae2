/*
 * Loads the promotion events and turns them into banner rows for a list model. The load starts in
 * the constructor and again on a retry, and each one ends by setting the loading and failed flags
 * and emitting changed. The fetched events are kept beside the model in the same order, so a
 * tapped row number finds the event to hand to the router.
 */
#include "orvia_one/features/settings/bloc/event_list_view.h"

#include "core/detach.h"
#include "orvia_one/router/url_router.h"
#include "usecases/event_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

EventBannerModel::EventBannerModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant EventBannerModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == ListFileRole)
        return rowAt(index.row()).listFile;
    if (role == TitleRole)
        return rowAt(index.row()).title;
    return {};
}

QHash<int, QByteArray> EventBannerModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {{ListFileRole, "listFile"}, {TitleRole, "title"}};
    return names;
}

QList<int> EventBannerModel::changedRoles(
    const EventBannerRow &before, const EventBannerRow &after) const
{
    QList<int> roles;
    if (before.listFile != after.listFile)
        roles.append(ListFileRole);
    if (before.title != after.title)
        roles.append(TitleRole);
    return roles;
}

QSizeF eventBannerSize(qreal availableWidth)
{
    const qreal width = std::clamp(availableWidth, qreal(200), qreal(328));
    // A width of 328 gives a height of about 160.9, while 200 would give about 98 and is raised to
    // 140. The minimum height applies below a width of about 285.
    return {width, std::max(width * 180 / 367, qreal(140))};
}

EventListView::EventListView(EventUseCases &events, UrlRouter *router, QObject *parent)
    : QObject(parent)
    , m_interceptor(&events)
    , m_router(router)
    , m_banners(new EventBannerModel(this))
{
    detach(load(), u"settings.events"_s);
}

EventListView::~EventListView() = default;

QCoro::Task<> EventListView::load()
{
    QPointer self(this);
    QCoro::Task<std::optional<QList<OrviaEventItem>>> fetching = m_interceptor->fetchEvents();
    std::optional<QList<OrviaEventItem>> answer = co_await std::move(fetching);
    if (!self)
        co_return;
    m_loading = false;
    // Only a missing answer counts as a failure; an answered list with no events leaves this false
    // and clears the banners.
    m_failed = !answer;
    if (!answer) {
        Q_EMIT changed();
        co_return;
    }
    QList<OrviaEventItem> fetched = std::move(*answer);
    QList<EventBannerRow> rows;
    // The index makes repeated event keys distinct, as in "0#ROON" and "3#ROON". An event that
    // moves to another place therefore gets a new row key.
    for (qsizetype i = 0; i < fetched.size(); ++i)
        rows.append({.rowKey = QString::number(i) + u'#' + fetched.at(i).eventKey(),
            .listFile = fetched.at(i).listFile(),
            .title = fetched.at(i).contentAlias()});
    // The events and the banners are replaced with no wait between them, so a row number from the
    // model fits m_events in openEvent(). The rows are built first because the move empties the
    // fetched list.
    m_events = std::move(fetched);
    m_banners->show(rows);
    Q_EMIT changed();
}

void EventListView::retry()
{
    // m_loading starts out true, so a retry during the constructor's own load is ignored too.
    if (m_loading)
        return;
    m_loading = true;
    m_failed = false;
    Q_EMIT changed();
    detach(load(), u"settings.events"_s);
}

void EventListView::openEvent(int row) const
{
    if (!m_router || row < 0 || row >= m_events.size())
        return;
    detach(m_router->push(u"/setting/event/detail"_s, QVariant::fromValue(m_events.at(row))),
        u"settings.eventDetail"_s);
}

} // namespace orvia

#include "moc_event_list_view.cpp"
