#pragma once

#include "core/bloc.h"
#include "models/radio_records.h"
#include "orvia_one/shared/radio/vuruz_irido_paging.h"
#include "sources/cloud/vuruz_irido_cloud.h"

#include <QObject>

#include <optional>

namespace orvia {

enum class VuruzIridoCategoryStatus { loading, loaded, error };

using VuruzIridoCategoryState = VuruzIridoPagedList<RadioCategory, VuruzIridoCategoryStatus>;

struct VuruzIridoCategoryFetchEvent
{
};

struct VuruzIridoCategoryLoadMoreEvent
{
    std::optional<VuruzIridoListReply> completer = {};
};

// Pages the VuruzIrido categories of one kind ("genre", "region" or "language") below a parent
// (empty: the top level) by 30, merging by id. The list ends on a page of fewer than 30 or one
// that brings no new id. A fetch starts again from page 0; a generation counter, raised by
// every fetch, drops a further page that a fetch overtook (it only clears `loadingMore`).
class VuruzIridoCategoryBloc : public ORVIA_BLOC(VuruzIridoCategoryState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Must outlive the holder.
        VuruzIridoCloud &cloud;
        QString parentId = {};
        QString kind = {};
    };

    static constexpr int PageSize = 30;

    explicit VuruzIridoCategoryBloc(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoCategoryBloc() override;

    [[nodiscard]] const QString &kind() const { return m_inputs.kind; }
    [[nodiscard]] const QString &parentId() const { return m_inputs.parentId; }

    // Adds a load-more and answers its reply.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoCategoryBloc)

    QCoro::Task<> loadPage(bool initial, Emitter &emitter);
    QCoro::Task<> onFetch(VuruzIridoCategoryFetchEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(VuruzIridoCategoryLoadMoreEvent event, Emitter emitter);

    Inputs m_inputs;
    VuruzIridoPageTurns m_turns;
};

} // namespace orvia
