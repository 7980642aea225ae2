// Scenarios: a JSON description of the fake streamer's state and of extra routes, so that a
// developer can set up a situation by hand (tools/fake_streamer) and tests can share one.
#include "fake_streamer.h"

#include "core/lenient_json.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace fake_scenario_detail {

using Setter = std::function<bool(FakeStreamerState &state, const Json &value)>;

Setter textField(QString FakeStreamerState::*field)
{
    return [field](FakeStreamerState &state, const Json &value) {
        if (!value.is_string())
            return false;
        state.*field = fromStd(value.get<std::string>());
        return true;
    };
}

Setter flagField(bool FakeStreamerState::*field)
{
    return [field](FakeStreamerState &state, const Json &value) {
        if (!value.is_boolean())
            return false;
        state.*field = value.get<bool>();
        return true;
    };
}

template<class Number>
Setter numberField(Number FakeStreamerState::*field)
{
    return [field](FakeStreamerState &state, const Json &value) {
        if (!value.is_number_integer())
            return false;
        state.*field = Number(value.get<qint64>());
        return true;
    };
}

Setter textListField(QStringList FakeStreamerState::*field)
{
    return [field](FakeStreamerState &state, const Json &value) {
        if (!value.is_array())
            return false;
        QStringList list;
        for (const Json &element : value) {
            if (!element.is_string())
                return false;
            list.append(fromStd(element.get<std::string>()));
        }
        state.*field = list;
        return true;
    };
}

bool readObjects(const Json &value, QList<Json> &out)
{
    if (!value.is_array())
        return false;
    QList<Json> list;
    for (const Json &element : value) {
        if (!element.is_object())
            return false;
        list.append(element);
    }
    out = list;
    return true;
}

Setter objectListField(QList<Json> FakeStreamerState::*field)
{
    return [field](FakeStreamerState &state, const Json &value) {
        return readObjects(value, state.*field);
    };
}

// Queue entries may give their track as an object; the queue file holds it as text.
bool setQueue(FakeStreamerState &state, const Json &value)
{
    QList<Json> entries;
    if (!readObjects(value, entries))
        return false;
    for (Json &entry : entries) {
        if (const Json *track = member(entry, "track"); track && track->is_object())
            entry["track"] = toJsonText(*track).toStdString();
    }
    state.queue = entries;
    return true;
}

bool setFolders(FakeStreamerState &state, const Json &value)
{
    if (!value.is_object())
        return false;
    QHash<QString, QList<Json>> folders;
    for (const auto &[path, entries] : value.items()) {
        QList<Json> list;
        if (!readObjects(entries, list))
            return false;
        folders.insert(fromStd(path), list);
    }
    state.folders = folders;
    return true;
}

// The library scanner's "status" entries, as the streamer reports them.
bool setScannerStatus(FakeStreamerState &state, const Json &value)
{
    QList<Json> entries;
    if (!readObjects(value, entries))
        return false;
    state.scannerStatus = entries;
    return true;
}

const QHash<QString, Setter> &setters()
{
    using S = FakeStreamerState;
    static const QHash<QString, Setter> table{
        {u"titleName"_s, textField(&S::titleName)},
        {u"artistName"_s, textField(&S::artistName)},
        {u"albumName"_s, textField(&S::albumName)},
        {u"thumbnail"_s, textListField(&S::thumbnail)},
        {u"isPlaying"_s, flagField(&S::isPlaying)},
        {u"curPositionMs"_s, numberField(&S::curPositionMs)},
        {u"durationMs"_s, numberField(&S::durationMs)},
        {u"playType"_s, textField(&S::playType)},
        {u"volume"_s, numberField(&S::volume)},
        {u"muted"_s, flagField(&S::muted)},
        {u"shuffleMode"_s, numberField(&S::shuffleMode)},
        {u"repeatMode"_s, numberField(&S::repeatMode)},
        {u"isFavorite"_s, flagField(&S::isFavorite)},
        {u"isHdmiOn"_s, flagField(&S::isHdmiOn)},
        {u"uiState"_s, numberField(&S::uiState)},
        {u"path"_s, textField(&S::path)},
        {u"subAppCurrentData"_s, textField(&S::subAppCurrentData)},
        {u"tempArr"_s, textListField(&S::tempArr)},
        {u"stateInData"_s, flagField(&S::stateInData)},
        {u"queue"_s, &setQueue},
        {u"queuePosition"_s, numberField(&S::queuePosition)},
        {u"recommendations"_s, objectListField(&S::recommendations)},
        {u"recommendMode"_s, flagField(&S::recommendMode)},
        {u"videoQueue"_s, objectListField(&S::videoQueue)},
        {u"videoQueuePosition"_s, numberField(&S::videoQueuePosition)},
        {u"audioTracks"_s, textListField(&S::audioTracks)},
        {u"audioLang"_s, textField(&S::audioLang)},
        {u"cacheContents"_s, objectListField(&S::cacheContents)},
        {u"usbMounts"_s, textListField(&S::usbMounts)},
        {u"folders"_s, &setFolders},
        {u"networkShares"_s, objectListField(&S::networkShares)},
        {u"folderFavorites"_s, objectListField(&S::folderFavorites)},
        {u"mediaLibrarySources"_s, objectListField(&S::mediaLibrarySources)},
        {u"musicPlayType"_s, numberField(&S::musicPlayType)},
        {u"albums"_s, objectListField(&S::albums)},
        {u"composers"_s, objectListField(&S::composers)},
        {u"videos"_s, objectListField(&S::videos)},
        {u"homeMenu"_s, objectListField(&S::homeMenu)},
        {u"storeApps"_s, objectListField(&S::storeApps)},
        {u"scannerStatus"_s, &setScannerStatus},
    };
    return table;
}

