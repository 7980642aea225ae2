#pragma once

#include "cloud/cloud_test_support.h"
#include "fake_clock.h"
#include "sources/library_folder/library_folders.h"

#include <QList>
#include <QString>
#include <QTest>

#include <chrono>
#include <optional>

namespace orvia::test::library_rig {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using cloud_test_support::CloudRig;
using cloud_test_support::js;
using cloud_test_support::run;

// A request's JSON body and a JSON value in their compact text, for comparisons.
inline QString bodyText(const TestHttpRequest &request)
{
    return toJsonText(request.json().value_or(Json()));
}
inline QString jsonText(const Json &value)
{
    return toJsonText(value);
}

// The member's library folders over the fake cloud, signed in as its member until a test
// clears `token`. Time is the fake clock's; sockets keep real time.
struct FolderRig
{
    FolderRig()
    {
        started = net.started;
        token = net.token();
    }

    [[nodiscard]] FakeCloud &cloud() { return net.cloud; }
    // The cloud's requests to `path` (under "/v1"), in order.
    [[nodiscard]] QList<TestHttpRequest> sentTo(const QString &path) const
    {
        return net.cloud.requestsTo(u"/v1"_s + path);
    }
    [[nodiscard]] qsizetype requestCount() const { return net.cloud.requests().size(); }

    // Runs events, and the fake clock with real time, until `done` holds (over real sockets).
    bool waitFor(const std::function<bool()> &done) { return clock.followRealTime(done, 5s); }
    // Runs events, and the fake clock with real time, for `ms` (a request that must not come).
    void pause(int ms)
    {
        static_cast<void>(
            clock.followRealTime([] { return false; }, std::chrono::milliseconds(ms)));
    }

    // A folder of the member's, last in the list.
    Json &addFolder(qint64 id, const QString &name, const QString &type = u"TRACK"_s,
        int thumbnailIndex = 1, Json contents = Json::array())
    {
        Json folder = Json::object();
        folder["id"] = id;
        folder["name"] = toStd(name);
        folder["thumbnailIndex"] = thumbnailIndex;
        folder["type"] = toStd(type);
        folder["contents"] = std::move(contents);
        cloud().folders().push_back(std::move(folder));
        return cloud().folders().back();
    }

    // A cloud item record of a track, album, artist or playlist.
    [[nodiscard]] static Json record(qint64 id, const QString &title, const QString &extra = {})
    {
        Json entry = Json::object();
        entry["id"] = id;
        entry["clientKey"] = "k" + std::to_string(id);
        entry["title"] = toStd(title);
        entry["type"] = "TIDAL";
        if (!extra.isEmpty())
            entry["artistsString"] = toStd(extra);
        return entry;
    }

    // `count` favourites of `kind` ("track", "album", "artist"), ids from `firstId`.
    void addFavorites(const QString &kind, int count, qint64 firstId = 1000)
    {
        for (int i = 0; i < count; ++i)
            cloud().favorites(kind).push_back(record(firstId + i, u"%1 %2"_s.arg(kind).arg(i + 1)));
    }

    [[nodiscard]] QList<qint64> folderIds()
    {
        QList<qint64> ids;
        for (const Json &folder : net.cloud.folders())
            ids.append(folder.value("id", qint64(-1)));
        return ids;
    }
    [[nodiscard]] QList<qint64> contentIds(qint64 folderId)
    {
        QList<qint64> ids;
        for (const Json &folder : net.cloud.folders()) {
            if (folder.value("id", qint64(-1)) != folderId)
                continue;
            for (const Json &entry : folder.value("contents", Json::array()))
                ids.append(entry.value("id", qint64(-1)));
        }
        return ids;
    }

    // First: installed as the app-wide clock before the client reads it.
    FakeClock clock;
    CloudRig net;
    std::optional<QString> token;
    LibraryFolders folders{[this] { return token; },
        LibraryFolders::Services{
            .folders = net.services.orviaLibraryFolder, .favorites = net.services.orviaFavorite}};
    bool started = false;
};

} // namespace orvia::test::library_rig
