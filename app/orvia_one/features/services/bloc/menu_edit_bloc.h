#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

namespace orvia {

class DeviceMenuUseCases;
class OrviaPreferences;

struct MenuEditState
{
    bool isLoading = false;
    bool isSaving = false;
    // In the streamer's order.
    QList<DeviceMenuItem> items{};
    // The shown middle menus, in their edited order.
    QStringList tabOrder{};
    // The minimised layout, whose side navigation has no order to edit.
    bool minimizeBottomTabs = false;
    // The order was changed since the last load or save.
    bool reordered = false;

    friend bool operator==(const MenuEditState &, const MenuEditState &) = default;
};

struct MenuEditLoadEvent
{
};

struct MenuEditToggleEvent
{
    QString key;
    bool shown = true;
    Completer<bool> reply;
};

struct MenuEditReorderEvent
{
    int from = 0;
    int to = 0;
};

struct MenuEditSaveEvent
{
    Completer<bool> reply;
};

// The streamer's home-menu editor: its menus shown or hidden (never a locked one, never the
// last shown service) and the middle tabs reordered, then the whole list written back. A save
// after toggles alone keeps the order last read from the streamer. Made per editor page.
class MenuEditBloc : public ORVIA_BLOC(MenuEditState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder; the preferences may be null (the full layout).
        DeviceMenuUseCases &menu;
        OrviaPreferences *preferences = nullptr;
    };

    explicit MenuEditBloc(Inputs inputs, QObject *parent = nullptr);
    ~MenuEditBloc() override;

    QCoro::Task<bool> blocToToggle(QString key, bool shown);
    void blocToReorder(int from, int to);
    QCoro::Task<bool> blocToSave();

private:
    Q_DISABLE_COPY_MOVE(MenuEditBloc)

    QCoro::Task<> onLoad(MenuEditLoadEvent event, Emitter emitter);
    void onToggle(MenuEditToggleEvent event, Emitter emitter);
    void onReorder(MenuEditReorderEvent event, Emitter emitter);
    QCoro::Task<> onSave(MenuEditSaveEvent event, Emitter emitter);
    [[nodiscard]] static bool minimized(const Inputs &inputs);

    Inputs m_inputs;
    // The keys as last read from the streamer.
    QStringList m_loadedOrder;
};

} // namespace orvia
