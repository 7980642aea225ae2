#pragma once

#include "core/device_connection.h"
#include "services/records/device_menu_records.h"
#include "usecases/member_use_cases.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class OrviaEventDioService;

enum class EventCouponStatus {
    success,
    exhausted, // no coupons left
    overlap, // this streamer already has one
    error,
};

struct EventCouponResult
{
    EventCouponStatus status = EventCouponStatus::error;
    // Set only with success; may be empty.
    QString couponKey = {};

    friend bool operator==(const EventCouponResult &, const EventCouponResult &) = default;
};

// The maker's promotion events, and the coupon an event issues to the connected streamer.
// Never throws: a failed list is empty and a failed coupon request is an error.
class EventUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        OrviaEventDioService &events;
        MemberAccessToken accessToken;
        // The current streamer, read at each call.
        std::function<DeviceConnection()> connection;
    };

    explicit EventUseCases(Inputs inputs);

    EventUseCases(const EventUseCases &) = delete;
    EventUseCases &operator=(const EventUseCases &) = delete;

    // The first ten events, pictures for a small screen; nothing when the list could not be
    // read (an empty list is the cloud's answer that there is no event).
    [[nodiscard]] QCoro::Task<std::optional<QList<OrviaEventItem>>> fetchEvents();
    // `eventKey` is the event's OrviaEventItem::eventKey(). The streamer is named by its device
    // key (its trimmed device token less the last four characters); without a streamer the key
    // is empty and the cloud decides.
    [[nodiscard]] QCoro::Task<EventCouponResult> registerCoupon(QString eventKey);

    // The cloud's answer to a coupon request: "404.18" exhausted, "404.17" overlap, any code
    // but "200" an error, "200" success with the "couponKey" of the "coupon" map.
    [[nodiscard]] static EventCouponResult readCouponReply(const Json &reply);
    // The device key of `connection` by the rule above; empty without a token.
    [[nodiscard]] static QString deviceKeyFor(const DeviceConnection &connection);

private:
    [[nodiscard]] QString token() const;

    Inputs m_in;
};

} // namespace orvia
