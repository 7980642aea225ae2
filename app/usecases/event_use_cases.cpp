/*
 * Fetches the promotion events and requests coupons from the cloud, turning exceptions from the
 * requests into plain results. Both calls read the member's token afresh, and the coupon request
 * also derives a device key from the current connection. The reply's code then decides the coupon
 * status.
 */
#include "usecases/event_use_cases.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/cloud/orvia_event_dio_service.h"
#include "usecases/device_key.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

EventUseCases::EventUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

QString EventUseCases::token() const
{
    return signedInToken(m_in.accessToken).value_or(QString());
}

QCoro::Task<std::optional<QList<OrviaEventItem>>> EventUseCases::fetchEvents()
{
    const QString bearer = token();
    try {
        const Json reply = co_await m_in.events.events(bearer);
        // Parsing sits inside the try as well, so a reply that makes it throw counts as a failed
        // list.
        co_return OrviaEventItem::listFromJson(reply);
    } catch (const std::exception &error) {
        Logging::w(u"events: the event list failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"events: the event list failed"_s);
    }
    co_return std::nullopt;
}

QString EventUseCases::deviceKeyFor(const DeviceConnection &connection)
{
    std::optional<QString> token = connection.orviaToken;
    if (token)
        token = token->trimmed();
    return deviceKeyOf(token).value_or(QString());
}

EventCouponResult EventUseCases::readCouponReply(const Json &reply)
{
    const QString code = memberText(reply, "code");
    if (code == u"404.18"_s)
        return {.status = EventCouponStatus::exhausted};
    if (code == u"404.17"_s)
        return {.status = EventCouponStatus::overlap};
    if (code != u"200"_s)
        return {.status = EventCouponStatus::error};
    // A missing or non-object coupon still counts as success, with an empty key.
    const Json *coupon = presentMember(reply, "coupon");
    const QString couponKey
        = coupon && coupon->is_object() ? memberText(*coupon, "couponKey") : QString();
    return {.status = EventCouponStatus::success, .couponKey = couponKey};
}

QCoro::Task<EventCouponResult> EventUseCases::registerCoupon(QString eventKey)
{
    const QString deviceKey = m_in.connection ? deviceKeyFor(m_in.connection()) : QString();
    const QString bearer = token();
    try {
        const Json reply = co_await m_in.events.registerCoupon(deviceKey, eventKey, bearer);
        co_return readCouponReply(reply);
    } catch (const std::exception &error) {
        Logging::w(u"events: the coupon request failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"events: the coupon request failed"_s);
    }
    // Reached only after an exception; the default status is error.
    co_return EventCouponResult{};
}

} // namespace orvia
