#pragma once

#include "ui_kit/cd_play_notice.h"

namespace orvia::test {

// No CD plays: the toast overlay shows every refusal as a toast and never offers a stop.
class NoCdPlaying final : public CdPlayNotice
{
public:
    [[nodiscard]] bool isCdPlayBlockMessage(const QString &) const override { return false; }
    void presentCdNotice() override { }
    void dismissCdNotice() override { }
    QCoro::Task<> stopCdPlayback() override { co_return; }
};

} // namespace orvia::test
