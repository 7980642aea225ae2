#pragma once

#include "core/device_connection.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/player/cd_play_gate.h"
#include "usecases/cd_drive.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class CdPlayBlockPresenter;
class PlayerUseCases;

// Keeps playback requests away from a streamer that plays a CD (it refuses them then) and
// stops the CD when the user asks to.
//
// Every object it works with may be missing (a null pointer, an empty function): the guard can
// run before start-up has made everything, and a step whose object is missing is skipped.
class CdPlayGuard : public CdPlayGate
{
public:
    struct Inputs
    {
        CdPlayBlockPresenter *presenter = nullptr;
        AbstractPlayerBloc *player = nullptr;
        PlayerUseCases *interceptor = nullptr;
        BusyController *busy = nullptr;
        std::optional<CdDrive> drive = {};
        // The connection of a loaded connection state, else the empty connection.
        std::function<DeviceConnection()> liveConnection = {};
        // The connection saved on disk.
        std::function<DeviceConnection()> savedConnection = {};
    };

    explicit CdPlayGuard(Inputs inputs);

    // The player's play type says CD ("CD", "CD_PLAY", "CDPLAY"), or, without a player, the
    // play type of the last poll does.
    [[nodiscard]] bool isCdCurrentlyPlaying() const;
    // Shows the notice while a CD plays; true then, and the caller plays nothing.
    bool presentCdPlayBlockIfNeeded() const override;
    // runPlayBusy() of a play request, for the play commands.
    [[nodiscard]] QCoro::Task<std::optional<bool>> runPlayStep(
        std::function<QCoro::Task<bool>()> action) const override
    {
        return runPlayBusy<bool>(std::move(action));
    }

    // Runs `action` (a play request to the streamer) as the player's queue play, with polling
    // suspended; directly without a player. Nothing, without running it, while a CD plays; nothing
    // also when another queue play was running. The action's failure reaches the caller.
    template<typename T>
    QCoro::Task<std::optional<T>> runPlayBusy(std::function<QCoro::Task<T>()> action) const
    {
        if (presentCdPlayBlockIfNeeded())
            return nothing<T>();
        if (!m_inputs.player)
            return runDirectly<T>(std::move(action));
        return m_inputs.player->queuePlay<T>(std::move(action));
    }

    // Asks the streamer to stop the CD, trying the bases of stopCandidates() one after another
    // until one answers with success. Then the remembered CD play type is forgotten and the
    // player polled at once. Never fails; when every base fails nothing else happens.
    [[nodiscard]] QCoro::Task<> stopCdPlayback() const;
    // The connected streamer, else the saved one.
    [[nodiscard]] DeviceConnection resolveConnection() const;
    // The bases a stop is tried at, in order, without blanks and repeats: the control API
    // base, the plain control base, then https and http on the address itself.
    [[nodiscard]] static QStringList stopCandidates(const DeviceConnection &connection);

    // isCdPlayBlockMessage() with the notice text in the user's language.
    [[nodiscard]] bool isCdPlayBlockMessage(const QString &text) const;

    // For a request the streamer refused because a CD plays: the busy overlay goes at once, the
    // rows marked as playing in advance lose the mark, and the notice shows.
    void clearPlayFeedbackForCdBlock() const;

private:
    template<typename T>
    static QCoro::Task<std::optional<T>> nothing()
    {
        co_return std::nullopt;
    }

    template<typename T>
    static QCoro::Task<std::optional<T>> runDirectly(std::function<QCoro::Task<T>()> action)
    {
        QCoro::Task<T> running = action();
        T result = co_await std::move(running);
        co_return std::optional<T>(std::move(result));
    }

    Inputs m_inputs;
};

// Whether a streamer toast says a request was refused because a CD plays: the text, without
// white space and lower-cased, names "cd" and overlaps `noticeText` (the app's own notice, in
// the user's language; empty: not compared) or holds one of the streamer's own phrasings.
[[nodiscard]] bool isCdPlayBlockMessage(const QString &text, const QString &noticeText);

} // namespace orvia
