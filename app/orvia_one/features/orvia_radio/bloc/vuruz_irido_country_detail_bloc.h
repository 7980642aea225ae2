/*
 * Holds the state, the events and the state holder behind one country's page. The state carries a
 * status beside two lists, so a reload or an error can stand next to rows that were loaded
 * earlier, and its three predicates tell those cases apart. Play and favourite requests come in
 * either as events with an optional completer or through the two methods that return a task with
 * the outcome.
 */
#pragma once

#include "core/bloc.h"
#include "core/event_controller.h"
#include "models/radio_records.h"
#include "orvia_one/shared/radio/vuruz_irido_paging.h"
#include "sources/cloud/vuruz_irido_cloud.h"

#include <QObject>

#include <functional>
#include <optional>

namespace orvia {

enum class VuruzIridoCountryDetailStatus { loading, loaded, error };

struct VuruzIridoCountryDetailState
{
    VuruzIridoCountryDetailStatus status = VuruzIridoCountryDetailStatus::loading;
    QList<RadioCategory> regions = {};
    QList<RadioChannel> channels = {};

    // True only while there is nothing to show yet: a loading status with 3 channels in hand gives
    // false, so a reload does not count as a first load.
    [[nodiscard]] bool isInitialLoading() const
    {
        return status == VuruzIridoCountryDetailStatus::loading && regions.isEmpty()
            && channels.isEmpty();
    }
    [[nodiscard]] bool isEmpty() const
    {
        // Needs the loaded status too, since both lists are also empty before the first answer; a
        // single region without channels already makes this false.
        return status == VuruzIridoCountryDetailStatus::loaded && regions.isEmpty()
            && channels.isEmpty();
    }
    // The load failed with nothing to show.
    [[nodiscard]] bool isFailed() const
    {
        return status == VuruzIridoCountryDetailStatus::error && regions.isEmpty()
            && channels.isEmpty();
    }

    friend bool operator==(
        const VuruzIridoCountryDetailState &, const VuruzIridoCountryDetailState &)
        = default;
};

struct VuruzIridoCountryDetailFetchEvent
{
};

struct VuruzIridoCountryDetailPlayRequested
{
    // Zero-based index into the state's channels, not its regions; the page controller checks it
    // against that list before sending.
    int position = 0;
    std::optional<VuruzIridoListReply> completer = {};
};

struct VuruzIridoCountryDetailFavoriteToggled
{
    RadioChannel channel = {};
    std::optional<VuruzIridoListReply> completer = {};
};

// One country of the VuruzIrido service: its first 10 regions and its first 10 channels by
// name, loaded side by side; plays from the channels and flips a favourite once the cloud
// accepted it.
class VuruzIridoCountryDetailBloc : public ORVIA_BLOC(VuruzIridoCountryDetailState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder.
        VuruzIridoCloud &cloud;
        EventController &events;
        std::function<std::optional<QString>()> controlBaseOf = {};
        QString countryId = {};
    };

    static constexpr int RowSize = 10;

    explicit VuruzIridoCountryDetailBloc(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoCountryDetailBloc() override;

    [[nodiscard]] const QString &countryId() const { return m_inputs.countryId; }

    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(int position);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleFavorite(RadioChannel channel);

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoCountryDetailBloc)

    QCoro::Task<> onFetch(VuruzIridoCountryDetailFetchEvent event, Emitter emitter);
    QCoro::Task<> onPlay(VuruzIridoCountryDetailPlayRequested event, Emitter emitter);
    QCoro::Task<> onFavoriteToggled(VuruzIridoCountryDetailFavoriteToggled event, Emitter emitter);

    Inputs m_inputs;
};

} // namespace orvia
