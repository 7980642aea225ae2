/*
 * Plays the streamer's CD drive and song search from one FakeCdDrive. installCdRoutes creates the
 * drive and registers handlers that read and change it, so a command shows in the next
 * "/cd.list.get" answer. Tests reach the same drive through cd(), which needs installCdRoutes to
 * have run first. Playing and stopping also set the play type in the streamer's shared state.
 */
#include "fakes/fake_streamer_cd.h"

#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using fake_streamer_detail::bodyOf;
using fake_streamer_detail::intOf;
using fake_streamer_detail::jsonArrayOf;

Json cdTrack(const char *title, const char *number, Json runningTime)
{
    Json track = Json::object();
    track["mTitle"] = title;
    track["mArtist"] = "The Quartet";
    track["mTrack"] = number;
    track["mRunningTime"] = std::move(runningTime);
    return track;
}

Json cdDone()
{
    Json reply = Json::object();
    reply["code"] = "G0000";
    return reply;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<Json> FakeCdDrive::defaultTracks()
{
    // The running times differ in shape on purpose of coverage: minutes as text, a bare number
    // with a fraction, and hours with a fraction as text.
    return {cdTrack("Opening", "1", "4:05"), cdTrack("Locomotion", "2", 433.5),
        cdTrack("Lazy Bird", "3", "1:02:03.50")};
}

FakeCdDrive &FakeStreamer::cd()
{
    return *m_cd;
}

void FakeStreamer::installCdRoutes()
{
    m_cd = std::make_shared<FakeCdDrive>();
    // The handlers hold this bare pointer, so m_cd has to keep the drive for as long as they can
    // run.
    FakeCdDrive *drive = m_cd.get();
    answerJson(streamer_port::Control, "POST", u"/cd.list.get"_s, [drive](const TestHttpRequest &) {
        Json reply = Json::object();
        reply["playPosition"] = drive->playPosition;
        if (drive->ejected)
            return reply;
        Json disc = Json::object();
        disc["mTitle"] = drive->title;
        disc["mArtist"] = drive->artist;
        disc["mImageUrl"] = drive->imageUrl;
        disc["mRecording"] = drive->recording;
        disc["mArr"] = jsonArrayOf(drive->tracks);
        reply["data"] = std::move(disc);
        return reply;
    });
    answerJson(streamer_port::Control, "POST", u"/cd.play"_s,
        [this, drive](const TestHttpRequest &request) {
            const int number = intOf(bodyOf(request), "position");
            // Track number 2 becomes row 1. A number outside 1 to 3 on the default disc, or an
            // ejected drive, changes nothing yet still gets the "G0000" reply.
            if (!drive->ejected && number >= 1 && number <= drive->tracks.size()) {
                drive->playPosition = number - 1;
                m_state.playType = u"CD"_s;
            }
            return cdDone();
        });
    answerJson(
        streamer_port::Control, "POST", u"/cd.play.stop"_s, [this, drive](const TestHttpRequest &) {
            drive->playPosition = -1;
            m_state.playType = u"NONE"_s;
            return cdDone();
        });
    answerJson(streamer_port::Control, "POST", u"/cd.out"_s, [drive](const TestHttpRequest &) {
        drive->playPosition = -1;
        // The tracks stay stored; clearing the flag brings the same disc back.
        drive->ejected = true;
        return cdDone();
    });
    answerJson(
        streamer_port::Control, "POST", u"/set.shazm.serarch"_s, [drive](const TestHttpRequest &) {
            ++drive->shazamSearches;
            return cdDone();
        });
    answerJson(streamer_port::Control, "POST", u"/set.shazm.serarch_cancel"_s,
        [drive](const TestHttpRequest &) {
            ++drive->shazamCancels;
            return cdDone();
        });
}

} // namespace orvia::test
