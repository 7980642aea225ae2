#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/cd/cd_state.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The CD of one view as the features other than the CD feature see it: its state and its change
// signal. CdBloc (the CD feature) is the one; the composition root makes one per player screen
// for the screen's CD pane, and the CD screens make their own.
class AbstractCdBloc : public ORVIA_BLOC(CdState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view that hosts it")

public:
    ~AbstractCdBloc() override;

protected:
    explicit AbstractCdBloc(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(AbstractCdBloc)
};

} // namespace orvia
