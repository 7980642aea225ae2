#include "fake_streamer.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

QList<Json> FakeStreamerState::defaultHomeMenu()
{
    QList<Json> menu;
    int order = 0;
    for (const char *entry : {"MUSIC", "TIDAL", "QOBUZ", "RADIO", "VIDEO", "SETTING"})
        menu.append(Json{{"menu", entry}, {"status", 1}, {"order", order++}});
    return menu;
}

void FakeStreamer::installConnectRoutes()
{
    // The device record and its token, wrapped in "data" as the streamer answers it.
    answerJson(
        streamer_port::Control, "POST", u"/device_get_info"_s, [this](const TestHttpRequest &) {
            const FakeStreamerState &s = m_state;
            Json data = Json::object();
            data["deviceIP"] = reachedAt().toString();
            data["deviceName"] = s.deviceName;
            data["deviceType"] = s.deviceType;
            data["deviceVersion"] = s.deviceVersion;
            data["deviceID"] = s.deviceId;
            data["apiVersion"] = s.apiVersion;
            data["deviceOrviaToken"] = s.deviceToken;
            data["sync_mode"] = s.syncMode;
            return Json{{"code", 200}, {"data", data}};
        });
    // The app announces where it listens for notifications; the streamer answers with the port
    // it will post to and its home menu.
    answerJson(
        streamer_port::Control, "POST", u"/device_connected"_s, [this](const TestHttpRequest &) {
            Json menu = Json::array();
            for (const Json &entry : std::as_const(m_state.homeMenu))
                menu.push_back(entry);
            return Json{{"code", 200}, {"port", m_state.notificationPort}, {"menuArr", menu}};
        });
    // The app asks the streamer to look for a firmware update after it connected; the
    // streamer takes the request and has nothing to report.
    answerJson(
        streamer_port::Control, "POST", u"/device_update_check"_s, [](const TestHttpRequest &) {
            return Json{{"code", 200}};
        });
    // The home menu as the menu editor and the side navigation read it.
    answerJson(streamer_port::Control, "GET", u"/menu_edit_get"_s, [this](const TestHttpRequest &) {
        Json menu = Json::array();
        for (const Json &entry : std::as_const(m_state.homeMenu))
            menu.push_back(entry);
        return Json{{"menuArr", menu}};
    });
}

} // namespace orvia::test
