/*
 * Plays the remote bar, names, app sync, display, receiver and video settings of the streamer as
 * HTTP routes on its control port. The constructor registers the routes through answer() and
 * route(); their handlers decode the body, change m_state or the streamer's own state, and reply
 * with JSON. Reads build their answer from the same state, so a command shows in the next read.
 * The handlers refer to this object, which is why route() records each path and the destructor
 * replaces the handlers.
 */
#include "fakes/fake_streamer_control.h"

#include "core/clock.h"
#include "fakes/fake_streamer_helpers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace fake_streamer_detail;

namespace {
namespace ORVIA_UNIT {

// Keeps the order of the texts, since clients pick an entry by its position. An empty list gives
// an empty array, not null.
Json textArray(const QStringList &texts)
{
    Json array = Json::array();
    for (const QString &text : texts)
        array.push_back(text);
    return array;
}

// The code is the text "OK" here, while the audio routes answer the number 200.
Json controlOk()
{
    Json reply = Json::object();
    reply["code"] = "OK";
    return reply;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Only references are kept, and the routes are live once this returns. Members that a handler
// reads must therefore be initialised before the install calls, as the member initialisers do.
FakeStreamerControl::FakeStreamerControl(FakeStreamer &streamer, Clock &clock)
    : m_streamer(streamer), m_clock(clock)
{
    installRemoteRoutes();
    installDeviceRoutes();
    installDisplayRoutes();
    installVideoRoutes();
    installInOutRoutes();
    installEqualizerRoutes();
    installHwEqualizerRoutes();
    installFmRoutes();
    installAmpLinkRoutes();
}

FakeStreamerControl::~FakeStreamerControl()
{
    // The replacement handler captures nothing, so it can answer 503 after this object is gone.
    // The handlers it replaces would reach into destroyed state.
    for (const auto &[method, path] : std::as_const(m_routes)) {
        m_streamer.route(streamer_port::Control, method, path,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(503, Json::object());
            });
    }
}

// Registering on m_streamer directly would leave the path out of m_routes, and its handler would
// stay behind after destruction.
void FakeStreamerControl::route(
    const QByteArray &method, const QString &path, TestHttpHandler handler)
{
    m_streamer.route(streamer_port::Control, method, path, std::move(handler));
    m_routes.append({method, path});
}

// The reply function runs when the request arrives, and what it returns goes out with HTTP 200. A
// handler that needs another status has to use route() itself.
void FakeStreamerControl::answer(const QString &path, JsonAnswer reply, const QByteArray &method)
{
    route(method, path,
        [reply = std::move(reply)](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respondJson(200, reply(bodyOf(exchange->request())));
        });
}

int FakeStreamerControl::sleepMinutesLeft() const
{
    if (!m_sleepDeadline)
        return 0;
    const auto left = *m_sleepDeadline - m_clock.monotonicNow();
    // Adding 59,999 ms before the whole-minute division rounds up: 61 s left gives 120,999 ms and
    // so 2, exactly 60 s gives 1, and 1 ms still gives 1. A deadline that has passed stays stored
    // but reads as 0.
    return left <= 0ms ? 0 : int((left + 59'999ms) / 1min);
}

// Orders are compared as whole texts because some use a dot after "remote_bar_order" and others an
// underscore. An order that matches none changes nothing, and the route still answers "OK".
void FakeStreamerControl::runBarOrder(const Json &body)
{
    const QString order = memberText(body, "barControl");
    // Without a "value" this is -1, which clears the sleep timer for a timer order and means off
    // for the AirPlay and DLNA orders.
    const int value = intOf(body, "value", -1);
    FakeControlState &s = m_state;
    if (order == u"remote_bar_order.mute"_s)
        m_streamer.state().muted = !m_streamer.state().muted;
    else if (order == u"remote_bar_order.clock"_s)
        s.screen = u"clock"_s;
    else if (order == u"remote_bar_order.screen_onoff"_s)
        s.screenOn = !s.screenOn;
    else if (order == u"remote_bar_order.home"_s)
        s.screen = u"home"_s;
    else if (order == u"remote_bar_order.back"_s)
        s.screen = u"back"_s;
    else if (order == u"remote_bar_order.power_onoff"_s)
        ++s.powerOffs;
    else if (order == u"remote_bar_order.reboot"_s)
        ++s.reboots;
    else if (order == u"remote_bar_order_sleep_on_off"_s)
        m_streamer.state().asleep = !m_streamer.state().asleep;
    else if (order == u"remote_bar_order.timer"_s) {
        // 1 is off; 2 to 10 are 10 to 90 minutes.
        if (value >= 2 && value <= 10)
            m_sleepDeadline = m_clock.monotonicNow() + std::chrono::minutes((value - 1) * 10);
        else
            m_sleepDeadline.reset();
    } else if (order == u"remote_bar_order.hdmi"_s)
        s.hdmiResolution = memberText(body, "strValue");
    else if (order == u"remote_bar_order_airplay_restart"_s) {
        // The value sets the switch and the counter rises either way, so switching off counts as a
        // restart request too.
        s.airplayOn = value == 1;
        ++s.airplayRestarts;
    } else if (order == u"remote_bar_order_dlna_restart"_s) {
        s.dlnaOn = value == 1;
        ++s.dlnaRestarts;
    }
}

void FakeStreamerControl::installRemoteRoutes()
{
    answer(u"/remote_bar_order"_s, [this](const Json &body) {
        runBarOrder(body);
        return controlOk();
    });
    answer(u"/sleep.time.get"_s, [this](const Json &) {
        Json reply = Json::object();
        // Computed from the clock at each read, so a test that moves the clock sees the minutes
        // fall without another order.
        reply["timer"] = sleepMinutesLeft();
        return reply;
    });
    answer(u"/vu.mode.type.get"_s, [this](const Json &) {
        Json reply = Json::object();
        reply["arr"] = textArray(m_state.vuModes);
        reply["vu_mode"] = m_state.vuMode;
        return reply;
    });
    answer(u"/vu.mode.type.set"_s, [this](const Json &body) {
        // A body without "vu_mode" keeps the current mode. The number is not checked against the
        // length of vuModes.
        m_state.vuMode = intOf(body, "vu_mode", m_state.vuMode);
        return controlOk();
    });
}

void FakeStreamerControl::installDeviceRoutes()
{
    answer(u"/device_name"_s, [this](const Json &) {
        Json reply = Json::object();
        // The device name lives in the streamer's state, not in m_state, so a rename also shows in
        // "/device_get_info". The Spotify name is kept here and is answered inside "data".
        reply["deviceName"] = m_streamer.state().deviceName;
        return reply;
    });
    answer(u"/spotify.name.get"_s, [this](const Json &) {
        Json data = Json::object();
        data["deviceName"] = m_state.spotifyName;
        Json reply = Json::object();
        reply["data"] = data;
        return reply;
    });
    answer(u"/orvia.name.set"_s, [this](const Json &body) {
        m_streamer.state().deviceName = memberText(body, "deviceName");
        return controlOk();
    });
    answer(u"/spotify.name.set"_s, [this](const Json &body) {
        m_state.spotifyName = memberText(body, "deviceName");
        return controlOk();
    });
    answer(u"/menu_edit_set"_s, [this](const Json &body) {
        // Replaces the whole menu rather than merging entries; "/menu_edit_get" and
        // "/device_connected" then answer the new one.
        m_streamer.state().homeMenu = listOf(body, "data");
        return controlOk();
    });
    // A sync finishes by the next read of its state.
    answer(u"/sync_app"_s, [this](const Json &body) {
        m_state.syncStates[memberText(body, "sync_app_type")] = u"syncing"_s;
        return controlOk();
    });
    answer(u"/sync_app_state_get"_s, [this](const Json &body) {
        // The subscript adds an empty state for a type that was not synced before, which the reply
        // reports as "idle". The reference lets the handler move the stored state on below.
        QString &state = m_state.syncStates[memberText(body, "sync_app_type")];
        Json reply = Json::object();
        // The reply is filled before the state advances: after "/sync_app" the first read says
        // "syncing" and the second "done".
        reply["state"] = state.isEmpty() ? u"idle"_s : state;
        if (state == u"syncing"_s)
            state = u"done"_s;
        return reply;
    });
    answer(u"/sync_app_mode"_s, [this](const Json &body) {
        m_state.syncMode = flagOf(body, "sync_mode");
        Json reply = Json::object();
        reply["sync_mode"] = m_state.syncMode;
        return reply;
    });
}

void FakeStreamerControl::installDisplayRoutes()
{
    answer(u"/display_value_set"_s, [this](const Json &body) {
        // One request changes one of the two values: "aodValue" picks which, and the other
        // brightness member is ignored even if sent.
        if (flagOf(body, "aodValue"))
            m_state.aodBrightness = intOf(body, "aodBrightness", m_state.aodBrightness);
        else
            m_state.brightness = intOf(body, "brightness", m_state.brightness);
        return controlOk();
    });
    answer(u"/display_value_get"_s, [this](const Json &) {
        Json reply = Json::object();
        // This one goes out as text and the next as a number, so a reader has to accept both
        // shapes.
        reply["brightness"] = QString::number(m_state.brightness);
        reply["aodBrightness"] = m_state.aodBrightness;
        return reply;
    });
    answer(
        u"/get_control_info"_s,
        [this](const Json &) {
            // The switches are answered in different shapes: "ON" or "OFF", 1 or 0, a real
            // boolean, and "true" or "false" as text. Making them alike would take away what a
            // client's parsing is tested on.
            Json reply = Json::object();
            reply["displayInfo"] = m_state.hdmiResolution;
            reply["dlnaInfo"] = m_state.dlnaOn ? "ON" : "OFF";
            reply["airplayInfo"] = m_state.airplayOn ? 1 : 0;
            reply["qobuzConnectInfo"] = m_state.qobuzConnectOn;
            reply["spotifyInfo"] = m_state.spotifyOn ? "true" : "false";
            return reply;
        },
        "GET");
    // The receivers' switches take the bare 1 or 0 as the body.
    const auto toggle = [](bool &flag) {
        // The capture refers to the field of m_state that was passed in, not to the parameter, so
        // it stays valid after toggle returns. A body that is not a number leaves the switch
        // alone.
        return [&flag](const Json &body) {
            if (body.is_number())
                flag = body.get<double>() != 0;
            return controlOk();
        };
    };
    answer(u"/remote_bar_order_spotify_restart"_s, toggle(m_state.spotifyOn));
    answer(u"/remote_bar_order_qobuz_connect_restart"_s, toggle(m_state.qobuzConnectOn));
    answer(u"/remote_get_source_volume_setting"_s, [this](const Json &) {
        Json reply = Json::object();
        // The names and the volumes are parallel lists: entry 1 of one belongs to entry 1 of the
        // other.
        reply["mSrcVolArr"] = textArray(m_state.sources);
        Json volumes = Json::array();
        for (const int volume : m_state.sourceVolumes)
            volumes.push_back(volume);
        reply["sourceVolumeItem"] = volumes;
        reply["mSrcVolSetting"] = m_state.sourceVolumeOn;
        return reply;
    });
    answer(u"/remote_set_source_volume_setting"_s, [this](const Json &body) {
        // A reset wins over a save when both are flagged. With three sources it stores 20, 20, 20
        // and switches the feature off.
        if (intOf(body, "isReset") == 1) {
            m_state.sourceVolumes = QList<int>(m_state.sources.size(), 20);
            m_state.sourceVolumeOn = false;
        } else if (intOf(body, "isSave") == 1) {
            m_state.sourceVolumes = intList(body, "srcVol");
            m_state.sourceVolumeOn = intOf(body, "onOffValue") == 1;
        } else {
            // With neither flag set the request is a preview: it is recorded for tests, and the
            // stored volumes that the read answers stay as they were.
            m_state.sourceVolumePreview.emplace(
                intOf(body, "srcType", -1), intList(body, "srcVol"));
        }
        return controlOk();
    });
}

void FakeStreamerControl::installVideoRoutes()
{
    answer(u"/get_video_setting_value"_s, [this](const Json &) {
        Json reply = Json::object();
        reply["isVLC"] = m_state.isVlc;
        reply["isInstallVlc"] = m_state.vlcInstalled;
        reply["curDisplaySize"] = m_state.displaySize;
        reply["displaySizeArr"] = textArray({u"Best Fit"_s, u"16:9"_s, u"4:3"_s, u"Center"_s});
        return reply;
    });
    answer(u"/set_video_setting_value"_s, [this](const Json &body) {
        // The type decides which member counts; another type changes nothing and is still answered
        // "OK".
        const QString type = memberText(body, "settingType");
        if (type == u"VIDEO_DISPLAY"_s)
            m_state.displaySize = intOf(body, "curDisplaySize", m_state.displaySize);
        else if (type == u"VIDEO_VLC_USE"_s)
            m_state.isVlc = flagOf(body, "isVLC");
        return controlOk();
    });
    answer(u"/get_vlc_sub_option"_s, [this](const Json &) {
        Json data = Json::object();
        data["position"] = m_state.vlcSubPosition;
        data["arr"] = textArray({u"Small"_s, u"Normal"_s, u"Large"_s});
        Json reply = Json::object();
        reply["data"] = data;
        return reply;
    });
    answer(u"/set_vlc_sub_option"_s, [this](const Json &body) {
        m_state.vlcSubPosition = intOf(body, "position", m_state.vlcSubPosition);
        return controlOk();
    });
    // Returns a reference to the stored delay, so the get route can read it and the set route can
    // change it in place.
    const auto delayOf = [this](const Json &body) -> int & {
        return flagOf(body, "isAudioDelay") ? m_state.audioDelay : m_state.subtitleDelay;
    };
    answer(u"/get_delay_track"_s, [delayOf](const Json &body) {
        Json reply = Json::object();
        reply["delay"] = delayOf(body);
        return reply;
    });
    answer(u"/set_delay_track"_s, [delayOf](const Json &body) {
        int &delay = delayOf(body);
        // Each request moves the delay one step of 50 with no limit either way: from 0, two plus
        // steps and one minus step leave 50.
        delay += flagOf(body, "isPlus") ? 50 : -50;
        Json reply = Json::object();
        reply["delay"] = delay;
        return reply;
    });
    // Captures nothing and takes its data as arguments, so the audio and subtitle lists share one
    // answer shape.
    const auto trackList = [](const QStringList &tracks, int position) {
        Json reply = Json::object();
        reply["data"] = textArray(tracks);
        reply["curPosition"] = position;
        return reply;
    };
    answer(u"/get_audio_trak_list"_s, [this, trackList](const Json &) {
        return trackList(m_state.audioTracks, m_state.audioTrack);
    });
    answer(u"/get_subtext_track_list"_s, [this, trackList](const Json &) {
        return trackList(m_state.subtitleTracks, m_state.subtitleTrack);
    });
    answer(u"/set_audio_track"_s, [this](const Json &body) {
        // A missing position keeps the current track, and the number is not checked against the
        // track list.
        m_state.audioTrack = intOf(body, "position", m_state.audioTrack);
        return controlOk();
    });
    answer(u"/set_subtext_track_list"_s, [this](const Json &body) {
        // Despite the route's name this selects one track by position; the list itself stays
        // unchanged.
        m_state.subtitleTrack = intOf(body, "position", m_state.subtitleTrack);
        return controlOk();
    });
}

} // namespace orvia::test