struct ScenarioRoute
{
    quint16 port = 0;
    QByteArray method;
    QString path;
    int status = 200;
    QByteArray body;
    QByteArray contentType;
};

} // namespace fake_scenario_detail

using namespace fake_scenario_detail;

bool FakeStreamer::loadScenario(const Json &scenario)
{
    const auto refuse = [this](const QString &why) {
        m_error = u"scenario: "_s + why;
        return false;
    };
    if (!scenario.is_object())
        return refuse(u"the top level must be an object"_s);

    FakeStreamerState next = m_state;
    if (const Json *library = member(scenario, "library")) {
        if (!library->is_boolean())
            return refuse(u"\"library\" must be true or false"_s);
        if (!library->get<bool>()) {
            next.albums.clear();
            next.composers.clear();
            next.videos.clear();
            next.folders.clear();
            next.usbMounts.clear();
            next.mediaLibrarySources.clear();
        }
    }
    QList<ScenarioRoute> routes;
    for (const auto &[key, value] : scenario.items()) {
        if (key == "library")
            continue;
        if (key == "state") {
            if (!value.is_object())
                return refuse(u"\"state\" must be an object"_s);
            for (const auto &[field, fieldValue] : value.items()) {
                const auto setter = setters().constFind(fromStd(field));
                if (setter == setters().cend())
                    return refuse(u"unknown state field \""_s + fromStd(field) + u'"');
                if (!(*setter)(next, fieldValue)) {
                    return refuse(
                        u"state field \""_s + fromStd(field) + u"\" has the wrong type"_s);
                }
            }
        } else if (key == "routes") {
            if (!value.is_array())
                return refuse(u"\"routes\" must be a list"_s);
            for (const Json &entry : value) {
                ScenarioRoute route;
                const auto port = narrowToInt(integerOrIntegerText(presentMember(entry, "port")));
                if (!port || !m_servers.count(quint16(*port)))
                    return refuse(u"a route needs \"port\", one of the streamer's ports"_s);
                route.port = quint16(*port);
                route.path = memberText(entry, "path");
                if (!route.path.startsWith(u'/'))
                    return refuse(u"a route needs a \"path\" that begins with /"_s);
                const QString method = memberText(entry, "method");
                route.method = method.isEmpty() ? QByteArray("POST") : method.toUpper().toLatin1();
                route.status = narrowToInt(integerOrIntegerText(presentMember(entry, "status")))
                                   .value_or(200);
                if (const Json *json = member(entry, "json")) {
                    route.body = toJsonBytes(*json);
                    route.contentType = "application/json; charset=utf-8";
                } else {
                    route.body = memberText(entry, "body").toUtf8();
                    route.contentType = "text/plain";
                }
                if (const QString type = memberText(entry, "contentType"); !type.isEmpty())
                    route.contentType = type.toLatin1();
                routes.append(route);
            }
        } else {
            return refuse(u"unknown key \""_s + fromStd(key) + u'"');
        }
    }

    m_state = next;
    for (const ScenarioRoute &route : std::as_const(routes)) {
        this->route(route.port, route.method, route.path,
            TestHttpServer::reply(route.status, route.body, route.contentType));
    }
    return true;
}

} // namespace orvia::test
