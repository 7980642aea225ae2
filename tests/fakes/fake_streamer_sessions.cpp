// The fake streamer's streaming-service logins and the Tidal, Qobuz, Apple Music and Bugs play
// queues. A session is kept as the map the app handed over; reading it back answers
// {"code": "OK", "data": that map}, or {"data": ""} without one, and {"code": "SLEEP"} while
// the streamer sleeps. The maker's account is kept the same way, its fields at the top of the
// answer.
#include "fake_streamer.h"
#include "fake_streamer_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace fake_streamer_detail;

namespace {
namespace ORVIA_UNIT {

bool holdsLogin(const Json &session)
{
    if (!session.is_object())
        return false;
    for (const auto &[key, value] : session.items()) {
        if (!value.is_null()
            && !(value.is_string() && value.get_ref<const std::string &>().empty()))
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void FakeStreamer::installSessionRoutes()
{
    for (const QString &prefix :
        {u"tidalPlay"_s, u"qobuz"_s, u"bugs"_s, u"kugou"_s, u"apple_music"_s, u"amazon_music"_s}) {
        answerJson(streamer_port::Control, "POST", u"/"_s + prefix + u"_get_session_info"_s,
            [this, prefix](const TestHttpRequest &) {
                if (m_state.asleep)
                    return Json{{"code", "SLEEP"}};
                const Json session = m_state.serviceSessions.value(prefix);
                if (!holdsLogin(session))
                    return Json{{"code", "OK"}, {"data", ""}};
                return Json{{"code", "OK"}, {"data", session}};
            });
        answerJson(streamer_port::Control, "POST", u"/"_s + prefix + u"_set_session_info"_s,
            [this, prefix](const TestHttpRequest &request) {
                Json session = bodyOf(request);
                session.erase("orviaToken");
                m_state.serviceSessions.insert(prefix, session);
                return Json{{"code", "OK"}};
            });
    }

    // The quality Qobuz streams at, read and set by Qobuz's settings.
    answerJson(streamer_port::Control, "POST", u"/qobuz_get_sound_quality"_s,
        [this](const TestHttpRequest &) {
            return Json{{"code", "OK"}, {"data", m_state.qobuzSoundQuality}};
        });
    answerJson(streamer_port::Control, "POST", u"/qobuz_set_sound_quality"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            if (body.is_number_integer())
                m_state.qobuzSoundQuality = body.get<int>();
            return Json{{"code", "OK"}};
        });

    answerJson(
        streamer_port::Control, "POST", u"/get_orvia_user_info"_s, [this](const TestHttpRequest &) {
            if (m_state.asleep)
                return Json{{"code", "SLEEP"}};
            Json answer = m_state.orviaUser.is_object() ? m_state.orviaUser : Json::object();
            answer["code"] = "OK";
            return answer;
        });
    answerJson(streamer_port::Control, "POST", u"/set_orvia_user_info"_s,
        [this](const TestHttpRequest &request) {
            // The streamer keeps the three fields it is handed, under its own keys, and
            // answers them so; a member sent under any other spelling is not kept.
            const Json body = bodyOf(request);
            Json login = Json::object();
            for (const char *key : {"accesskey", "email", "userName"}) {
                if (const auto found = body.find(key); found != body.end() && found->is_string())
                    login[key] = *found;
            }
            m_state.orviaUser = login;
            return Json{{"code", "OK"}};
        });

    // The video service's items that a Tidal list offers are queued here.
    answerJson(streamer_port::Control, "POST", u"/youtubePlay"_s, [](const TestHttpRequest &) {
        return Json{{"code", "OK"}};
    });

    // Each service's queues carry its own maps, videos under a key of their own.
    struct ServiceQueue
    {
        QString path;
        const char *key;
        QString tag;
    };
    for (const ServiceQueue &queue : {
             ServiceQueue{u"/tidalPlay_set_queue"_s, "tidalModeItem", u"TIDAL"_s},
             ServiceQueue{u"/tidalPlay_set_queue.video"_s, "tidalVedioItem", u"TIDAL_VIDEO"_s},
             ServiceQueue{u"/qobuz_set_queue"_s, "tracks", u"QOBUZ"_s},
             ServiceQueue{u"/bugs_set_queue"_s, "tracks", u"BUGS"_s},
             ServiceQueue{u"/bugs_set_queue.video"_s, "mvs", u"BUGS_MV"_s},
             // Apple Music songs, as Apple Music's own resources.
             ServiceQueue{u"/apple_music_set_queue"_s, "tracks", u"APPLE_MUSIC"_s},
         }) {
        answerJson(streamer_port::Control, "POST", queue.path,
            [this, queue](const TestHttpRequest &request) {
                const Json body = bodyOf(request);
                QList<Json> entries;
                for (const Json &track : listOf(body, queue.key))
                    entries.append(queueEntry(queue.tag, track));
                enqueue(entries, intOf(body, "playType", 12), intOf(body, "shuffle"));
                return Json{{"code", "OK"}};
            });
    }
    // Purchased Qobuz tracks handed to the streamer's downloads (recorded only).
    answerJson(
        streamer_port::Control, "POST", u"/qobuz_download_item"_s, [](const TestHttpRequest &) {
            return Json{{"code", "OK"}};
        });
    answerJson(streamer_port::Control, "POST", u"/qobuz_download_state_get"_s,
        [this](const TestHttpRequest &) {
            return Json{{"info", m_state.qobuzDownloads}};
        });
    answerJson(streamer_port::Control, "POST", u"/qobuz_download_state_clear"_s,
        [this](const TestHttpRequest &) {
            m_state.qobuzDownloads = Json::array();
            return Json{{"code", "OK"}};
        });
    answerJson(streamer_port::Control, "POST", u"/qobuz_download_retry"_s,
        [this](const TestHttpRequest &) {
            for (Json &entry : m_state.qobuzDownloads) {
                if (entry.value("state", "") == "ERROR")
                    entry["state"] = "WAITING";
            }
            return Json{{"code", "OK"}};
        });
}

} // namespace orvia::test
