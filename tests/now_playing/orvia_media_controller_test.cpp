/*
 * Drives OrviaMediaController from both sides and checks what comes out. Native calls and volume
 * requests are read back as text from Orders; rendered states, the user's switch and connectivity
 * changes are read back from RecordingPublisher. Each test builds its own controller and
 * recorders, so the tests do not depend on one another. Within a test the order of calls counts,
 * since the controller keeps the last state and whether it may be shown.
 */
#include "log_rules.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace media_controller_detail {

// Records what the controller shows.
class RecordingPublisher : public MediaControlsPublisher
{
public:
    void publish(const PlaybackState &state, bool force) override
    {
        // Only the title is kept of the state, enough to tell the tests' states apart. published
        // and forced grow together, so equal indexes belong to one call.
        published.append(state.title);
        forced.append(force);
    }
    void clear() override { ++clears; }

    QStringList published;
    QList<bool> forced;
    int clears = 0;
};

// The commands as text: "play(sent)", "pause", "seek 61", …
class Orders final : public MediaCommands
{
public:
    void play(bool sent) override { named(u"play"_s, sent); }
    void pause(bool sent) override { named(u"pause"_s, sent); }
    void next(bool sent) override { named(u"next"_s, sent); }
    void previous(bool sent) override { named(u"previous"_s, sent); }
    void seek(int seconds) override { log.append(u"seek %1"_s.arg(seconds)); }
    void setVolume(double fraction) override { log.append(u"volume %1"_s.arg(fraction)); }

    QStringList log;

private:
    void named(const QString &name, bool sent) { log.append(sent ? name + u"(sent)"_s : name); }
};

PlaybackState playing(const QString &title)
{
    PlaybackState state;
    state.title = title;
    state.playType = u"MUSIC"_s;
    state.isPlaying = true;
    return state;
}

} // namespace media_controller_detail

using namespace media_controller_detail;

class OrviaMediaControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actions_data()
    {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QStringList>("orders");

        // Qt Test checks a cell's type against its column, which is declared as QVariant, so the
        // map has to be wrapped.
        const auto map = [](QVariantMap m) { return QVariant(m); };
        QTest::addRow("play") << map({{u"action"_s, u"play"_s}}) << QStringList{u"play"_s};
        QTest::addRow("play sent by the desktop")
            << map({{u"action"_s, u"play"_s}, {u"sent"_s, true}}) << QStringList{u"play(sent)"_s};
        QTest::addRow("sent as text is not sent")
            << map({{u"action"_s, u"next"_s}, {u"sent"_s, u"true"_s}}) << QStringList{u"next"_s};
        QTest::addRow("pause") << map({{u"action"_s, u"pause"_s}}) << QStringList{u"pause"_s};
        QTest::addRow("stop pauses") << map({{u"action"_s, u"stop"_s}}) << QStringList{u"pause"_s};
        QTest::addRow("previous") << map({{u"action"_s, u"previous"_s}})
                                  << QStringList{u"previous"_s};
        // Positions come in milliseconds and seek takes whole seconds: 61499 gives 61, and one
        // millisecond more, in the next row, gives 62.
        QTest::addRow("seek rounds down")
            << map({{u"action"_s, u"seekTo"_s}, {u"position"_s, 61499}})
            << QStringList{u"seek 61"_s};
        QTest::addRow("seek rounds half up")
            << map({{u"action"_s, u"seekTo"_s}, {u"position"_s, 61500}})
            << QStringList{u"seek 62"_s};
        QTest::addRow("seek before the start sends nothing")
            << map({{u"action"_s, u"seekTo"_s}, {u"position"_s, -1}}) << QStringList{};
        // The text is not parsed as a number: 61500 as a string gives 0, where the number gave 62.
        QTest::addRow("seek without a number goes to 0")
            << map({{u"action"_s, u"seekTo"_s}, {u"position"_s, u"61500"_s}})
            << QStringList{u"seek 0"_s};
        // Converting a double this large straight to int is undefined in C++, so the expected
        // order is a bound of 1000000000 seconds.
        QTest::addRow("seek far beyond any track stays defined")
            << map({{u"action"_s, u"seekTo"_s}, {u"position"_s, 1.0e300}})
            << QStringList{u"seek 1000000000"_s};
        QTest::addRow("unknown action") << map({{u"action"_s, u"rewind"_s}}) << QStringList{};
        // An invalid QVariant is accepted quietly, in contrast to the text argument in badCalls,
        // which throws.
        QTest::addRow("no arguments") << QVariant() << QStringList{};
    }

    void actions()
    {
        QFETCH(QVariant, arguments);
        QFETCH(QStringList, orders);
        Orders recorded;
        OrviaMediaController controller(&recorded);
        const LogRules mediaLines(u"orvia.media.debug=true"_s);
        // Qt Test fails a row whose expected message never arrives, so the seekTo rows also prove
        // the log line, even the one at -1 that orders nothing. This must be registered before the
        // call that logs.
        if (arguments.toMap().value(u"action"_s) == u"seekTo"_s)
            QTest::ignoreMessage(
                QtDebugMsg, QRegularExpression(u"^\\[media\\] lock-screen seekTo "_s));
        controller.handleNativeCall(u"action"_s, arguments);
        QCOMPARE(recorded.log, orders);
    }

    // Arguments that are not a map fail back to the caller; other methods are ignored.
    void badCalls()
    {
        Orders recorded;
        OrviaMediaController controller(&recorded);
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument, controller.handleNativeCall(u"action"_s, QVariant(u"play"_s)));
        // The same arguments would order a play under the method "action", so the empty log below
        // shows that the method name decides. It also covers the call that threw.
        controller.handleNativeCall(u"volume"_s, QVariantMap{{u"action"_s, u"play"_s}});
        QVERIFY(recorded.log.isEmpty());
    }

    // The user's switch: on again shows the last state forced; with nothing rendered yet it
    // shows nothing; the same value twice does nothing.
    void userSwitch()
    {
        // Declared before the controller, which is given its address, so it is destroyed after it.
        RecordingPublisher publisher;
        OrviaMediaController controller({});
        controller.setPublisher(&publisher);
        controller.setUserEnabled(false);
        QCOMPARE(publisher.clears, 1);
        controller.setUserEnabled(true);
        QVERIFY(publisher.published.isEmpty());

        // QCoro tasks start at once, so render has already published when it returns the task; the
        // test never awaits it.
        QCoro::Task<> rendering = controller.render(playing(u"A"_s));
        QCOMPARE(publisher.published, QStringList{u"A"_s});
        QCOMPARE(publisher.forced, QList<bool>{false});
        controller.setUserEnabled(false);
        controller.setUserEnabled(false);
        QCOMPARE(publisher.clears, 2);
        // Rendering while switched off publishes nothing, yet B replaces A as the last state, so
        // switching on again shows B.
        QCoro::Task<> hidden = controller.render(playing(u"B"_s));
        QCOMPARE(publisher.published.size(), 1);
        controller.setUserEnabled(true);
        QCOMPARE(publisher.published, (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(publisher.forced.last(), true);
        QCOMPARE(controller.lastPlaybackState()->title, u"B"_s);
    }

    // Losing the LAN clears once; getting it back shows the last state forced; offline clears.
    void connectivity()
    {
        RecordingPublisher publisher;
        OrviaMediaController controller({});
        controller.setPublisher(&publisher);
        QCoro::Task<> rendering = controller.render(playing(u"A"_s));
        // The first flag is the online state, the second the LAN. Repeating the call changes
        // nothing, so clears stays at 1.
        controller.applyConnectivity(true, false);
        controller.applyConnectivity(true, false);
        QCOMPARE(publisher.clears, 1);
        QCoro::Task<> hidden = controller.render(playing(u"B"_s));
        QCOMPARE(publisher.published, QStringList{u"A"_s});
        controller.applyConnectivity(true, true);
        QCOMPARE(publisher.published, (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(publisher.forced.last(), true);
        controller.applyConnectivity(false, true);
        QCOMPARE(publisher.clears, 2);

        controller.handleNativeCall(u"restored"_s, {});
        QCOMPARE(publisher.published.size(), 2);
        // While offline, "restored" left the count at 2. Going online and a second "restored"
        // together add one publication, which makes 3, and it is forced.
        controller.applyConnectivity(true, true);
        controller.handleNativeCall(u"restored"_s, {});
        QCOMPARE(publisher.published.size(), 3);
        QCOMPARE(publisher.forced.last(), true);
    }

    void volumeRequests()
    {
        Orders recorded;
        OrviaMediaController controller(&recorded);
        controller.handleVolumeRequest(0.5);
        // NaN compares false with every bound, so it needs a case of its own: it must order
        // nothing, leaving 0.5 as the only entry.
        controller.handleVolumeRequest(qQNaN());
        QCOMPARE(recorded.log, QStringList{u"volume 0.5"_s});
    }
};

ORVIA_TEST(OrviaMediaControllerTest)

} // namespace orvia::test

#include "orvia_media_controller_test.moc"
