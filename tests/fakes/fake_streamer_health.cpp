#include "fake_streamer.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

void FakeStreamer::installHealthRoutes()
{
    // The health check is asked on whichever base the app polls: the control port, or the
    // state-polling port of newer firmware.
    const JsonAnswer health = [this](const TestHttpRequest &) {
        Json reply = Json::object();
        reply["code"] = m_state.asleep ? u"SLEEP"_s : m_state.healthCode;
        reply["isSleep"] = m_state.asleep;
        return reply;
    };
    for (const quint16 port :
        {streamer_port::Control, streamer_port::StatePolling, streamer_port::LegacyStatePolling})
        answerJson(port, "POST", u"/check_server"_s, health);

    // The remote's power key: it toggles standby. Other bar orders are accepted and change
    // nothing here.
    answerJson(streamer_port::Control, "POST", u"/remote_bar_order"_s,
        [this](const TestHttpRequest &request) {
            const Json body = request.json().value_or(Json::object());
            if (body.is_object()
                && body.value("barControl", std::string()) == "remote_bar_order_sleep_on_off")
                m_state.asleep = !m_state.asleep;
            Json reply = Json::object();
            reply["code"] = "OK";
            return reply;
        });
}

} // namespace orvia::test
