#pragma once

#include "orvia_one/features/detail/bloc/detail_bloc.h"

namespace orvia {

// What each part of DetailBloc starts from: the holder it belongs to, which outlives it.
class DetailBlocPart
{
public:
    using Emitter = DetailBloc::Emitter;
    using LoadRef = DetailBloc::LoadRef;

protected:
    explicit DetailBlocPart(DetailBloc &bloc) : m_bloc(bloc) { }
    ~DetailBlocPart() = default;
    Q_DISABLE_COPY_MOVE(DetailBlocPart)

    [[nodiscard]] const DetailState &state() const { return m_bloc.state(); }

    DetailBloc &m_bloc;
};

} // namespace orvia
