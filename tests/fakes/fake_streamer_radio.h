#pragma once

#include "core/json.h"

#include <QHash>
#include <QList>
#include <QString>

namespace orvia::test {

// The fake streamer's own radio list, in the shapes the streamer answers:
// "/get.radio.user.channels.item" gives {"arr": [channel records], "containCode"} for the
// filter "fav" (the favourites) or "etc" (the user's own channels); "/set.radio.fav.url" adds
// the "fav" record (its "favorite" 1) or removes the favourites of its "radio_nm" ("favorite"
// 0) and answers {"status": {"outs": "OK"}}; "/set.radio.channel.item.add" keeps
// "channelAddNm" and "channelAddUrl" as a new own channel; "/set.radio.channel.item.delete"
// removes the own channels of the "arr" records' streams; "/set.radio.user.channels.item"
// stores the country; "/radioPlay" plays record "currentPosition" of "radio" (play type
// "RADIO", its name as the title); "/orvia_radio_play" plays record "currentPosition" of the
// radio cloud's "data" (play type "ORVIA_RADIO", its "title" as the title). Every request is
// recorded with the others.
struct FakeRadioList
{
    // Channel records {"radio_key", "radio_nm", "radio_url", "radio_thumbnail_url",
    // "country", "favorite"}.
    QList<Json> favorites;
    QList<Json> own;
    // The stored country's id, answered as "containCode" (none while empty), and its name.
    QString countryId;
    QString countryName;
    // The channel list and position of the last play.
    QList<Json> played;
    int playedPosition = -1;
    // The radio cloud's channel records and position of the last "/orvia_radio_play".
    QList<Json> cloudPlayed;
    int cloudPlayedPosition = -1;

    // The next `count` requests to `path` are refused: the reads and plays with status 500,
    // the favourite change with "outs" "FAIL", the other writes with status 500.
    void refuseNext(const QString &path, int count = 1) { refusals[path] += count; }
    // Whether this request to `path` is refused (and one refusal used up).
    bool takeRefusal(const QString &path);

    [[nodiscard]] static Json channel(const QString &key, const QString &name, const QString &url,
        const QString &thumbnail = {}, bool favorite = false);

    QHash<QString, int> refusals;
    int nextKey = 1;
};

} // namespace orvia::test
