#include "services/streamer/orvia_cd_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

QCoro::Task<Json> OrviaCdDioService::getList(QString base)
{
    return postReading(device_call::controlUrl(base, u"/cd.list.get"_s), Json::object());
}

QCoro::Task<> OrviaCdDioService::play(QString base, int position)
{
    Json body = Json::object();
    body["position"] = position;
    co_await post(device_call::controlUrl(base, u"/cd.play"_s), std::move(body));
}

QCoro::Task<> OrviaCdDioService::playStop(QString base)
{
    RequestOptions options
        = RequestOptions::post(device_call::controlUrl(base, u"/cd.play.stop"_s));
    options.headers.set(u"Content-Type"_s, u"application/json"_s);
    options.headers.set(u"content-length"_s, u"0"_s);
    // The client has no send time-out of its own: with no body there is nothing to send, so
    // the receive limit bounds the whole exchange.
    options.receiveTimeout = 8s;
    options.extra.set(u"noRetry"_s, true);
    options.extra.set(u"skipOrviaAuth"_s, true);
    co_await send(std::move(options));
}

QCoro::Task<> OrviaCdDioService::out(QString base)
{
    co_await post(device_call::controlUrl(base, u"/cd.out"_s), Json::object());
}

} // namespace orvia
