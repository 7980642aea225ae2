#pragma once

// The app's one toast state holder and dialogs, and the global overlays over every page: the
// busy overlay, the toasts, the custom notices, the streamer's forced-update and new-storage
// notices, and what they follow.

#include "orvia_one/app_state/overlay/new_storage_overlay_state.h"
#include "ui_kit/cd_play_notice.h"

#include <QVariantMap>

#include <memory>

class QQuickWindow;

namespace orvia {

class AppDependencies;
class BusyOverlayController;
class CdPlayBlockPresenter;
class CdPlayGuard;
class Clock;
class CustomNotiOverlayController;
class DeviceUiNotiController;
class DialogService;
class EventController;
class ForceUpdateOverlayState;
class GlobalOverlaysWiring;
class MediaLibraryFolders;
class OverlaySuppressionRegistry;
class ToastBloc;
class ToastOverlayController;

// The toast overlay's CD notice: the root's CD guard tells the streamer's refusals while a CD
// plays and stops the CD; its presenter says whether the notice is up. Both must outlive it.
class AppCdPlayNotice final : public CdPlayNotice
{
public:
    AppCdPlayNotice(const CdPlayGuard &guard, CdPlayBlockPresenter &presenter);

    [[nodiscard]] bool isCdPlayBlockMessage(const QString &text) const override;
    void presentCdNotice() override;
    void dismissCdNotice() override;
    QCoro::Task<> stopCdPlayback() override;

private:
    const CdPlayGuard *m_guard;
    CdPlayBlockPresenter *m_presenter;
};

// The new-storage notice's calls into the root's media library, which must outlive it.
class AppNewStorageMediaLibrary final : public NewStorageMediaLibrary
{
public:
    explicit AppNewStorageMediaLibrary(MediaLibraryFolders &library);

    QCoro::Task<QList<MediaLibrarySource>> listSources() override;
    QCoro::Task<> addSourceRaw(Json entry) override;
    QCoro::Task<> storageCheckFinish() override;

private:
    MediaLibraryFolders *m_library;
};

// Makes and keeps the toasts, the dialogs and the global overlays for the app object, which
// makes it first: every branch shows its toasts and dialogs through it. The overlays follow
// the suppression keys and the streamer's notices once `followNotices` is called. Everything
// it is handed outlives it.
class AppOverlays
{
public:
    struct Inputs
    {
        AppDependencies &root;
        Clock &clock;
        // Null in tests: no bus, no suppression keys, no streamer's notices.
        EventController *events = nullptr;
        OverlaySuppressionRegistry *suppression = nullptr;
        DeviceUiNotiController *deviceUiNoti = nullptr;
    };

    explicit AppOverlays(const Inputs &inputs);
    ~AppOverlays();
    AppOverlays(const AppOverlays &) = delete;
    AppOverlays &operator=(const AppOverlays &) = delete;

    // The overlays hide while a suppression key is up and show the bus's device notices and
    // the CD notice; `window` (null: none) is the suppression registry's frame window.
    void followNotices(QQuickWindow *window);

    [[nodiscard]] ToastBloc &toasts() const { return *m_toastBloc; }
    [[nodiscard]] DialogService &dialogs() const { return *m_dialogs; }
    [[nodiscard]] BusyOverlayController &busy() const { return *m_busyOverlay; }
    [[nodiscard]] ToastOverlayController &toastOverlay() const { return *m_toastOverlay; }
    [[nodiscard]] CustomNotiOverlayController &customNoti() const { return *m_customNotiOverlay; }
    [[nodiscard]] ForceUpdateOverlayState &forceUpdate() const { return *m_forceUpdate; }
    [[nodiscard]] NewStorageOverlayState &newStorage() const { return *m_newStorage; }

    // The root screen's properties for the dialogs and these overlays.
    [[nodiscard]] QVariantMap rootProperties() const;

private:
    Inputs m_inputs;
    std::unique_ptr<ToastBloc> m_toastBloc;
    std::unique_ptr<DialogService> m_dialogs;
    std::unique_ptr<BusyOverlayController> m_busyOverlay;
    std::unique_ptr<AppCdPlayNotice> m_cdNotice;
    std::unique_ptr<ToastOverlayController> m_toastOverlay;
    std::unique_ptr<CustomNotiOverlayController> m_customNotiOverlay;
    std::unique_ptr<ForceUpdateOverlayState> m_forceUpdate;
    std::unique_ptr<AppNewStorageMediaLibrary> m_newStorageLibrary;
    std::unique_ptr<NewStorageOverlayState> m_newStorage;
    // Goes before the overlays it feeds.
    std::unique_ptr<GlobalOverlaysWiring> m_following;
};

} // namespace orvia
