/*
 * Drives LocalPlaybackEngine through its transport, mode and volume calls and checks both the
 * PlaybackState it reports and the audio player underneath. initTestCase writes three short WAV
 * files once, and the queue built from them is shared by the tests, while each test makes an
 * engine of its own. Most engines get makeMediaAudioOutput as their output factory; the last test
 * passes none. Tests that need real decoding or sound wait for it and step aside on machines that
 * lack it.
 */
#include "fakes/test_http_server.h"
#include "local_audio/media_audio_output.h"
#include "test_registry.h"
#include "usecases/local_playback_engine.h"

#include <QAudioDevice>
#include <QDataStream>
#include <QFile>
#include <QLibrary>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace local_engine_test_detail {

// A mono 16-bit PCM WAV of a quiet tone, `seconds` long.
bool writeWav(const QString &path, double seconds)
{
    // At 2.5 seconds this rate gives 20000 samples, and with two bytes each 40000 data bytes.
    constexpr quint32 rate = 8000;
    const quint32 samples = quint32(rate * seconds);
    const quint32 dataBytes = samples * 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus the data, so 40036
    // for a 2.5 second file.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // The explicit integer types fix how many bytes each field takes. In order: chunk length 16,
    // PCM, one channel, sample rate, bytes per second, bytes per frame, bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    // The product is a double before the division, so `i / rate` loses no fraction. A peak of 800
    // out of 32767 keeps the tone quiet.
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(800 * std::sin(2 * M_PI * 440 * i / rate));
    return out.status() == QDataStream::Ok;
}

LocalTrack track(const QString &id, const QString &url)
{
    // The stated length of 99 seconds differs from the 2.5 seconds of the files, so a test can
    // tell whether a duration came from the track or from the player.
    return LocalTrack{.trackId = id,
        .url = url,
        .title = u"Title "_s + id,
        .artists = u"Artist "_s + id,
        .albumTitle = u"Album"_s,
        .imageUrl = u"https://img.example.com/"_s + id + u".jpg"_s,
        .durationSec = 99};
}

} // namespace local_engine_test_detail

namespace detail = local_engine_test_detail;

class LocalPlaybackEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this function once before the tests and runs none of them if it fails, so
        // later tests can rely on three tracks with ids 1 to 3.
        QVERIFY(m_files.isValid());
        for (int index = 1; index <= 3; ++index) {
            const QString path = m_files.filePath(u"tone%1.wav"_s.arg(index));
            QVERIFY(detail::writeWav(path, 2.5));
            m_tracks.append(
                detail::track(QString::number(index), QUrl::fromLocalFile(path).toString()));
        }
    }

    void repeatCyclesAllThenOneThenOff()
    {
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        using LoopMode = LocalAudioPlayer::LoopMode;
        QList<std::pair<int, LoopMode>> steps;
        for (int i = 0; i < 3; ++i) {
            engine.toggleRepeat();
            steps.append({engine.repeatMode(), engine.player().loopMode()});
        }
        // Starting from off, the reported numbers go 2, 1, 0 and not upwards: 2 is repeat all and
        // 1 is repeat one. The player's loop mode must change in step.
        const QList<std::pair<int, LoopMode>> expected{
            {2, LoopMode::All}, {1, LoopMode::One}, {0, LoopMode::Off}};
        QCOMPARE(steps, expected);

        engine.toggleShuffle();
        QCOMPARE(engine.shuffleMode(), 1);
        QVERIFY(engine.player().shuffleModeEnabled());
        engine.toggleShuffle();
        QCOMPARE(engine.shuffleMode(), 0);
        QVERIFY(!engine.player().shuffleModeEnabled());
        QVERIFY(!engine.toggleRadioFavorite());
    }

    // A media player connects to the sound server and loads the codecs: not before something
    // is to play, and then with the modes and the volume set until then.
    void theAudioPlayerIsMadeWhenATrackIsFirstLoaded()
    {
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        engine.toggleRepeat();
        engine.toggleShuffle();
        engine.setVolume(40);
        // None of these calls has a track to act on, and an empty queue counts as nothing to play,
        // so no player may exist after them.
        engine.playPause();
        engine.next();
        engine.previous();
        engine.seek(12);
        engine.stop();
        engine.loadQueue({});
        QVERIFY(!engine.currentState());
        // The child objects are counted instead of asking player(), which other tests show
        // returning a player with nothing loaded.
        QCOMPARE(engine.findChildren<LocalAudioPlayer *>().size(), 0);

        // A stream the player cannot read: nothing starts decoding, which the engine's end
        // would have to stop.
        engine.loadQueue({detail::track(
            u"1"_s, QUrl::fromLocalFile(m_files.filePath(u"missing.wav"_s)).toString())});
        const QList<LocalAudioPlayer *> made = engine.findChildren<LocalAudioPlayer *>();
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first()->loopMode(), LocalAudioPlayer::LoopMode::All);
        QVERIFY(made.first()->shuffleModeEnabled());
        // The engine counts volume from 0 to 100 and the player from 0 to 1, so the 40 set before
        // the player existed arrives as 0.4.
        QCOMPARE(made.first()->volume(), 0.4f);
        QCOMPARE(made.first()->sources().size(), 1);
    }

    void volumeRunsToAHundredFromSeventy()
    {
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        QCOMPARE(engine.volume(), 70);
        QCOMPARE(engine.player().volume(), 0.7f);
        // Values out of range are clamped, not refused: 150 becomes 100 and -5 becomes 0, for the
        // engine and the player alike.
        engine.setVolume(150);
        QCOMPARE(engine.volume(), 100);
        QCOMPARE(engine.player().volume(), 1.0f);
        engine.setVolume(-5);
        QCOMPARE(engine.volume(), 0);
        QCOMPARE(engine.player().volume(), 0.0f);
    }

    void stateLooksLikeAPolledStreamer()
    {
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        QVERIFY(!engine.currentState());
        engine.loadQueue({});
        QVERIFY(!engine.currentState());

        engine.toggleRepeat();
        engine.setVolume(40);
        // A stream the player cannot read, so it never learns a duration of its own.
        const LocalTrack unreadable = detail::track(
            u"1"_s, QUrl::fromLocalFile(m_files.filePath(u"missing.wav"_s)).toString());
        engine.loadQueue({unreadable});
        const std::optional<PlaybackState> state = engine.currentState();
        QVERIFY(state);
        QCOMPARE(state->title, u"Title 1"_s);
        QCOMPARE(state->artist, u"Artist 1"_s);
        // The artist text is filled while the separate list of artists stays empty.
        QVERIFY(state->artists.isEmpty());
        QCOMPARE(state->album, u"Album"_s);
        QCOMPARE(state->artUrl, std::optional(u"https://img.example.com/1.jpg"_s));
        QCOMPARE(state->path, unreadable.url);
        QCOMPARE(state->trackId, u"1"_s);
        QCOMPARE(state->playType, u"BUGS"_s);
        QCOMPARE(state->volume, 40);
        QCOMPARE(state->repeatMode, 2);
        QCOMPARE(state->bufferSec, 0);
        QVERIFY(!state->isFavorite && !state->muted && !state->isHdmiOn);
        // While the player knows no duration, the track's own stands in.
        QCOMPARE(engine.player().durationMs(), 0);
        // The 99 given by the track helper, as the player reports a duration of 0.
        QCOMPARE(state->durationSec, 99);
    }

    void transportMovesThroughTheQueueAndStopsAtItsEnd()
    {
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        engine.loadQueue(m_tracks);
        // With repeat off, going back from the first track stays on it and leaves the queue whole.
        engine.previous();
        QCOMPARE(engine.currentState()->trackId, u"1"_s);
        QCOMPARE(engine.tracks().size(), 3);

        engine.next();
        QCOMPARE(engine.currentState()->trackId, u"2"_s);
        engine.previous();
        QCOMPARE(engine.currentState()->trackId, u"1"_s);
        engine.next();
        engine.next();
        QCOMPARE(engine.currentState()->trackId, u"3"_s);

        engine.next();
        // Going past the last track with repeat off ends the queue: the state disappears and the
        // tracks are cleared, so currentState() must not be dereferenced from here on.
        QVERIFY(!engine.currentState());
        QVERIFY(engine.tracks().isEmpty());
        // Nothing loaded: the transport acts on an empty player.
        engine.next();
        engine.previous();
        engine.playPause();
        QVERIFY(!engine.currentState());
    }

    void repeatAllWrapsRound()
    {
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        engine.toggleRepeat(); // all
        engine.loadQueue(m_tracks);
        // With repeat all both ends are joined: back from track 1 gives 3, and forward from 3
        // gives 1.
        engine.previous();
        QCOMPARE(engine.currentState()->trackId, u"3"_s);
        engine.next();
        QCOMPARE(engine.currentState()->trackId, u"1"_s);
    }

    void playsAFileOnThisComputer()
    {
        if (!isMediaBackendAvailable())
            QSKIP("No media backend on this machine: decoding and playback are not checked.");
        LocalPlaybackEngine engine{&makeMediaAudioOutput};
        engine.loadQueue(m_tracks);
        // Real media I/O, like a real socket: waited for in real time.
        const bool knowsDuration
            = waitUntil([&] { return engine.player().durationMs() > 0; }, scaledBudget(10s));
        QVERIFY2(knowsDuration, "the player never read the file's duration");
        // The player's own 2.5 seconds replace the track's 99 and are cut to whole seconds.
        QCOMPARE(engine.currentState()->durationSec, 2);

        if (QMediaDevices::audioOutputs().isEmpty()) {
            qInfo("No audio output on this machine: playing and pausing are not checked.");
            // Returning here lets the test pass on what was checked so far, which is that the
            // file's duration was read.
            return;
        }
        QVERIFY(waitUntil([&] { return engine.currentState()->isPlaying; }, scaledBudget(10s)));
        // Seeking takes seconds, not milliseconds; 1 lies inside the 2.5 second file.
        engine.seek(1);
        QVERIFY(
            waitUntil([&] { return engine.currentState()->positionSec >= 1; }, scaledBudget(10s)));
        engine.playPause();
        QVERIFY(!engine.currentState()->isPlaying);
    }

    // The app library loads the output from the audio module the build puts beside it: the
    // module exports its entry under the name the loader looks for, and what it makes is a
    // working output.
    void theAudioModuleHandsOutAnOutput()
    {
        QLibrary module(QStringLiteral(ORVIA_AUDIO_MODULE_PATH));
        QVERIFY2(module.load(), qPrintable(module.errorString()));
        const auto create
            = reinterpret_cast<AudioOutputModuleCreate>(module.resolve(AudioOutputModuleEntry));
        // resolve() gives null when the module does not export the name, so this has to be checked
        // before the call through the pointer.
        QVERIFY(create);
        int changes = 0;
        // Declared before the output and so destroyed after it, which keeps the pointer passed to
        // create() valid for the output's whole life.
        AudioOutput::Events events{.changed = [&] { ++changes; }, .ended = {}};
        const std::unique_ptr<AudioOutput> output(create(&events));
        QVERIFY(output);
        output->setVolume(0.25F);
        QCOMPARE(output->volume(), 0.25F);
        QVERIFY(!output->isPlaying());
        QCOMPARE(output->positionMs(), 0);
    }

    // Where the module cannot be found (here: a test program has no app folder beside it), the
    // engine still takes queues and reports them, playing nothing.
    void withoutTheModuleNothingPlaysAndNothingFails()
    {
        // No factory is passed, so the engine has to look for the audio module itself.
        LocalPlaybackEngine engine;
        engine.setVolume(30);
        engine.loadQueue(m_tracks);
        engine.next();
        const std::optional<PlaybackState> state = engine.currentState();
        QVERIFY(state);
        QCOMPARE(state->trackId, u"2"_s);
        QVERIFY(!state->isPlaying);
        QCOMPARE(state->durationSec, 99);
        QCOMPARE(engine.player().volume(), 0.3F);
    }

private:
    // Removes its folder when destroyed, so the WAV files last as long as the test object.
    QTemporaryDir m_files;
    QList<LocalTrack> m_tracks;
};

} // namespace orvia::test

using orvia::test::LocalPlaybackEngineTest;
// As the class is declared in this source file, the .moc included below has to stay with it for
// the test slots to be found.
ORVIA_TEST(LocalPlaybackEngineTest)
#include "local_playback_engine_test.moc"
