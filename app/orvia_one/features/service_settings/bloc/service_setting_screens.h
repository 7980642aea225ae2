#pragma once

#include "core/service_sync_store.h"
#include "orvia_one/features/service_settings/bloc/qobuz_download_controller.h"
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"
#include "orvia_one/features/service_settings/bloc/service_setting_pane.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class DialogService;
class ToastBloc;
class OrviaPreferences;

// The streaming services as their settings panes use them: each one's sign-in holder and its
// streamer and service calls. The composition root implements it.
class ServiceSettingServices
{
public:
    virtual ~ServiceSettingServices() = default;

    // The service's sign-in holder as its pane sees it; none: the service has no pane.
    [[nodiscard]] virtual std::optional<ServiceSettingSignIn> signInOf(SettingService service) = 0;
    // The streamer and service calls of one service's pane, made for each pane.
    [[nodiscard]] virtual std::unique_ptr<ServiceSettingCalls> callsOf(SettingService service) = 0;

protected:
    ServiceSettingServices() = default;
};

// What the settings panes and the Qobuz download screen are made from; all must outlive them.
struct ServiceSettingScreenInputs
{
    // Null: no service has a pane.
    std::shared_ptr<ServiceSettingServices> services;
    OrviaPreferences *preferences = nullptr;
    Clock *clock = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    // The streamer, the member's login and the download list, for the panes and the download
    // screen; null: none of them.
    std::shared_ptr<ServiceSettingContext> context;
    QobuzDownloadPort downloads;
};

// Makes the streaming services' settings panes and the Qobuz download screen's controller for
// the items that show them, from what the composition root gave it once. The items take it as
// their required "serviceSettingScreens" and ask once; what they get is their child.
class ServiceSettingScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit ServiceSettingScreens(ServiceSettingScreenInputs inputs, QObject *parent = nullptr);
    ~ServiceSettingScreens() override;

    // QobuzDownloadScreen, made with this object.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // `service`: "tidal", "qobuz", "bugs" or "appleMusic"; null for another or without its
    // sign-in holder.
    Q_INVOKABLE orvia::ServiceSettingPane *createPane(QObject *view, const QString &service);
    Q_INVOKABLE orvia::QobuzDownloadController *createDownloads(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(ServiceSettingScreens)

    ServiceSettingScreenInputs m_inputs;
    ServiceSyncStore m_syncStore;
};

} // namespace orvia
