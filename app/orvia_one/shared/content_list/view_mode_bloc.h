#pragma once

#include "core/bloc.h"
#include "models/list_view_store.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace orvia {

// The one app-wide choice between a grid of cards (false) and a list of rows (true) for the
// lists that can show either. A toggle in any list switches every list at once.
struct ViewModeState
{
    bool listMode = false;

    friend bool operator==(const ViewModeState &, const ViewModeState &) = default;
};

struct ViewModeToggleEvent
{
};

// Shows `listMode`; the sender has written the preference itself.
struct ViewModeSetEvent
{
    bool listMode = false;
};

// Made once by the composition root with the saved mode ("view.listMode", default grid) and
// kept for the whole run. A toggle is saved without waiting for the write; a failed write is
// not reported and the next start reads whatever was stored.
class ViewModeBloc : public ORVIA_BLOC(ViewModeState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(bool listMode READ isListMode NOTIFY stateChanged)

public:
    // Shows `listMode`; toggles are saved to `store` when one is given.
    explicit ViewModeBloc(
        bool listMode, std::optional<ListViewStore> store, QObject *parent = nullptr);
    // The mode saved in `store`; toggles are saved there.
    explicit ViewModeBloc(ListViewStore store, QObject *parent = nullptr);

    [[nodiscard]] bool isListMode() const { return state().listMode; }

    Q_INVOKABLE void blocToToggleViewMode();
    void blocToSetViewMode(bool listMode);

private:
    Q_DISABLE_COPY_MOVE(ViewModeBloc)

    void onToggle(ViewModeToggleEvent event, Emitter emitter);
    void onSet(ViewModeSetEvent event, Emitter emitter);

    std::optional<ListViewStore> m_store;
};

} // namespace orvia
