#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "fakes/fake_streamer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace orvia::test {

// What the streamer's remote bar, names, sync, settings panes, equalisers, FM tuner
// and amplifier link hold. Commands change it and the next read shows the change; tests may
// read and change it directly.
struct FakeControlState
{
    // Remote bar.
    bool screenOn = true;
    QString screen = QStringLiteral("home"); // "home", "clock", or "back" after the back key
    int powerOffs = 0;
    int reboots = 0;
    QString hdmiResolution = QStringLiteral("1080p");
    bool airplayOn = true;
    bool dlnaOn = true;
    int airplayRestarts = 0;
    int dlnaRestarts = 0;
    QStringList vuModes
        = {QStringLiteral("Classic"), QStringLiteral("Bar"), QStringLiteral("Needle")};
    int vuMode = 0;

    // Names and app sync ("idle", "syncing", "done" by service).
    QString spotifyName = QStringLiteral("Living Room Connect");
    QHash<QString, QString> syncStates;
    bool syncMode = false;

    // Display and receivers.
    int brightness = 7;
    int aodBrightness = 3;
    bool qobuzConnectOn = false;
    bool spotifyOn = true;

    // Per-source volume: step per source, 20 being 0 dB.
    QStringList sources
        = {QStringLiteral("USB"), QStringLiteral("Optical"), QStringLiteral("HDMI ARC")};
    QList<int> sourceVolumes = {20, 20, 20};
    bool sourceVolumeOn = false;
    // The last preview, not stored: (source, volumes).
    std::optional<std::pair<int, QList<int>>> sourceVolumePreview;

    // Video.
    int displaySize = 0;
    bool isVlc = false;
    // Whether VLC is installed on the streamer ("isInstallVlc").
    bool vlcInstalled = true;
    int vlcSubPosition = 0;
    int audioDelay = 0;
    int subtitleDelay = 0;
    QStringList audioTracks = {QStringLiteral("English"), QStringLiteral("Korean")};
    int audioTrack = 0;
    QStringList subtitleTracks = {QStringLiteral("Off"), QStringLiteral("English")};
    int subtitleTrack = 0;

    // Inputs and outputs: the output settings by output mode, stored as sent.
    int funcMode = 1;
    int outputMode = 0;
    QString internalMode = QStringLiteral("1,0");
    int clockMode = 0;
    int javsMode = 0;
    QHash<int, Json> outputSettings;
    Json inputSetting = Json::object();
    QList<Json> usbDacs;
    QList<Json> sfpDacs;
    Json currentDac = Json::object();
    bool headphoneOnXlr = false;
    // The clock lock of the tk310's external clock ("clockInfo"), absent: not in the answer.
    std::optional<int> clockInfo;
    // In/out routes by path: answered with HTTP 500 and nothing changed, or held back for
    // that long on the fake clock (carried out on arrival).
    QSet<QString> inOutRefused;
    QHash<QString, std::chrono::milliseconds> inOutDelays;

    // Software equaliser: gains (6), band positions (5) and widths (5) by mode.
    bool eqEnabled = false;
    int eqMode = 0;
    bool eqVisible = true;
    // Sent as the visibility answer's data instead of eqVisible and its reason.
    std::optional<Json> eqVisibilityAnswer;
    QHash<int, QList<int>> eqGains;
    QHash<int, QList<int>> eqFreqs;
    QHash<int, QList<double>> eqWidths;
    // Answers the reads flat instead of inside "data", as some firmware does.
    bool eqFlatAnswers = false;
    // Requests answered with HTTP 500 and nothing changed: reads by their "type" (0 switch and
    // mode, 1 gains, 2 frequencies, 3 widths, 4 visibility), writes by their kind ("enable",
    // "mode", "gain", "save" for the explicit save, "preset" for the save into a mode,
    // "freq" and "width" for the previews).
    QSet<int> eqFailedReads;
    QSet<QString> eqRefusedWrites;

