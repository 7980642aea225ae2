#include "services/kugou/kugou_auth_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> KugouAuthDioService::mobileCode(Json body)
{
    return kugouPost(u"/user/mobile/code"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::mobileLogin(Json body)
{
    return kugouPost(u"/user/login"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::userInfo(Json body)
{
    return kugouPost(u"/user/info"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::updateNickname(Json body)
{
    return kugouPost(u"/user/update_nickname"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::updatePic(Json body)
{
    return kugouPost(u"/user/update_pic"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::userIp(Json body)
{
    return kugouPost(u"/user/ip"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::allowArea(Json body)
{
    return kugouPost(u"/user/allow_area"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::vipBuyPage(Json body)
{
    return kugouPost(u"/vip/buypage/query"_s, std::move(body));
}

QCoro::Task<Json> KugouAuthDioService::dataReport(QString event, Json body)
{
    co_return co_await kugouPost(u"/bi_report/"_s + encodedPathSegment(event), std::move(body));
}

} // namespace orvia
