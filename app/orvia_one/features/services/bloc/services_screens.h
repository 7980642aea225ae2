#pragma once

#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/shell/music_service.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

Q_MOC_INCLUDE("orvia_one/features/services/bloc/menu_edit_view.h")
Q_MOC_INCLUDE("orvia_one/features/services/bloc/service_row_model.h")

#include <functional>
#include <memory>

namespace orvia {

class DeviceMenuUseCases;
class DialogService;
class MenuEditViewController;
class OrviaPreferences;
class ServiceRowModel;
class ServicesBloc;
class ToastBloc;

// The services hub's pages: the hub's list ("/services", screen "ServicesScreen") of the
// services the streamer offers in its order, and the manage screen ("/services/manage",
// "ServiceManageScreen") with every service and the member's switch. Both follow the one
// ServicesBloc; the rows change by inserts, moves and removes. Made once by the root.
class ServicesScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(orvia::ServiceRowModel *hubRows READ hubRows CONSTANT)
    Q_PROPERTY(orvia::ServiceRowModel *manageRows READ manageRows CONSTANT)

public:
    struct Inputs
    {
        // Must outlive the screens.
        ServicesBloc &services;
        // Null: the customise and manage buttons go nowhere.
        UrlRouter *router = nullptr;
        // A tapped service's open step (its sign-in sync, feed prefetch or region check, then
        // the navigation); empty: nothing opens.
        std::function<void(MusicService)> openService = {};
        // The menu editor's: null menu, no editor page is made.
        DeviceMenuUseCases *menu = nullptr;
        OrviaPreferences *preferences = nullptr;
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        // The notification coordinator's forced menu read after a save; empty: none.
        std::function<QCoro::Task<>()> refreshDeviceMenu = {};
    };

    explicit ServicesScreens(Inputs inputs, QObject *parent = nullptr);
    ~ServicesScreens() override;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();
    [[nodiscard]] ServiceRowModel *hubRows() const { return m_hubRows.get(); }
    [[nodiscard]] ServiceRowModel *manageRows() const { return m_manageRows.get(); }

    // By the rows' names; an unknown name does nothing.
    Q_INVOKABLE void open(const QString &name);
    Q_INVOKABLE void toggle(const QString &name);
    // The header's "service_customize": the streamer's menu editor.
    Q_INVOKABLE void customize();
    // The header's "service_manage": the member's switch of every service.
    Q_INVOKABLE void manage();
    // The menu editor page's controller, a child of `page`, whose first read of the menu has
    // started; null without the menu's use case.
    Q_INVOKABLE orvia::MenuEditViewController *createMenuEditView(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(ServicesScreens)

    void refresh();

    Inputs m_inputs;
    std::unique_ptr<ServiceRowModel> m_hubRows;
    std::unique_ptr<ServiceRowModel> m_manageRows;
};

} // namespace orvia