    // Hardware equaliser; a refusal code other than 0 answers every write and apply with it.
    Json hwEnable = true;
    Json hwDspEnable = false;
    Json hwAdvanced = Json::object();
    Json hwBands = Json::array();
    int hwPresetIndex = 0;
    QHash<int, Json> hwCustomBands;
    int hwApplies = 0;
    int hwRefusal = 0;
    // The bands the preset read (type 4) answers for the fixed presets, by preset number.
    QHash<int, Json> hwPresetBands = defaultHwPresetBands();
    [[nodiscard]] static QHash<int, Json> defaultHwPresetBands();
    // Every set and apply in arrival order, as {"path", "body", "pending"}: "pending" counts the
    // answers of the hardware equaliser still held back (hwDelays) when it arrived.
    QList<Json> hwWrites;
    // Per command, keyed "get 3", "set 1", "apply 1" (the route's kind and the body's "type"):
    // a refusal code, how many to refuse before taking them again (absent: all), and how long
    // the answer takes on the fake clock. A command is carried out (or refused) on arrival.
    QHash<QString, int> hwRefusals;
    QHash<QString, int> hwRefusalsLeft;
    QHash<QString, std::chrono::milliseconds> hwDelays;
    // The preset read (type 3) gives "presetIndex" as a text, as no streamer should.
    bool hwBadPresetIndex = false;

    // FM tuner: "/get.fmtuner.data" answers {"isPowerOn", "isStereo", "lastHz", "title",
    // "countryId", "regionID", "favArr"} inside "data"; "favArr" has a frequency per slot, 0
    // for an empty one. "/set.fmtuner.play" tunes the channel of that index in `fmChannels`
    // (the cloud list of the country, as the streamer holds it); a distance code (1001..1005)
    // changes nothing.
    // On, on the first country's second cloud channel (the demo's tuner).
    bool fmPower = true;
    bool fmStereo = true;
    double fmHz = 91.9;
    QString fmTitle = QStringLiteral("FM");
    int fmCountryId = 1;
    int fmRegionId = 0;
    QString fmCity;
    QList<double> fmChannels = {89.1, 91.9, 95.1, 101.3, 107.7};
    QHash<int, double> fmFavorites;
    static constexpr int FmSlots = 6;

    // Amplifier link.
    Json connectAmp = nullptr;
    bool ampVolSelect = false;
};

// The streamer's device-control and settings endpoints, added to a fake streamer's control
// port. Time (the sleep timer) runs on `clock`, the tests' fake clock. Both must outlive this.
// Its routes go with it: a request that arrives afterwards (an app still winding down) gets
// 503, never an answer from a fake that is gone.
class FakeStreamerControl
{
public:
    FakeStreamerControl(FakeStreamer &streamer, Clock &clock);
    ~FakeStreamerControl();
    Q_DISABLE_COPY_MOVE(FakeStreamerControl)

    [[nodiscard]] FakeControlState &state() { return m_state; }
    [[nodiscard]] const FakeControlState &state() const { return m_state; }

    // From now on the streamer's signal path names its hardware-equaliser preset and bands,
    // following every preset change.
    void reportHwEqualizerInSignalPath();

    // Whole minutes left on the sleep timer, rounded up (as "/sleep.time.get" answers); 0 when
    // none runs (or it ran out).
    [[nodiscard]] int sleepMinutesLeft() const;

private:
    using JsonAnswer = std::function<Json(const Json &body)>;

    // Every route of this fake goes through here, so that the destructor can take it back.
    void route(const QByteArray &method, const QString &path, TestHttpHandler handler);

    // A POST route unless `method` says otherwise.
    void answer(const QString &path, JsonAnswer reply, const QByteArray &method = "POST");
    // An in/out route: refusals and delays of FakeControlState for its path.
    void answerInOut(const QString &path, JsonAnswer reply);
    void installRemoteRoutes();
    void installDeviceRoutes();
    void installDisplayRoutes();
    void installVideoRoutes();
    void installInOutRoutes();
    void installEqualizerRoutes();
    void installHwEqualizerRoutes();
    // A hardware-equaliser route: refusals and delays of FakeControlState for `kind`.
    void answerHwEqualizer(const QString &path, const QString &kind, JsonAnswer reply);
    void installFmRoutes();
    void installAmpLinkRoutes();
    void runBarOrder(const Json &body);

    FakeStreamer &m_streamer;
    Clock &m_clock;
    FakeControlState m_state;
    std::optional<std::chrono::milliseconds> m_sleepDeadline;
    std::vector<TimerHandle> m_delayedAnswers;
    QList<std::pair<QByteArray, QString>> m_routes;
    bool m_hwInSignalPath = false;
    int m_hwHeldAnswers = 0;
    void updateHwSignalPath();
};

} // namespace orvia::test
