#include "services/streamer/streamer_dio_service.h"

namespace orvia {

QCoro::Task<> StreamerDioService::post(QString url, RequestBody body)
{
    RequestOptions options = RequestOptions::post(std::move(url), std::move(body));
    co_await send(std::move(options));
}

QCoro::Task<Json> StreamerDioService::postReading(QString url, RequestBody body)
{
    RequestOptions options = RequestOptions::post(std::move(url), std::move(body));
    const HttpResponse answer = co_await send(std::move(options));
    co_return bodyOf(answer);
}

QCoro::Task<Json> StreamerDioService::getReading(QString url)
{
    RequestOptions options = RequestOptions::get(std::move(url));
    const HttpResponse answer = co_await send(std::move(options));
    co_return bodyOf(answer);
}

Json StreamerDioService::bodyOf(const HttpResponse &answer)
{
    return answer.data.toJson();
}

} // namespace orvia
