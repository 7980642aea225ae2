#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/json.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class Clock;
class TubeMemberContent;

// The member's preferred video genres and the genres to choose from.
struct ZiruzIruzGenreState
{
    enum class Phase { initial, loading, loaded, saving };

    Phase phase = Phase::initial;
    // The cloud's genre records.
    QList<Json> genres = {};
    // The preferred ids; while saving, those in force before the save.
    QList<qint64> preferred = {};

    [[nodiscard]] bool isLoaded() const { return phase == Phase::loaded; }
    // Loaded or saving: the genres can be shown.
    [[nodiscard]] bool showsGenres() const
    {
        return phase == Phase::loaded || phase == Phase::saving;
    }

    friend bool operator==(const ZiruzIruzGenreState &, const ZiruzIruzGenreState &) = default;
};

using ZiruzIruzGenreReply = std::optional<Completer<ResultValue<>>>;

struct ZiruzIruzGenreFetchEvent
{
    ZiruzIruzGenreReply reply = {};
    // No loading phase when the genres are loaded already.
    bool silent = false;
};
struct ZiruzIruzGenreSaveEvent
{
    // In the order picked.
    QList<qint64> ids = {};
    ZiruzIruzGenreReply reply = {};
};

// A genre record's id ("genreId", else "id"; 0 when missing) and label ("genreName", else
// "name").
[[nodiscard]] qint64 ziruzIruzGenreId(const Json &genre);
[[nodiscard]] QString ziruzIruzGenreLabel(const Json &genre);

// Loads the genre list and the member's preference together (at most 4 s for the pair) and
// saves a new preference. A failed or timed-out load leaves a loaded state, empty when nothing
// was loaded before, and replies the failure; a failed save restores the previous preference
// and replies empty. Both handlers run beside each other.
class ZiruzIruzGenreBloc : public ORVIA_BLOC(ZiruzIruzGenreState)
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FetchLimit{4000};
    static constexpr int MaxPicks = 5;

    struct Inputs
    {
        // Both must outlive the holder.
        TubeMemberContent &tube;
        Clock &clock;
    };

    explicit ZiruzIruzGenreBloc(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzGenreBloc() override;

    QCoro::Task<ResultValue<>> blocToFetch(bool silent = false);
    QCoro::Task<ResultValue<>> blocToSave(QList<qint64> ids);

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzGenreBloc)

    QCoro::Task<> onFetch(ZiruzIruzGenreFetchEvent event, Emitter emit);
    QCoro::Task<> onSave(ZiruzIruzGenreSaveEvent event, Emitter emit);

    Inputs m_in;
};

// The picks of a genre screen, in the order picked.
class ZiruzIruzGenrePicks
{
public:
    // The onboarding may unpick every genre; the selection screen keeps one.
    enum class Mode { onboarding, selection };

    explicit ZiruzIruzGenrePicks(Mode mode, QList<qint64> picks = {});

    [[nodiscard]] const QList<qint64> &ids() const { return m_ids; }
    [[nodiscard]] bool contains(qint64 id) const { return m_ids.contains(id); }
    void reset(QList<qint64> picks) { m_ids = std::move(picks); }
    // Picks or unpicks `id`; the toast key of a refusal (nothing changes then), else empty.
    [[nodiscard]] QString toggle(qint64 id);

private:
    Mode m_mode;
    QList<qint64> m_ids;
};

} // namespace orvia
