/*
 * Lists the member's events and registers coupons for them through GET requests built by
 * memberRequest. events() lets failures pass, while registerCoupon() turns some of them into
 * ordinary results.
 */
#include "services/cloud/orvia_event_dio_service.h"

#include "core/lenient_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> OrviaEventDioService::events(QString token)
{
    RequestOptions options = memberRequest(u"GET"_s, bases().cloud + u"/event"_s, token, true);
    options.queryParameters["page"] = 0;
    options.queryParameters["pageSize"] = 10;
    options.queryParameters["resolutionType"] = "MOBILE";
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> OrviaEventDioService::registerCoupon(
    QString deviceKey, QString eventKey, QString token)
{
    RequestOptions options = memberRequest(
        u"GET"_s, bases().cloud + u"/event/registCoupon/"_s + pathSegment(eventKey), token, true);
    options.queryParameters["deviceKey"] = toStd(deviceKey);
    Json refused;
    try {
        co_return co_await sendForMap(std::move(options));
    } catch (const HttpFailure &failure) {
        // With no response, or a body that is not a map, the original failure is thrown on. A map
        // such as {"code":"404.17"} is returned like a success, so callers must read the code.
        const Json body = failure.response() ? bodyOf(*failure.response()) : Json();
        if (!body.is_object())
            throw;
        refused = body;
    }
    co_return refused;
}

} // namespace orvia
