/*
 * Lists and removes a member's streamers and remote controls on the cloud base that the caller
 * passes in. The two reads send a GET and build a record from the reply body with its fromJson,
 * while the two removals answer the flag of sendForFlag. Nothing is caught, so an exception from
 * sending passes through to the caller.
 */
#include "services/cloud/orvia_member_device_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<MemberDeviceListData> OrviaMemberDeviceDioService::fetchMemberDevices(
    QString base, QString token)
{
    RequestOptions options = request(u"GET"_s, base + u"/member/device"_s, bearerWhenGiven(token));
    const HttpResponse answer = co_await send(std::move(options));
    co_return MemberDeviceListData::fromJson(bodyOf(answer));
}

QCoro::Task<MemberRcListData> OrviaMemberDeviceDioService::fetchMemberRcDevices(
    QString base, QString token)
{
    RequestOptions options = request(u"GET"_s, base + u"/member/rc"_s, bearerWhenGiven(token));
    const HttpResponse answer = co_await send(std::move(options));
    co_return MemberRcListData::fromJson(bodyOf(answer));
}

QCoro::Task<bool> OrviaMemberDeviceDioService::deleteDevice(
    QString base, QString deviceId, QString token)
{
    Json body = Json::object();
    // The text id goes into the DELETE's body under "orviaId"; deleteRc puts its number into the
    // path and sends no body.
    body["orviaId"] = toStd(deviceId);
    RequestOptions options
        = request(u"DELETE"_s, base + u"/member/device"_s, bearerWhenGiven(token), std::move(body));
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaMemberDeviceDioService::deleteRc(QString base, qint64 rcId, QString token)
{
    RequestOptions options = request(
        u"DELETE"_s, base + u"/member/rc/"_s + QString::number(rcId), bearerWhenGiven(token));
    co_return co_await sendForFlag(std::move(options));
}

} // namespace orvia
