#pragma once

#include <QString>

namespace orvia {

class Env;
struct DioServices;

// The client a streaming service's local origin (Env::serviceOrigins) is addressed as: the
// maker's own client ids, secrets and signing salt never go to a local origin, only these
// public stand-ins, which the demo's fakes of the services accept.
struct LocalServiceClient
{
    static constexpr const char *tidalClientId = "orviaLocalTidal01";
    static constexpr const char *tidalClientSecret = "orvia-local-tidal-secret";
    static constexpr const char *qobuzClientId = "100000001";
    static constexpr const char *qobuzClientSecret = "orvialocalqobuzsecret";
    static constexpr const char *bugsClientName = "orvia-local";
    static constexpr const char *bugsClientSecret = "orvia-local-bugs-secret";
    // 32 lower-case hex digits, as Kugou's salt.
    static constexpr const char *kugouSigningSalt = "0123456789abcdef0123456789abcdef";
    static constexpr const char *kugouPartnerId = "1001";
};

// Points each streaming service of `services` whose origin `env` names at that origin, with the
// stand-in client; the others keep their own hosts and the build's clients.
void pointServicesAtLocalOrigins(DioServices &services, const Env &env);

} // namespace orvia
