#include "fakes/fake_streamer_radio.h"

#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using fake_streamer_detail::bodyOf;
using fake_streamer_detail::intOf;
using fake_streamer_detail::jsonArrayOf;
using fake_streamer_detail::listOf;

Json radioDone()
{
    Json reply = Json::object();
    reply["code"] = "G0000";
    return reply;
}

Json outs(const char *word)
{
    Json status = Json::object();
    status["outs"] = word;
    Json reply = Json::object();
    reply["status"] = std::move(status);
    return reply;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool FakeRadioList::takeRefusal(const QString &path)
{
    auto left = refusals.find(path);
    if (left == refusals.end() || *left <= 0)
        return false;
    --*left;
    return true;
}

Json FakeRadioList::channel(const QString &key, const QString &name, const QString &url,
    const QString &thumbnail, bool favorite)
{
    Json record = Json::object();
    record["radio_key"] = toStd(key);
    record["radio_nm"] = toStd(name);
    record["radio_url"] = toStd(url);
    record["radio_thumbnail_url"] = toStd(thumbnail);
    record["favorite"] = favorite ? 1 : 0;
    return record;
}

FakeRadioList &FakeStreamer::radio()
{
    return *m_radio;
}

void FakeStreamer::installRadioRoutes()
{
    m_radio = std::make_shared<FakeRadioList>();
    FakeRadioList *list = m_radio.get();
    // A refused request answers 500; otherwise `answer` does.
    const auto serve = [this, list](const QString &path, std::function<Json(const Json &)> answer) {
        route(streamer_port::Control, "POST", path,
            [list, path, answer = std::move(answer)](
                const std::shared_ptr<TestHttpExchange> &exchange) {
                if (list->takeRefusal(path)) {
                    exchange->respondJson(500, Json::object());
                    return;
                }
                exchange->respondJson(200, answer(bodyOf(exchange->request())));
            });
    };
    serve(u"/get.radio.user.channels.item"_s, [list](const Json &body) {
        Json reply = Json::object();
        reply["arr"]
            = jsonArrayOf(memberText(body, "filter") == u"fav"_s ? list->favorites : list->own);
        if (!list->countryId.isEmpty())
            reply["containCode"] = toStd(list->countryId);
        return reply;
    });
    // The favourite change refuses in its own way: a failed "outs".
    route(streamer_port::Control, "POST", u"/set.radio.fav.url"_s,
        [list](const std::shared_ptr<TestHttpExchange> &exchange) {
            if (list->takeRefusal(u"/set.radio.fav.url"_s)) {
                exchange->respondJson(200, outs("FAIL"));
                return;
            }
            Json fav = bodyOf(exchange->request()).value("fav", Json::object());
            const QString name = memberText(fav, "radio_nm");
            if (intOf(fav, "favorite") == 1) {
                fav.erase("isSelect");
                fav["_id"] = "fav-" + std::to_string(list->nextKey++);
                list->favorites.append(fav);
            } else {
                list->favorites.removeIf(
                    [&name](const Json &entry) { return memberText(entry, "radio_nm") == name; });
            }
            exchange->respondJson(200, outs("OK"));
        });
    serve(u"/set.radio.channel.item.add"_s, [list](const Json &body) {
        list->own.append(FakeRadioList::channel(u"own-"_s + QString::number(list->nextKey++),
            memberText(body, "channelAddNm"), memberText(body, "channelAddUrl")));
        return radioDone();
    });
    serve(u"/set.radio.channel.item.delete"_s, [list](const Json &body) {
        for (const Json &gone : listOf(body, "arr")) {
            const QString url = memberText(gone, "radio_url");
            list->own.removeIf(
                [&url](const Json &entry) { return memberText(entry, "radio_url") == url; });
        }
        return radioDone();
    });
    serve(u"/set.radio.user.channels.item"_s, [list](const Json &body) {
        list->countryId = memberText(body, "countryID");
        list->countryName = memberText(body, "countryName");
        return radioDone();
    });
    serve(u"/radioPlay"_s, [this, list](const Json &body) {
        list->played = listOf(body, "radio");
        list->playedPosition = intOf(body, "currentPosition", -1);
        if (list->playedPosition >= 0 && list->playedPosition < list->played.size()) {
            const Json &channel = list->played.at(list->playedPosition);
            m_state.playType = u"RADIO"_s;
            m_state.titleName = memberText(channel, "radio_nm");
            m_state.artistName
                = memberText(body.value("channelInfo", Json::object()), "countryName");
            m_state.albumName.clear();
            m_state.path = memberText(channel, "radio_url");
            const QString art = memberText(channel, "radio_thumbnail_url");
            m_state.thumbnail = art.isEmpty() ? QStringList{} : QStringList{art};
            m_state.isPlaying = true;
            m_state.curPositionMs = 0;
            m_state.durationMs = 0;
        }
        return radioDone();
    });
    // The radio cloud's channels: records as the cloud gives them ("title", "url",
    // "imageUrl") in "data", played from "currentPosition" (play type "ORVIA_RADIO").
    serve(u"/orvia_radio_play"_s, [this, list](const Json &body) {
        list->cloudPlayed = listOf(body, "data");
        list->cloudPlayedPosition = intOf(body, "currentPosition", -1);
        if (list->cloudPlayedPosition >= 0
            && list->cloudPlayedPosition < list->cloudPlayed.size()) {
            const Json &channel = list->cloudPlayed.at(list->cloudPlayedPosition);
            m_state.playType = u"ORVIA_RADIO"_s;
            m_state.titleName = memberText(channel, "title");
            m_state.artistName.clear();
            m_state.albumName.clear();
            m_state.path = memberText(channel, "url");
            const QString art = memberText(channel, "imageUrl");
            m_state.thumbnail = art.isEmpty() ? QStringList{} : QStringList{art};
            m_state.isPlaying = true;
            m_state.curPositionMs = 0;
            m_state.durationMs = 0;
        }
        return radioDone();
    });
}

} // namespace orvia::test
