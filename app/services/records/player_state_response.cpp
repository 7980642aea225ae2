/*
 * Turns the streamer's loosely typed state reply into one shape for the record reader. A copy of
 * the payload is changed in steps: blank progress fields are filled from the top level first, then
 * numbers become text, flags become booleans and a textual ui_state becomes an integer.
 */
#include "services/records/player_state_response.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isBlankStateValue(const Json *value)
{
    return !value || value->is_null() || lenientTextForm(*value).trimmed().isEmpty();
}

// Unreadable input gives null rather than false: the number 2 is true, but the text "2" is null.
Json stateFlag(const Json *value)
{
    if (!value)
        return nullptr;
    if (value->is_boolean())
        return *value;
    if (value->is_number())
        return value->get<double>() != 0;
    if (value->is_string()) {
        const QString word = QString::fromStdString(value->get<std::string>()).trimmed().toLower();
        if (word == u"true" || word == u"1")
            return true;
        if (word == u"false" || word == u"0")
            return false;
    }
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json PlayerStateResponse::normaliseStateReply(const Json &reply)
{
    if (!reply.is_object())
        return reply;

    const Json &payload = dataPayload(reply);
    // Compared by address: dataPayload() returns the reply itself when there is no "data" object,
    // and then nothing needs filling in.
    const bool wrapped = &payload != &reply;
    Json answer = payload;

    if (wrapped) {
        for (const char *key : {"buf", "curPosition", "duration"}) {
            const Json *top = member(reply, key);
            // A "duration" of " " inside "data" gives way to a top-level 5000, which the next loop
            // turns into "5000".
            if (isBlankStateValue(member(answer, key)) && !isBlankStateValue(top))
                answer[key] = *top;
        }
    }

    for (const char *key :
        {"buf", "curPosition", "duration", "volume", "shuffleMode", "repeatMode", "favCnt"}) {
        const Json *value = member(answer, key);
        if (value && !value->is_null() && !value->is_string())
            answer[key] = lenientTextForm(*value).toStdString();
    }

    for (const char *key : {"isPlaying", "isFavorite", "isHdmiOn"})
        answer[key] = stateFlag(member(answer, key));

    if (const Json *uiState = member(answer, "ui_state"); uiState && uiState->is_string()) {
        bool ok = false;
        const int number = QString::fromStdString(uiState->get<std::string>()).trimmed().toInt(&ok);
        answer["ui_state"] = ok ? number : 0;
    }
    return answer;
}

} // namespace orvia
