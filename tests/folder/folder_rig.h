#pragma once

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "data/discovery/cover_art_udp.h"
#include "data/dtos/mock_music_data_source.h"
#include "fake_clock.h"
#include "repositories/music_repository.h"
#include "repositories/player_repository.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/folder/streamer_storage.h"
#include "sources/media_library/media_library_folders.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace orvia::test {

// The thumbnail channel without sockets: it records what it was asked.
class RecordingThumbUdp final : public OrviaThumbUdp
{
public:
    bool ensureListening() override
    {
        ++listens;
        return true;
    }
    void requestEmbeddedArt(const QString &deviceAddress, const QString &path) override
    {
        requests.append({deviceAddress, path});
    }

    int listens = 0;
    QList<std::pair<QString, QString>> requests;
};

// The fake streamer with its storage tree and the folder use case over a client of the app's
// own making; the seek after a video waits on its own fake clock.
struct FolderRig
{
    FolderRig()
    {
        using namespace Qt::Literals::StringLiterals;
        rig.fake.state() = FakeStreamerState::withStorage();
        connection = DeviceConnection{.ip = rig.fake.host(), .orviaToken = u"tok-1"_s};
    }

    // Every request the fake's image port received, as "METHOD path".
    [[nodiscard]] QStringList imageRequests() const
    {
        QStringList seen;
        for (const FakeStreamerRequest &request : rig.fake.requests()) {
            if (request.port == streamer_port::LocalArt)
                seen.append(
                    QString::fromLatin1(request.request.method) + u' ' + request.request.path);
        }
        return seen;
    }
    [[nodiscard]] QString imageUrl(const QString &encodedPath) const
    {
        return QStringLiteral("http://") + rig.fake.host() + QStringLiteral(":8080") + encodedPath;
    }

    streamer_test_support::StreamerRig rig;
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    MediaLibraryFolders mediaLibrary{
        [this] { return connection; }, rig.services.orviaMusic, repository};
    RecordingThumbUdp udp;
    PlayerRepository player{rig.services.orviaPlayer};
    MockMusicDataSource demo{MockMusicCatalogue{}};
    // Made before the fake clock: the busy overlay's watchdog runs on the real one.
    BusyController busy{Clock::instance()};
    FakeClock seekClock;
    StreamerStorage folders{busy, [this] { return connection; },
        StreamerStorage::Services{.music = rig.services.orviaMusic,
            .mediaLibrary = mediaLibrary,
            .thumbUdp = udp,
            .player = player,
            .demo = demo,
            .clock = seekClock}};
};

// Comparing JSON values as their text: QCOMPARE cannot take them (their conversions reach
// Qt's number overloads).
[[nodiscard]] inline QString jsonText(const Json &value)
{
    return QString::fromStdString(value.dump());
}
#define QCOMPARE_JSON(actual, expected)                                                            \
    QCOMPARE(::orvia::test::jsonText(actual), ::orvia::test::jsonText(expected))

// The names of folder or network-folder entries, in order.
template<class Entry>
[[nodiscard]] QStringList namesOf(const QList<Entry> &entries)
{
    QStringList names;
    for (const Entry &entry : entries)
        names.append(entry.name);
    return names;
}

// The member names of a JSON object, in order.
[[nodiscard]] inline QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

// The translation key a task failed with; empty when it did not fail with one.
inline QString errorKey(const streamer_test_support::Outcome<streamer_test_support::Done> &outcome)
{
    const auto error = outcome.errorAs<AppError>();
    return error ? error->key() : QString();
}

// Starts `task` and keeps its outcome in `done` once it ends.
inline QCoro::Task<> settleInto(QCoro::Task<> task,
    std::shared_ptr<std::optional<streamer_test_support::Outcome<streamer_test_support::Done>>>
        done)
{
    *done = co_await streamer_test_support::catching(std::move(task));
}

} // namespace orvia::test
