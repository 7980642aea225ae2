/*
 * Plays the streamer's inputs and outputs, software and hardware equalisers, FM tuner and
 * amplifier link. Handlers change m_state and later reads answer from it, while tests set refusals
 * and delays in the same state. answerInOut and answerHwEqualizer wrap their routes with that
 * failure handling; the software equaliser checks its refusals in its own two routes, and the
 * tuner and amplifier use plain answers. A delayed request is carried out on arrival and only its
 * reply waits on the clock. Hardware preset changes can also be passed on to the streamer's signal
 * path.
 */
#include "fakes/fake_streamer_control.h"

#include "fakes/fake_streamer_helpers.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace fake_streamer_detail;

namespace {
namespace ORVIA_UNIT {

Json audioDone()
{
    Json reply = Json::object();
    reply["code"] = 200;
    return reply;
}

// Takes the value by copy so that it can be moved in; callers may add members beside "data"
// afterwards, as the hardware equaliser does with "code".
Json inData(Json data)
{
    Json reply = Json::object();
    reply["data"] = std::move(data);
    return reply;
}

template<class T>
Json arrayOfValues(const QList<T> &values)
{
    Json array = Json::array();
    for (const T &value : values)
        array.push_back(value);
    return array;
}

// Elements that are not numbers are skipped, so the result can be shorter than the array and later
// values move up.
QList<double> realList(const Json &object, std::string_view key)
{
    QList<double> values;
    for (const Json &element : listOf(object, key)) {
        if (element.is_number())
            values.append(element.get<double>());
    }
    return values;
}

// The kind of an equaliser write, as FakeControlState::eqRefusedWrites names it.
QString equalizerWriteKind(const Json &body)
{
    // Tested before the type, so a body with "isSave" is a "preset" write even when its type is 3,
    // which would otherwise be "save".
    if (flagOf(body, "isSave"))
        return u"preset"_s;
    switch (intOf(body, "type", -1)) {
    case 0:
        return u"enable"_s;
    case 1:
        return u"mode"_s;
    case 2:
        return u"gain"_s;
    case 3:
        return u"save"_s;
    case 6:
        return u"freq"_s;
    case 7:
        return u"width"_s;
    default:
        // The empty kind stands for an unknown or missing type; it lets the write through unless a
        // test lists an empty text among the refused kinds.
        return QString();
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void FakeStreamerControl::answerInOut(const QString &path, JsonAnswer reply)
{
    route("POST", path,
        [this, path, reply = std::move(reply)](const std::shared_ptr<TestHttpExchange> &exchange) {
            // Checked before the reply function runs, because that function is what changes the
            // state; a refused command must leave no trace.
            if (m_state.inOutRefused.contains(path)) {
                exchange->respondJson(500, Json{{"code", 500}});
                return;
            }
            // Worked out now even if the answer is held back. Another request arriving during the
            // delay already sees the change, and a delayed read reports the state as it was on
            // arrival.
            const Json answer = reply(bodyOf(exchange->request()));
            const auto delay = m_state.inOutDelays.find(path);
            if (delay == m_state.inOutDelays.end()) {
                exchange->respondJson(200, answer);
                return;
            }
            // The callback captures the exchange and the finished answer by value, because the
            // locals of this handler are gone when the clock fires.
            m_delayedAnswers.push_back(m_clock.singleShot(
                *delay, &m_streamer, [exchange, answer] { exchange->respondJson(200, answer); }));
        });
}

void FakeStreamerControl::installInOutRoutes()
{
    answerInOut(u"/in.out.mode.get"_s, [this](const Json &) {
        Json reply = Json::object();
        reply["funcMode"] = m_state.funcMode;
        reply["outputMode"] = m_state.outputMode;
        reply["internalMode"] = m_state.internalMode;
        reply["usbDacItem"] = m_state.currentDac;
        reply["clockMode"] = m_state.clockMode;
        reply["javsMode"] = m_state.javsMode;
        // An absent value leaves the member out altogether, which is different from sending null
        // or 0.
        if (m_state.clockInfo)
            reply["clockInfo"] = *m_state.clockInfo;
        return reply;
    });
    answerInOut(u"/output.setting.get"_s, [this](const Json &body) {
        // An output mode with nothing stored answers an empty object inside "data", and asking
        // does not create an entry.
        return inData(m_state.outputSettings.value(intOf(body, "outputMode"), Json::object()));
    });
    answerInOut(u"/output.setting.set"_s, [this](const Json &body) {
        const Json *data = member(body, "data");
        // Settings are kept apart by output mode and replaced whole, not merged. If "data" is
        // missing or no object, the old settings stay and the reply is still a success.
        if (data && data->is_object())
            m_state.outputSettings[intOf(body, "outputMode")] = *data;
        return audioDone();
    });
    answerInOut(
        u"/input.setting.get"_s, [this](const Json &) { return inData(m_state.inputSetting); });
    answerInOut(u"/input.setting.set"_s, [this](const Json &body) {
        if (const Json *data = member(body, "data"); data && data->is_object())
            m_state.inputSetting = *data;
        return audioDone();
    });
    answerInOut(u"/output.mode.set"_s, [this](const Json &body) {
        // The mode setters pass the current value as the fallback, so a body without the member
        // changes nothing.
        m_state.outputMode = intOf(body, "outputMode", m_state.outputMode);
        return audioDone();
    });
    answerInOut(u"/input.mode.set"_s, [this](const Json &body) {
        m_state.funcMode = intOf(body, "funcMode", m_state.funcMode);
        return audioDone();
    });
    answerInOut(u"/internal.set"_s, [this](const Json &body) {
        m_state.internalMode = memberText(body, "internalMode");
        return audioDone();
    });
    answerInOut(u"/clock.mode.set"_s, [this](const Json &body) {
        m_state.clockMode = intOf(body, "clockMode", m_state.clockMode);
        return audioDone();
    });
    answerInOut(u"/i2s.mode.set"_s, [this](const Json &body) {
        m_state.javsMode = intOf(body, "javsMode", m_state.javsMode);
        return audioDone();
    });
    // There is one current DAC for both lists, so the USB and the SFP answers name the same one,
    // whichever list it came from.
    const auto dacList = [this](const QList<Json> &dacs) {
        Json reply = Json::object();
        reply["arr"] = jsonArrayOf(dacs);
        reply["currentName"] = memberText(m_state.currentDac, "mProductName");
        return reply;
    };
    answerInOut(
        u"/usb.dac.get"_s, [this, dacList](const Json &) { return dacList(m_state.usbDacs); });
    answerInOut(
        u"/sfp.dac.get"_s, [this, dacList](const Json &) { return dacList(m_state.sfpDacs); });
    answerInOut(u"/usb.dac.set"_s, [this](const Json &body) {
        // Stores the object as sent, without looking for it in either list; "/in.out.mode.get"
        // hands it back as "usbDacItem".
        if (const Json *item = member(body, "usbDacItem"); item && item->is_object())
            m_state.currentDac = *item;
        return audioDone();
    });
    answerInOut(u"/xlr.hp.get"_s, [this](const Json &) {
        Json reply = Json::object();
        // The flag on the wire is the reverse of the stored one: true means no headphone.
        reply["isNotHeadPhone"] = !m_state.headphoneOnXlr;
        reply["hpValue"] = m_state.headphoneOnXlr ? u"300"_s : QString();
        return reply;
    });
}

void FakeStreamerControl::installEqualizerRoutes()
{
    // A mode the user never changed holds flat gains and the default bands.
    const auto gains = [this](int mode) { return m_state.eqGains.value(mode, QList<int>(6, 10)); };
    // value() returns the fallback without storing it, so eqFreqs keeps entries just for modes
    // that were written. The five positions match the five widths below.
    const auto freqs = [this](int mode) {
        return m_state.eqFreqs.value(mode, {10, 30, 50, 70, 90});
    };
    const auto widths
        = [this](int mode) { return m_state.eqWidths.value(mode, QList<double>(5, 2.0)); };
    const auto read = [this, gains, freqs, widths](const Json &body) {
        // Gains, frequencies and widths can be read for a mode that is not selected; without
        // "eqMode" the selected one is used. Type 0 reports the selected mode whatever the body
        // names.
        const int mode = intOf(body, "eqMode", m_state.eqMode);
        Json data = Json::object();
        switch (intOf(body, "type", -1)) {
        case 0:
            data["enable"] = m_state.eqEnabled;
            data["eqMode"] = m_state.eqMode;
            break;
        case 1:
            data["gainValue"] = arrayOfValues(gains(mode));
            break;
        case 2:
            data["bandFreqArr"] = arrayOfValues(freqs(mode));
            break;
        case 3:
            data["bandWidthArr"] = arrayOfValues(widths(mode));
            break;
        case 4:
            if (m_state.eqVisibilityAnswer) {
                // Replaces the whole data, so a test can send any shape here; the flat or wrapped
                // form is still applied to it at the end.
                data = *m_state.eqVisibilityAnswer;
                break;
            }
            data["isVisible"] = m_state.eqVisible;
            data["msg"] = m_state.eqVisible ? QString() : u"Not while DSD plays"_s;
            break;
        default:
            break;
        }
        return m_state.eqFlatAnswers ? data : inData(data);
    };
    // One body can switch, select, change a gain and store bands, and the steps run in that order.
    // Selecting must come before the gain, which goes to the selected mode. The "freq" and "width"
    // previews match none of the steps by their type and so store nothing.
    const auto write = [this, gains](const Json &body) {
        const int mode = intOf(body, "eqMode", m_state.eqMode);
        const bool storesBands = flagOf(body, "isSave") || intOf(body, "type") == 3;
        // Tested for presence first, so a body that does not mention the switch leaves it as it
        // is.
        if (member(body, "enable"))
            m_state.eqEnabled = flagOf(body, "enable");
        if (flagOf(body, "isModeSave"))
            m_state.eqMode = mode;
        if (intOf(body, "type", -1) == 2) {
            // The gain comes as its offset from flat; the reads give positions, 10 flat.
            QList<int> changed = gains(m_state.eqMode);
            const int band = intOf(body, "hzType", -1);
            // An offset of -3 is stored as position 7. Without "value" the fallback turns the old
            // position into an offset and back, so 12 stays 12. A band outside 0 to 5 on a
            // six-gain list changes no gain.
            if (band >= 0 && band < changed.size())
                changed[band] = intOf(body, "value", changed[band] - 10) + 10;
            m_state.eqGains[m_state.eqMode] = changed;
        }
        // Stores under the mode the body names, which need not be the selected one. Arrays that
        // are absent keep their old values, and lengths are not checked.
        if (storesBands) {
            if (member(body, "gainValue"))
                m_state.eqGains[mode] = intList(body, "gainValue");
            if (member(body, "bandFreqArr"))
                m_state.eqFreqs[mode] = intList(body, "bandFreqArr");
            if (member(body, "bandWidthArr"))
                m_state.eqWidths[mode] = realList(body, "bandWidthArr");
        }
        return audioDone();
    };
    route("POST", u"/remote_equalizer_get"_s,
        [this, read](const std::shared_ptr<TestHttpExchange> &exchange) {
            const Json body = bodyOf(exchange->request());
            // Failures are chosen by the request's type, so a test can fail the gains and still
            // have the frequencies answered.
            if (m_state.eqFailedReads.contains(intOf(body, "type", -1)))
                exchange->respondJson(500, Json::object());
            else
                exchange->respondJson(200, read(body));
        });
    route("POST", u"/remote_equalizer_set"_s,
        [this, write](const std::shared_ptr<TestHttpExchange> &exchange) {
            const Json body = bodyOf(exchange->request());
            // The kind is looked up before write() runs, so a refused request changes nothing, not
            // even the parts it shares with other kinds.
            if (m_state.eqRefusedWrites.contains(equalizerWriteKind(body)))
                exchange->respondJson(500, Json::object());
            else
                exchange->respondJson(200, write(body));
        });
}

QHash<int, Json> FakeControlState::defaultHwPresetBands()
{
    // The fixed presets as this streamer holds them: ten peaking bands at the nominal
    // frequencies, each preset a curve of its own (basic, 1, flat). They need not match the
    // app's own tables: the app shows what the streamer answers.
    static const QList<double> freqs{31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    QHash<int, Json> presets;
    // The numbers left out, 7, 9, 11, 12 and 13, are the custom slots that the type 3 read lists.
    for (const int preset : {0, 1, 2, 3, 4, 5, 6, 8, 10}) {
        Json bands = Json::array();
        for (qsizetype i = 0; i < freqs.size(); ++i) {
            // The preset sets both the height and the shift of a sine, which keeps the curves
            // apart. Preset 2, band 0: 3 * sin(1.4) is about 2.96 and is rounded to 3.0. Preset 1
            // skips the sine and stays flat.
            const double curve
                = preset == 1 ? 0 : (preset % 4 + 1) * std::sin(double(i + preset) * 0.7);
            bands.push_back(Json{{"isEnabled", true}, {"type", 3}, {"freq", freqs.at(i)},
                {"gain", std::round(curve * 10) / 10}, {"q", 1.0}});
        }
        presets.insert(preset, bands);
    }
    return presets;
}

// Wraps a hardware-equaliser route in a fixed order: log the write, refuse or carry it out, then
// answer now or later. The key joins the kind and the body's type, so a preset write is "set 3"
// and a body without a type gives "set -1".
void FakeStreamerControl::answerHwEqualizer(
    const QString &path, const QString &kind, JsonAnswer reply)
{
    route("POST", path,
        [this, path, kind, reply = std::move(reply)](
            const std::shared_ptr<TestHttpExchange> &exchange) {
            const Json body = bodyOf(exchange->request());
            const QString key = kind + u' ' + QString::number(intOf(body, "type", -1));
            // Logged before the refusal is decided, so refused writes are in the list too. The
            // count is taken before this request's own answer can be held back, so it does not
            // include itself.
            if (kind != u"get"_s) {
                m_state.hwWrites.append(
                    Json{{"path", path}, {"body", body}, {"pending", m_hwHeldAnswers}});
            }
            Json answer = Json::object();
            // Without a count the fallback 1 keeps the refusal going for good. A count of 2
            // refuses two requests, reaches 0, and the third is carried out. A count without a
            // code in hwRefusals refuses nothing.
            const bool refused
                = m_state.hwRefusals.contains(key) && m_state.hwRefusalsLeft.value(key, 1) > 0;
            if (refused) {
                // The subscript would insert a 0 for a missing key and the decrement would make it
                // -1, which would end a refusal meant to last.
                if (m_state.hwRefusalsLeft.contains(key))
                    --m_state.hwRefusalsLeft[key];
                // A refusal travels as a code in the body with HTTP 200, unlike the HTTP 500 of
                // the software equaliser.
                answer["code"] = m_state.hwRefusals.value(key);
            } else {
                answer = reply(body);
            }
            const auto delay = m_state.hwDelays.find(key);
            if (delay == m_state.hwDelays.end()) {
                exchange->respondJson(200, answer);
                return;
            }
            ++m_hwHeldAnswers;
            m_delayedAnswers.push_back(
                m_clock.singleShot(*delay, &m_streamer, [this, exchange, answer] {
                    // Lowered before the answer goes out, so a write sent in reaction to it no
                    // longer counts it as pending.
                    --m_hwHeldAnswers;
                    exchange->respondJson(200, answer);
                }));
        });
}

// Publishes the current preset at once; from then on each carried-out preset write (type 3)
// publishes again. A test that changes the preset fields directly can call this again to publish
// them.
void FakeStreamerControl::reportHwEqualizerInSignalPath()
{
    m_hwInSignalPath = true;
    updateHwSignalPath();
}

void FakeStreamerControl::updateHwSignalPath()
{
    if (!m_hwInSignalPath)
        return;
    const int index = m_state.hwPresetIndex;
    // Stored bands win over the fixed ones of the same number, as in the type 4 read, so both
    // report the same bands. A preset with neither gets an empty array.
    m_streamer.state().signalHwEqBand = Json{{"presetIndex", index},
        {"bands",
            m_state.hwCustomBands.value(index, m_state.hwPresetBands.value(index, Json::array()))}};
}

void FakeStreamerControl::installHwEqualizerRoutes()
{
    answerHwEqualizer(u"/remote_equalizer_hw_get"_s, u"get"_s, [this](const Json &body) {
        Json data = Json::object();
        switch (intOf(body, "type", -1)) {
        case 0:
            data["enable"] = m_state.hwEnable;
            break;
        case 1:
            data["dspEnable"] = m_state.hwDspEnable;
            break;
        case 2:
            // The stored object becomes the data itself instead of one member of it.
            data = m_state.hwAdvanced;
            break;
        case 3: {
            data["bands"] = m_state.hwBands;
            data["presetIndex"] = m_state.hwPresetIndex;
            if (m_state.hwBadPresetIndex)
                data["presetIndex"] = std::to_string(m_state.hwPresetIndex);
            const std::pair<int, const char *> slots[]{
                {7, "custom1"}, {9, "custom2"}, {11, "custom3"}, {12, "custom4"}, {13, "custom5"}};
            for (const auto &[index, key] : slots) {
                // A slot without stored bands is left out rather than sent empty, so on a fresh
                // state none of the five keys appears.
                if (m_state.hwCustomBands.contains(index))
                    data[key] = m_state.hwCustomBands.value(index);
            }
            break;
        }
        case 4: {
            const int index = intOf(body, "presetIndex");
            data["presetIndex"] = index;
            // Bands written under a fixed preset's number hide the fixed ones here. A number that
            // is neither stored nor fixed answers an empty array.
            data["bands"] = m_state.hwCustomBands.value(
                index, m_state.hwPresetBands.value(index, Json::array()));
            break;
        }
        default:
            break;
        }
        Json reply = inData(data);
        // The code sits beside "data", not in it, and is a number, while the set and apply routes
        // answer the text "200".
        reply["code"] = 200;
        return reply;
    });
    // Takes the change as a function so that a general refusal can skip it. hwRefusal covers every
    // set and apply whatever its type; reads ignore it. The change runs before this returns, which
    // is what lets the set route capture the body by reference.
    const auto refusedOr = [this](const std::function<void()> &change) {
        Json reply = Json::object();
        if (m_state.hwRefusal != 0) {
            reply["code"] = m_state.hwRefusal;
            return reply;
        }
        change();
        reply["code"] = "200";
        return reply;
    };
    answerHwEqualizer(u"/remote_equalizer_hw_set"_s, u"set"_s, [this, refusedOr](const Json &body) {
        return refusedOr([this, &body] {
            switch (intOf(body, "type", -1)) {
            case 0:
                if (const Json *enable = member(body, "enable"))
                    m_state.hwEnable = *enable;
                break;
            case 1:
                if (const Json *dspEnable = member(body, "dspEnable"))
                    m_state.hwDspEnable = *dspEnable;
                break;
            case 2:
                // Keeps every member as sent except the request's own "type", so the type 2 read
                // gives back just the settings.
                m_state.hwAdvanced = body;
                m_state.hwAdvanced.erase("type");
                break;
            case 3:
                // The index is set first because the bands are stored under it. Without "bands"
                // the request just selects the preset, and bands stored earlier for it remain. The
                // signal path is updated last, since it reads both.
                m_state.hwPresetIndex = intOf(body, "presetIndex");
                if (const Json *bands = member(body, "bands"))
                    m_state.hwCustomBands[m_state.hwPresetIndex] = *bands;
                updateHwSignalPath();
                break;
            default:
                break;
            }
        });
    });
    answerHwEqualizer(u"/remote_equalizer_hw_apply"_s, u"apply"_s,
        [this, refusedOr](const Json &) { return refusedOr([this] { ++m_state.hwApplies; }); });
}

void FakeStreamerControl::installFmRoutes()
{
    answer(u"/get.fmtuner.data"_s, [this](const Json &) {
        Json favorites = Json::array();
        // The list has six entries however few are stored: favourites in slots 0 and 2 give two
        // frequencies with 0.0 between and after them. A favourite stored under a position above 5
        // does not appear.
        for (int slot = 0; slot < FakeControlState::FmSlots; ++slot)
            favorites.push_back(m_state.fmFavorites.value(slot, 0.0));
        Json data = Json::object();
        data["isPowerOn"] = m_state.fmPower;
        data["isStereo"] = m_state.fmStereo;
        data["lastHz"] = m_state.fmHz;
        data["title"] = toStd(m_state.fmTitle);
        data["countryId"] = m_state.fmCountryId;
        data["regionID"] = m_state.fmRegionId;
        data["favArr"] = favorites;
        return inData(data);
    });
    // The tuner's commands carry one bare JSON value as the whole body.
    answer(u"/set.fmtuner.country"_s, [this](const Json &body) {
        // The value must be a JSON integer; 2.0 or "2" is ignored, and the reply is a success all
        // the same.
        if (body.is_number_integer())
            m_state.fmCountryId = body.get<int>();
        return audioDone();
    });
    answer(u"/set.fmtuner.region"_s, [this](const Json &body) {
        m_state.fmRegionId = intOf(body, "regionId");
        // Without "countryId" the country stays, so a region can be chosen within the current one.
        m_state.fmCountryId = intOf(body, "countryId", m_state.fmCountryId);
        m_state.fmCity = memberText(body, "cityname");
        return audioDone();
    });
    answer(u"/set.fmtuner.fav"_s, [this](const Json &body) {
        // A missing or non-numeric frequency leaves the slot as it was.
        if (const Json *hz = member(body, "hz"); hz && hz->is_number())
            m_state.fmFavorites[intOf(body, "favPos")] = hz->get<double>();
        return audioDone();
    });
    answer(u"/set.fmtuner.play"_s, [this](const Json &body) {
        // The type is tested before get() and the range before at(). With the default channels,
        // index 1 tunes 91.9, while 5 or a distance code such as 1001 falls outside the five
        // entries and keeps the frequency.
        if (body.is_number_integer() && body.get<int>() >= 0
            && body.get<int>() < m_state.fmChannels.size())
            m_state.fmHz = m_state.fmChannels.at(body.get<int>());
        return audioDone();
    });
    answer(u"/set.fmtuner.play_fav"_s, [this](const Json &body) {
        // Without the contains() test an empty slot would tune to 0.0, the fallback of value().
        if (body.is_number_integer() && m_state.fmFavorites.contains(body.get<int>()))
            m_state.fmHz = m_state.fmFavorites.value(body.get<int>());
        return audioDone();
    });
    answer(u"/set.fmtuner.play_hz"_s, [this](const Json &body) {
        // Any number is accepted, whole or fractional, and it need not be one of fmChannels.
        if (body.is_number())
            m_state.fmHz = body.get<double>();
        return audioDone();
    });
    answer(u"/set.fmtuner.play_power_on_off"_s, [this](const Json &body) {
        // Takes true or false alone; a 1 or 0, as the receivers' switches use, is ignored here.
        if (body.is_boolean())
            m_state.fmPower = body.get<bool>();
        return audioDone();
    });
}

void FakeStreamerControl::installAmpLinkRoutes()
{
    answer(
        u"/remote_get_connect_amp_item"_s,
        [this](const Json &) {
            // A null connectAmp means no amplifier is linked, and the answer is then an empty
            // object without "data".
            return m_state.connectAmp.is_null() ? Json::object() : inData(m_state.connectAmp);
        },
        "GET");
    answer(u"/remote_set_connect_amp_item"_s, [this](const Json &body) {
        // Only an object replaces the link, so sending null does not remove it; a test clears it
        // through the state.
        if (const Json *data = member(body, "data"); data && data->is_object())
            m_state.connectAmp = *data;
        return audioDone();
    });
    answer(u"/remote_get_connect_amp_vol_select"_s, [this](const Json &) {
        Json reply = Json::object();
        reply["isAmpVolSelect"] = m_state.ampVolSelect;
        return reply;
    });
    answer(u"/remote_set_connect_amp_vol_select"_s, [this](const Json &body) {
        if (body.is_boolean())
            m_state.ampVolSelect = body.get<bool>();
        // Answers an empty object with no code, unlike the other setters here.
        return Json::object();
    });
}

} // namespace orvia::test
