/*
 * Works out the API and cloud bases at construction and sends the requests of the derived services
 * through the shared client.
 */
#include "services/apple_music/apple_music_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppleMusicBases AppleMusicBases::of(const Env &env)
{
    // The cloud base comes from a Production Env with env's cloud origin, whatever build type env
    // has.
    return {.api = u"https://api.music.apple.com/v1"_s,
        .cloud = Env(BuildType::Production, env.cloudOrigin()).orviaApiBase()};
}

AppleMusicDioService::AppleMusicDioService(OrviaHttpDio &http, const Env &env)
    : DioService(http), m_bases(AppleMusicBases::of(env))
{ }

QCoro::Task<HttpResponse> AppleMusicDioService::send(RequestOptions options)
{
    const auto http = client();
    co_return co_await http->fetch(std::move(options));
}

} // namespace orvia
