#pragma once

#include "core/bloc.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

struct TabIndexState
{
    int index = 0;

    friend bool operator==(const TabIndexState &, const TabIndexState &) = default;
};

struct TabIndexChanged
{
    int index = 0;
};

// The selected tab of a tabbed screen (the video tabs); each screen creates its own.
class TabIndexBloc : public ORVIA_BLOC(TabIndexState)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int index READ index NOTIFY stateChanged)

public:
    explicit TabIndexBloc(QObject *parent = nullptr);
    ~TabIndexBloc() override;

    [[nodiscard]] int index() const { return state().index; }

    void blocToSelectTab(int index);

private:
    Q_DISABLE_COPY_MOVE(TabIndexBloc)
};

} // namespace orvia
