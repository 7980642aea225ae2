// The fake streamer's playback of the classical video service: the subtitles of the item
// playing, "English" and "Korean", the first selected until the app picks another.
#include "fake_streamer.h"

#include "core/lenient_json.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

void FakeStreamer::installMediaRoutes()
{
    auto current = std::make_shared<QString>(u"en"_s);
    answerJson(streamer_port::Control, "POST", u"/dovarude_vozezav_get_subtitle"_s,
        [current](const TestHttpRequest &) {
            Json subtitles = Json::array();
            subtitles.push_back(Json{
                {"label", "English"}, {"language", "en"}, {"url", "http://subs.invalid/en.vtt"}});
            subtitles.push_back(Json{
                {"label", "Korean"}, {"language", "ko"}, {"url", "http://subs.invalid/ko.vtt"}});
            return Json{{"subtitle", subtitles}, {"currentSubtitle", toStd(*current)}};
        });
    answerJson(streamer_port::Control, "POST", u"/dovarude_vozezav_set_subtitle"_s,
        [current](const TestHttpRequest &request) {
            const Json body = request.json().value_or(Json::object());
            const Json *subtitle = presentMember(body, "subtitle");
            if (subtitle)
                *current = memberText(*subtitle, "language");
            return Json{{"result", "OK"}};
        });
}

} // namespace orvia::test
