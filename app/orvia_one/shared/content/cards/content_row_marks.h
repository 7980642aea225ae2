#pragma once

#include "core/clock.h"
#include "core/event_controller.h"
#include "models/content_item.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/item_availability.h"
#include "orvia_one/shared/content/cards/now_playing_match.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class AbstractPlayerBloc;
class MediaPlayabilityCache;
class OrviaAuthIdentity;
class ToastBloc;

// What the track rows of every list need beyond their item, made once by the composition root
// and handed to the rows (QML: `marks`): the app-wide player state whose current item the rows
// mark, the streamer's playability verdicts on library files and how to ask for one, the
// connected streamer's device id and the toasts. A device switch drops the verdicts, and every
// row shown asks again: another streamer's answer never blocks a tap.
class ContentRowMarks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

public:
    // Asks the streamer whether it can play a library file; throws or answers.
    using PlayableCheck = std::function<QCoro::Task<bool>(ContentItem)>;

    // Its functions stay functions: the preference, the connection and the two libraries'
    // checks belong to different owners.
    struct Inputs
    {
        Clock &clock;
        MediaPlayabilityCache &cache;
        // Each may be missing: no player marks nothing as playing, no check leaves library
        // rows playable, no events keeps the verdicts across switches, no toasts shows none.
        AbstractPlayerBloc *player = nullptr;
        EventController *events = nullptr;
        // "settings.currentPlayTrackShow"; empty: shown.
        std::function<bool()> currentPlayTrackShow = {};
        // The connected streamer's device id; empty when none.
        std::function<QString()> deviceId = {};
        PlayableCheck musicPlayable = {};
        PlayableCheck videoPlayable = {};
        ToastBloc *toasts = nullptr;
        // The signed-in member: a change of member, a sign-out among them, drops the verdicts.
        // None keeps them across members.
        OrviaAuthIdentity *identity = nullptr;
    };

    // The wait before a row asks the streamer: a row scrolled past sooner asks nothing.
    static constexpr std::chrono::milliseconds CheckDelay{250};

    explicit ContentRowMarks(Inputs inputs, QObject *parent = nullptr);
    ~ContentRowMarks() override;

    [[nodiscard]] NowPlayingSelection selectionFor(const ContentItem &item) const;
    [[nodiscard]] QString deviceId() const;
    // The verdict on a library item for the streamer connected now; none while unknown.
    [[nodiscard]] std::optional<bool> verdict(const ContentItem &item) const;
    void remember(const ContentItem &item, bool playable);
    // verdict() as the play-all filter asks it.
    [[nodiscard]] PlayabilityVerdict verdicts() const;
    // The check for the item's library, or none.
    [[nodiscard]] PlayableCheck checkFor(const ContentItem &item) const;
    [[nodiscard]] Clock &clock() const { return m_inputs.clock; }
    [[nodiscard]] ToastBloc *toasts() const { return m_inputs.toasts; }

Q_SIGNALS:
    // The player's playback changed in more than its position: rows recompute their marks.
    void playbackChanged();
    // The verdicts were dropped (a device switch): rows ask again.
    void verdictsCleared();

private:
    Q_DISABLE_COPY_MOVE(ContentRowMarks)

    Inputs m_inputs;
    EventSubscription m_deviceChanges;
};

// The marks of one track row (QML: ContentTrackRowState inside each row): now playing, playable
// and on another streamer. The row redraws on selectionChanged only when its (current, playing)
// pair changes.
//
// Playable: always in delete mode; never for a track its service marks unavailable; always for
// an item outside the streamer's libraries; else the record's "_isPlayable", else the verdict
// kept for the file, else the streamer is asked, CheckDelay after the row shows (or its item
// changes), playable until it answers. Only the newest question's answer counts; an answer
// after the row went, or a failed question, changes nothing.
class ContentTrackRowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::ContentRowMarks *marks READ marks WRITE setMarks NOTIFY marksChanged)
    Q_PROPERTY(orvia::ContentItemFace face READ face WRITE setFace NOTIFY faceChanged)
    Q_PROPERTY(bool deleteMode READ deleteMode WRITE setDeleteMode NOTIFY playableChanged)
    Q_PROPERTY(bool isCurrent READ isCurrent NOTIFY selectionChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY selectionChanged)
    Q_PROPERTY(bool isPlayable READ isPlayable NOTIFY playableChanged)
    Q_PROPERTY(bool isNetworkRemote READ isNetworkRemote NOTIFY playableChanged)

public:
    explicit ContentTrackRowState(QObject *parent = nullptr);
    ~ContentTrackRowState() override;

    [[nodiscard]] ContentRowMarks *marks() const { return m_marks; }
    void setMarks(ContentRowMarks *marks);
    [[nodiscard]] const ContentItemFace &face() const { return m_face; }
    void setFace(const ContentItemFace &face);
    [[nodiscard]] bool deleteMode() const { return m_deleteMode; }
    void setDeleteMode(bool deleteMode);

    [[nodiscard]] bool isCurrent() const { return m_selection.isCurrent; }
    [[nodiscard]] bool isPlaying() const { return m_selection.isPlaying; }
    [[nodiscard]] bool isPlayable() const;
    [[nodiscard]] bool isNetworkRemote() const;
    // Whether a question to the streamer waits for its delay or its answer.
    [[nodiscard]] bool isChecking() const { return m_pending.isActive() || m_asking; }

    // A tap on the row: tapAccepted() when it may play, else the not-playable toast. Nothing
    // in delete mode.
    Q_INVOKABLE void tap();

Q_SIGNALS:
    void marksChanged();
    void faceChanged();
    void selectionChanged();
    void playableChanged();
    void tapAccepted();

private:
    Q_DISABLE_COPY_MOVE(ContentTrackRowState)

    enum class Gate { Open, Closed, Ask };
    [[nodiscard]] Gate gate() const;
    void updateSelection();
    void scheduleCheck();
    void check();
    void answer(quint64 generation, bool playable);
    void setAnswer(std::optional<bool> answer);
    static QCoro::Task<> finishCheck(
        QPointer<ContentTrackRowState> row, quint64 generation, QCoro::Task<bool> asking);

    QPointer<ContentRowMarks> m_marks;
    ContentItemFace m_face;
    bool m_hasFace = false;
    bool m_deleteMode = false;
    NowPlayingSelection m_selection;
    std::optional<bool> m_answer;
    TimerHandle m_pending;
    bool m_asking = false;
    quint64 m_generation = 0;
    QMetaObject::Connection m_playback;
    QMetaObject::Connection m_cleared;
};

} // namespace orvia
