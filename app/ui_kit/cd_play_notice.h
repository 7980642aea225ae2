#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

// The notice "a CD is playing, stop it?" as the toast overlay drives it: which of the
// streamer's refusals mean that a CD plays, the notice shown and hidden, and the CD stopped.
class CdPlayNotice
{
public:
    virtual ~CdPlayNotice() = default;

    // The streamer's refusal because a CD is playing.
    [[nodiscard]] virtual bool isCdPlayBlockMessage(const QString &text) const = 0;
    virtual void presentCdNotice() = 0;
    // Also removes the "cd_play_dialog" suppression key.
    virtual void dismissCdNotice() = 0;
    virtual QCoro::Task<> stopCdPlayback() = 0;

protected:
    CdPlayNotice() = default;
};

} // namespace orvia
