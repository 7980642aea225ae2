#include "fakes/fake_streamer.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

void FakeStreamer::installRerovoveRoutes()
{
    answerJson(streamer_port::Control, "POST", u"/rerovove_install_get"_s,
        [this](const TestHttpRequest &) {
            return Json{{"code", "G0000"}, {"isRerovoveDownLoad", m_state.rerovoveInstalled}};
        });
    answerJson(streamer_port::Control, "POST", u"/rerovove_install_set"_s,
        [this](const TestHttpRequest &) {
            m_state.rerovoveInstalled = true;
            notifyStore(Json{{"messageType", "dovarude_vozezav_update_noti"}});
            notifyStore(Json{{"messageType", "app_install_finish"}});
            return Json{{"code", "G0000"}};
        });
    answerJson(streamer_port::Control, "POST", u"/rerovove_download_path_set"_s,
        [this](const TestHttpRequest &request) {
            m_state.rerovoveDownloadPath
                = memberText(request.json().value_or(Json::object()), "path");
            return Json{{"code", "G0000"}};
        });
    // What the premium web app asks of the streamer's app as it loads: its configuration,
    // the download folder and the downloaded contents (none).
    answerJson(streamer_port::Control, "POST", u"/dovarude_vozezav_get_orvia_config"_s,
        [this](const TestHttpRequest &) {
            return Json{{"code", "G0000"}, {"deviceName", toStd(m_state.deviceName)}};
        });
    answerJson(streamer_port::Control, "POST", u"/dovarude_vozezav_get_orvia_storage_path"_s,
        [this](const TestHttpRequest &) {
            return Json{{"code", "G0000"}, {"storagePath", toStd(m_state.rerovoveDownloadPath)}};
        });
    answerJson(streamer_port::Control, "POST", u"/dovarude_vozezav_get_contents"_s,
        [](const TestHttpRequest &) {
            return Json{{"code", "G0000"}, {"downloadWatingContentIds", Json::array()},
                {"downloadedContents", nullptr}};
        });
    for (const QString &path :
        {u"/dovarude_vozezav_music_set_queue"_s, u"/ruzadev_music_set_queue"_s,
            u"/ruzadev_music_show_view"_s, u"/dovarude_vozezav_error_dialog_close"_s,
            u"/dovarude_vozezav_continue_dialog_close"_s})
        answerJson(streamer_port::Control, "POST", path, [](const TestHttpRequest &) {
            return Json{{"code", "G0000"}};
        });
}

} // namespace orvia::test
