/*
 * Backs an event's page with values read from one stored event and with two actions, opening a
 * partner's page and requesting a coupon. The button's call starts a detached coroutine, which
 * marks the view busy, waits for the answer and then updates the coupon text or shows a toast. The
 * changed signal goes out once when the request starts and once when it ends.
 */
#include "orvia_one/features/settings/bloc/event_detail_view.h"

#include "core/detach.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/event_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

EventDetailView::EventDetailView(Inputs inputs, OrviaEventItem event, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_event(std::move(event))
{ }

EventDetailView::~EventDetailView() = default;

QString EventDetailView::detailImage() const
{
    // value(0) gives an empty string for an event without pictures, where first() would need a
    // list that is not empty.
    return m_event.detailFile().value(0);
}

bool EventDetailView::wideGap() const
{
    return eventKey() == u"AUDIRVANA"_s;
}

bool EventDetailView::hasPartnerOffer() const
{
    const QString key = eventKey();
    return key == u"QOBUZ"_s || key == u"ROON"_s || key == u"AUDIRVANA"_s;
}

void EventDetailView::openPartnerOffer() const
{
    if (!hasPartnerOffer())
        return;
    const QUrl page(m_event.eventUrl().trimmed());
    if (!m_inputs.openExternally || page.isEmpty() || !page.isValid())
        return;
    if (page.scheme() == u"https"_s || page.scheme() == u"http"_s)
        m_inputs.openExternally(page);
}

void EventDetailView::issueCoupon()
{
    if (!m_issuing)
        detach(issueCouponFlow(), u"settings.eventCoupon"_s);
}

QCoro::Task<> EventDetailView::issueCouponFlow()
{
    // The flow is public and can be awaited without going through issueCoupon(), so it keeps its
    // own guard against a second request.
    if (m_issuing)
        co_return;
    m_issuing = true;
    Q_EMIT changed();
    QPointer self(this);
    // The use case answers every failure as an error; anything it throws all the same ends
    // the same way, so the button never stays busy.
    EventCouponResult result;
    try {
        QCoro::Task<EventCouponResult> registering = m_inputs.events.registerCoupon(eventKey());
        result = co_await std::move(registering);
    } catch (const std::exception &) {
        result = {};
    }
    // The page may be closed while the request is out; no member may be touched after the wait
    // until this check has passed.
    if (!self)
        co_return;
    switch (result.status) {
    case EventCouponStatus::success:
        m_couponText = result.couponKey;
        break;
    case EventCouponStatus::exhausted:
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"coupon_exhaust"_s);
        break;
    case EventCouponStatus::overlap:
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"coupon_overlap"_s);
        break;
    case EventCouponStatus::error:
        break;
    }
    m_issuing = false;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_event_detail_view.cpp"
