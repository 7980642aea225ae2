#pragma once

#include "core/completer.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "ui_kit/toast_bloc.h"

#include <QCoroQmlTask>
#include <QList>
#include <QString>

#include <memory>

namespace orvia::test {

// The app-wide player as the rows see it, holding whatever playback a test sets.
class TestPlayerBloc final : public AbstractPlayerBloc
{
public:
    struct Set
    {
        PlayerBlocState state;
    };

    TestPlayerBloc()
    {
        on<Set>([](Set event, Emitter emitter) { emitter(std::move(event.state)); });
    }

    void setPlayback(PlaybackState playback)
    {
        add(Set{PlayerBlocState{.isLoaded = true, .playback = std::move(playback)}});
    }

    QCoro::QmlTask blocToToggle() override { return noToast(); }
    QCoro::QmlTask blocToNext() override { return noToast(); }
    QCoro::QmlTask blocToPrev() override { return noToast(); }

protected:
    void onStateChanged(const PlayerBlocState &previous) override
    {
        if (!playbackSameExceptProgress(previous.playback, state().playback))
            Q_EMIT playbackChanged();
    }

private:
    static QCoro::Task<QString> emptyKey() { co_return QString(); }
    static QCoro::QmlTask noToast() { return emptyKey(); }
};

// The rows' shared marks over a fake clock, a test player and a streamer that answers each
// playability question only when the test completes it.
struct RowMarksRig
{
    RowMarksRig()
        : toasts(clock)
        , marks(ContentRowMarks::Inputs{.clock = clock,
              .cache = cache,
              .player = &player,
              .events = &events,
              .currentPlayTrackShow = [this] { return showCurrent; },
              .deviceId = [this] { return deviceId; },
              .musicPlayable
              = [this](ContentItem item) { return ask(QStringLiteral("music"), item); },
              .videoPlayable
              = [this](ContentItem item) { return ask(QStringLiteral("video"), item); },
              .toasts = &toasts})
    { }

    // The questions still open are answered, so nothing waits on past the rig.
    ~RowMarksRig()
    {
        for (const Completer<bool> &answer : std::as_const(answers))
            answer.complete(true);
        clock.settle();
    }

    QCoro::Task<bool> ask(const QString &library, const ContentItem &item)
    {
        asked.append(library + u' ' + item.id);
        Completer<bool> answer;
        answers.append(answer);
        return answer.future();
    }

    FakeClock clock;
    MediaPlayabilityCache cache;
    TestPlayerBloc player;
    EventController events;
    ToastBloc toasts;
    bool showCurrent = true;
    QString deviceId = QStringLiteral("dev-A");
    // "music <id>" or "video <id>" per question, and the answers waiting.
    QStringList asked;
    QList<Completer<bool>> answers;
    ContentRowMarks marks;
};

} // namespace orvia::test
