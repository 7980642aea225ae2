#pragma once

#include "services/kugou/kugou_signed_post.h"

namespace orvia {

// Kugou's account calls: SMS sign-in, the profile, the region checks, the membership purchase
// page and the analytics reports. Each posts the body that the Kugou adapter built (its common
// fields and those of the call) and gives the reply map ("status", "data", "error_msg").
class KugouAuthDioService : public KugouSignedPost
{
public:
    using KugouSignedPost::KugouSignedPost;

    // Sends the SMS code: "mobile", "phone_code"; no "userid" nor "token".
    QCoro::Task<Json> mobileCode(Json body);
    // Signs in: "account_type" 87, "openid", "access_token", "phone_code".
    QCoro::Task<Json> mobileLogin(Json body);
    QCoro::Task<Json> userInfo(Json body);
    QCoro::Task<Json> updateNickname(Json body);
    QCoro::Task<Json> updatePic(Json body);
    QCoro::Task<Json> userIp(Json body);
    QCoro::Task<Json> allowArea(Json body);
    QCoro::Task<Json> vipBuyPage(Json body);
    // Reports one analytics event ("page_exposure", "page_click", "login", "play", "favor",
    // "download", "search") with its fields. The event name goes into the path as one segment.
    QCoro::Task<Json> dataReport(QString event, Json body);
};

} // namespace orvia
