/*
 * Checks how loosely typed JSON about a disc becomes CdTrack and CdState values, and which labels
 * come out of them. Slots with a _data partner run once per row of that table, while the others
 * build their input inline. Running times and loose integers are given as raw JSON bytes, so a row
 * chooses the JSON type as well as the text. The slots share no state, so a case can be added or
 * removed without touching the others.
 */
#include "orvia_one/shared/cd/cd_display_labels.h"
#include "orvia_one/shared/cd/cd_state.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using streamer_test_support::sq;

class CdStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A running time as the streamer sends it: "null" stands for an absent value; anything
    // else is the JSON value itself.
    void runningTimes_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("label");
        // A bare number counts seconds: 245.5 becomes 245,500 ms. The label drops the fraction,
        // and 245 is 4 * 60 + 5, hence 4:05.
        QTest::addRow("number with a fraction") << "245.5"_ba << qint64(245'500) << u"4:05"_s;
        QTest::addRow("minutes and seconds") << "\"4:05\""_ba << qint64(245'000) << u"4:05"_s;
        QTest::addRow("hours, hundredths")
            << "\"1:02:03.50\""_ba << qint64(3'723'500) << u"1:02:03"_s;
        // Digits after the point are a decimal fraction, not a count of hundredths: .5 and .50
        // both mean 500 ms, and .125 means 125 ms.
        QTest::addRow("half a second") << "\"4:05.5\""_ba << qint64(245'500) << u"4:05"_s;
        QTest::addRow("thousandths") << "\"4:05.125\""_ba << qint64(245'125) << u"4:05"_s;
        QTest::addRow("hours, half a second")
            << "\"1:02:03.5\""_ba << qint64(3'723'500) << u"1:02:03"_s;
        QTest::addRow("seconds as text") << "\"245\""_ba << qint64(245'000) << u"4:05"_s;
        QTest::addRow("padded text") << "\"  4:05 \""_ba << qint64(245'000) << u"4:05"_s;
        QTest::addRow("over an hour in seconds") << "3723"_ba << qint64(3'723'000) << u"1:02:03"_s;
        // Text that is no time counts as 0 ms, yet its label shows the text itself. Absent,
        // negative, empty and boolean values have no such text and show 0:00.
        QTest::addRow("no time") << "\"abc\""_ba << qint64(0) << u"abc"_s;
        QTest::addRow("absent") << "null"_ba << qint64(0) << u"0:00"_s;
        QTest::addRow("negative") << "-3"_ba << qint64(0) << u"0:00"_s;
        QTest::addRow("empty text") << "\"\""_ba << qint64(0) << u"0:00"_s;
        // Seconds after a colon need two digits, so this is treated like any other unreadable
        // text: 0 ms, label unchanged.
        QTest::addRow("one-digit seconds") << "\"4:5\""_ba << qint64(0) << u"4:5"_s;
        QTest::addRow("a flag") << "true"_ba << qint64(0) << u"0:00"_s;
    }
    void runningTimes()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, ms);
        QFETCH(QString, label);
        // The result is dereferenced unchecked, so each row must hold valid JSON; text values need
        // their own inner quotes.
        const Json json = *parseJson(value);
        // A JSON null is passed on as a null pointer, so the "absent" row exercises the
        // missing-value path.
        const Json *given = json.is_null() ? nullptr : &json;
        QCOMPARE(CdTrack::parseCdRunningTimeToMs(given), ms);
        QCOMPARE(CdTrack::formatCdRunningTimeLabel(given), label);
    }

    void recordingLabels_data()
    {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<QString>("label");
        // From 1000 up the rate is divided by 1000 and shown with one decimal: 44100 gives
        // 44.1kHz. The row with 96 stays in Hz.
        QTest::addRow("CD quality") << u"rate:44100 bits:16"_s << u"44.1kHz 16bit"_s;
        QTest::addRow("among other words") << u"pcm rate:44100, bits:24"_s << u"44.1kHz 24bit"_s;
        QTest::addRow("whole kilohertz") << u"rate:48000 bits:24"_s << u"48.0kHz 24bit"_s;
        QTest::addRow("below a kilohertz") << u"rate:96 bits:24"_s << u"96.0Hz 24bit"_s;
        // Rate and bits are both required; with one of them missing there is no label at all, not
        // half of one.
        QTest::addRow("no bits") << u"rate:44100"_s << QString();
        QTest::addRow("no rate") << u"bits:16"_s << QString();
        QTest::addRow("upper case is no match") << u"RATE:44100 bits:16"_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void recordingLabels()
    {
        QFETCH(QString, recording);
        QFETCH(QString, label);
        QCOMPARE(CdState::recordingLabelOf(recording).value_or(QString()), label);
    }

    void trackNumbers()
    {
        const CdTrack seven = CdTrack::fromJson(Json::parse(R"({"mTrack": 7})"));
        QCOMPARE(seven.trackNumber, std::optional(u"7"_s));
        // The argument is a zero-based list index, used when the track has no usable number of its
        // own. Here 7 wins whatever the index; the bare track below gives index + 1, and labels
        // are padded to two digits, so index 8 shows 09.
        QCOMPARE(seven.playNumber(0), 7);
        QCOMPARE(seven.playNumber(4), 7);
        QCOMPARE(seven.trackNumberLabel(4), u"07"_s);
        const CdTrack bare = CdTrack::fromJson(Json::object());
        QCOMPARE(bare.playNumber(0), 1);
        QCOMPARE(bare.trackNumberLabel(8), u"09"_s);
        QCOMPARE(bare.trackNumberLabel(11), u"12"_s);
        QCOMPARE(bare.title, std::nullopt);
        QCOMPARE(bare.runningTimeLabel(), u"0:00"_s);
        // "A1" is not a number, so index 2 yields 3. The playing flag needs a JSON true; the
        // number 1 does not set it.
        const CdTrack odd = CdTrack::fromJson(Json::parse(R"({"mTrack": "A1", "mIsPlaying": 1})"));
        QCOMPARE(odd.playNumber(2), 3);
        QVERIFY(!odd.isPlaying);
        QVERIFY(CdTrack::fromJson(Json::parse(R"({"mIsPlaying": true})")).isPlaying);
    }

    void discAnswers()
    {
        // Every field is filled so that the checks below can tell what a new answer replaces from
        // what it carries over.
        const CdState before{.status = CdState::Status::Loaded,
            .title = u"Old"_s,
            .tracks = {CdTrack{}},
            .playPosition = 1,
            .refreshing = true};

        const CdState positionOnly
            = CdState::fromResponse(Json::parse(sq("{'playPosition':2}")), before);
        // Comparing the whole state proves that an answer without data drops the old title and
        // tracks and clears the refreshing flag.
        QCOMPARE(positionOnly, (CdState{.status = CdState::Status::Loaded, .playPosition = 2}));

        // The answer is a JSON string that itself contains JSON, so it has to be parsed once more.
        // Inside, the null title gives way to mInfo, the number 7 becomes text, the position
        // arrives as text, and the entry 3 is skipped because it is no track object.
        const CdState disc = CdState::fromResponse(
            Json(std::string(sq("{'playPosition':'1','data':{'mTitle':null,'mInfo':'Live',"
                                "'mArtist':7,'mRecording':'rate:44100 bits:16',"
                                "'mArr':[{'mTitle':'One','mRunningTime':'4:05'},3]}}")
                                 .constData())),
            before);
        QCOMPARE(disc.status, CdState::Status::Loaded);
        QCOMPARE(disc.title, std::optional(u"Live"_s));
        QCOMPARE(disc.artist, std::optional(u"7"_s));
        QCOMPARE(disc.recordingLabel, std::optional(u"44.1kHz 16bit"_s));
        QCOMPARE(disc.tracks.size(), 1);
        QCOMPARE(disc.playPosition, std::optional(1));
        QVERIFY(!disc.refreshing);
        QCOMPARE(disc.totalDuration(), std::chrono::milliseconds(245'000));

        const CdState emptyTitle = CdState::fromResponse(
            Json::parse(sq("{'data':{'mTitle':'','mInfo':'Live'}}")), before);
        // An empty title is still a title and is kept, unlike the null one above. The missing
        // position does not fall back to the old 1.
        QCOMPARE(emptyTitle.title, std::optional(QString()));
        QCOMPARE(emptyTitle.playPosition, std::nullopt);

        // Parsing alone is not enough: "[1]" is valid JSON but no object. On such failures the old
        // title and position stay, while the status turns to Error and refreshing ends.
        for (const Json &unreadable : {Json("not json"), Json("[1]"), Json("  "), Json(3)}) {
            const CdState failed = CdState::fromResponse(unreadable, before);
            QCOMPARE(failed.status, CdState::Status::Error);
            QCOMPARE(failed.title, before.title);
            QCOMPARE(failed.playPosition, before.playPosition);
            QVERIFY(!failed.refreshing);
        }
    }

    void looseIntegers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("position");
        QTest::addRow("integer") << "3"_ba << 3;
        QTest::addRow("real, truncated") << "3.9"_ba << 3;
        // Truncation goes toward zero, so -2.5 gives -2, where rounding down would give -3.
        QTest::addRow("negative real, toward zero") << "-2.5"_ba << -2;
        QTest::addRow("text") << "\"3\""_ba << 3;
        // Reals are accepted as numbers but not as text, which must be a plain integer.
        QTest::addRow("real as text") << "\"3.0\""_ba << -100;
        QTest::addRow("word") << "\"x\""_ba << -100;
        QTest::addRow("null") << "null"_ba << -100;
    }
    void looseIntegers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, position);
        const Json json = *parseJson(value);
        // -100 stands for "no value" in the table, so no row may use it as a real position.
        QCOMPARE(cdLooseInt(&json).value_or(-100), position);
    }

    void unknownLabels()
    {
        // The expected text is looked up at run time, so the checks hold whichever translation is
        // loaded.
        const QString unknown = qtTrId("unknown");
        QCOMPARE(resolveCdUnknownLabel(u"  Blue  "_s), u"Blue"_s);
        QCOMPARE(resolveCdUnknownLabel(u" "_s), unknown);
        QCOMPARE(resolveCdUnknownLabel(u"UNKNOWN"_s), unknown);
        // Unlike resolveCdUnknownLabel, this one replaces just the word itself, ignoring case and
        // padding. Other text keeps its blanks, and empty text stays empty.
        QCOMPARE(localizePlaybackUnknown(u" Unknown "_s), unknown);
        QCOMPARE(localizePlaybackUnknown(u" Blue "_s), u" Blue "_s);
        QCOMPARE(localizePlaybackUnknown(QString()), QString());
    }
};

} // namespace orvia::test

using orvia::test::CdStateTest;
ORVIA_TEST(CdStateTest)
#include "cd_state_test.moc"
