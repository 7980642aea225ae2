#pragma once

// The app's side of the video service's pages in the tests: the session and the navigation,
// answered and recorded as the test sets them.

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_page_support.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_bloc.h"

namespace orvia::test {

// The member, the streamer, the play type and the language the test sets: by default none
// signed in, no streamer's address, play type 15 and the default locale.
class FakeZiruzIruzSession final : public ZiruzIruzSession
{
public:
    [[nodiscard]] std::optional<std::pair<QString, QString>> member() const override
    {
        return signedIn;
    }
    [[nodiscard]] DeviceConnection device() const override { return streamer; }
    [[nodiscard]] int playType() const override { return musicPlayType; }
    [[nodiscard]] QLocale locale() const override { return language; }

    std::optional<std::pair<QString, QString>> signedIn;
    DeviceConnection streamer;
    int musicPlayType = ZiruzIruzYoutubeBloc::DefaultPlayType;
    QLocale language;
};

// Every channel can be shown; the screen's closes are counted.
class FakeZiruzIruzNavigation final : public ZiruzIruzNavigation
{
public:
    QCoro::Task<bool> channelAvailable(QString) override { return shown(); }
    void closeScreen() override { ++closes; }

    int closes = 0;

private:
    static QCoro::Task<bool> shown() { co_return true; }
};

} // namespace orvia::test
