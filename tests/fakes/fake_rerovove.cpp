#include "fakes/fake_rerovove.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

FakeRerovove::FakeRerovove(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake Rerovove"_s, ca)
{
    addRoutes();
}

FakeRerovove::~FakeRerovove() = default;

void FakeRerovove::addRoutes()
{
    using Exchange = FakeServiceHost::Exchange;
    using Match = QRegularExpressionMatch;
    m_host.route(
        "POST", u"/api/devices/register"_s, [this](const Exchange &exchange, const Match &) {
            const Json sent = exchange->request().json().value_or(Json());
            if (!sent.is_object() || sent.value("email", "").empty()
                || sent.value("deviceUuid", "").empty()) {
                exchange->respondJson(
                    400, Json::object({{"message", "email and deviceUuid required"}}));
                return;
            }
            m_devices.append(sent);
            exchange->respondJson(
                200, Json::object({{"access", Json::object({{"playable", true}})}}));
        });
    m_host.route("POST", u"/entitlement"_s, [](const Exchange &exchange, const Match &) {
        const Json sent = exchange->request().json().value_or(Json());
        const Json *credentials
            = sent.is_object() && sent.contains("credentials") ? &sent["credentials"] : nullptr;
        const bool known = credentials && credentials->is_object()
            && credentials->value("token", "") == MemberToken
            && sent.value("provider", "") == "cleeng";
        Json body = Json::object();
        body["entitled"] = known;
        if (known)
            body["token"] = MediaToken;
        exchange->respondJson(200, body);
    });
    m_host.route("GET", u"/v2/media/([^/]+)"_s, [](const Exchange &exchange, const Match &match) {
        if (exchange->request().query.queryItemValue(u"token"_s) != QLatin1StringView(MediaToken)) {
            exchange->respondJson(403, Json::object({{"message", "token required"}}));
            return;
        }
        Json source = Json::object(
            {{"file", "https://media.invalid/" + match.captured(1).toStdString() + ".m3u8"},
                {"type", "application/vnd.apple.mpegurl"}});
        Json entry = Json::object(
            {{"mediaid", match.captured(1).toStdString()}, {"sources", Json::array({source})}});
        exchange->respondJson(200, Json::object({{"playlist", Json::array({entry})}}));
    });
}

} // namespace orvia::test
