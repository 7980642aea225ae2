/*
 * Builds the toast, dialog and overlay controllers, joins them to the composition root through two
 * thin adapters, and hands them to the root screen by name. The adapters let the toast overlay and
 * the new-storage notice work against small interfaces while the root's guard, presenter and media
 * library do the work. Construction alone does not make the overlays follow anything;
 * followNotices does that in a later call, when the window can be given.
 */
#include "orvia_one/app/app_overlays.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/global_overlays_wiring.h"
#include "orvia_one/app_state/overlay/force_update_overlay_state.h"
#include "orvia_one/app_state/overlay/new_storage_overlay_state.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "sources/media_library/media_library_folders.h"
#include "ui_kit/busy_overlay_controller.h"
#include "ui_kit/custom_noti_overlay_controller.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The busy overlay shows at once and stays at least half a second, so a quick send does not
// flicker.
constexpr auto BusyShowDelay = 0ms;
// A send that ends after 120 ms therefore leaves the overlay up for about another 380 ms.
constexpr auto BusyMinimumShowTime = 500ms;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Only addresses are kept here; the guard and the presenter stay owned by the root.
AppCdPlayNotice::AppCdPlayNotice(const CdPlayGuard &guard, CdPlayBlockPresenter &presenter)
    : m_guard(&guard), m_presenter(&presenter)
{ }

bool AppCdPlayNotice::isCdPlayBlockMessage(const QString &text) const
{
    return m_guard->isCdPlayBlockMessage(text);
}

void AppCdPlayNotice::presentCdNotice()
{
    m_presenter->present();
}

void AppCdPlayNotice::dismissCdNotice()
{
    m_presenter->dismiss();
}

// The guard's task is returned as it is, without a coroutine in between, so its result or
// exception reaches the awaiting caller directly.
QCoro::Task<> AppCdPlayNotice::stopCdPlayback()
{
    return m_guard->stopCdPlayback();
}

AppNewStorageMediaLibrary::AppNewStorageMediaLibrary(MediaLibraryFolders &library)
    : m_library(&library)
{ }

QCoro::Task<QList<MediaLibrarySource>> AppNewStorageMediaLibrary::listSources()
{
    return m_library->listSources();
}

// The entry is taken by value and moved on, so the caller's copy is not touched.
QCoro::Task<> AppNewStorageMediaLibrary::addSourceRaw(Json entry)
{
    return m_library->addSourceRaw(std::move(entry));
}

QCoro::Task<> AppNewStorageMediaLibrary::storageCheckFinish()
{
    return m_library->storageCheckFinish();
}

// Members are initialised in the order the header declares them, not in the order written here.
// The toast overlay is handed the toast holder, the dialogs and the CD notice, and the new-storage
// state its library adapter, so those must stay declared earlier. Destruction runs the other way
// round and ends the users before what they were given.
AppOverlays::AppOverlays(const Inputs &inputs)
    : m_inputs(inputs)
    , m_toastBloc(std::make_unique<ToastBloc>(inputs.clock))
    , m_dialogs(std::make_unique<DialogService>())
    , m_busyOverlay(std::make_unique<BusyOverlayController>(
          &inputs.root.busyController(), BusyShowDelay, BusyMinimumShowTime, inputs.clock))
    , m_cdNotice(std::make_unique<AppCdPlayNotice>(
          inputs.root.cdPlayGuard(), inputs.root.cdPlayBlockPresenter()))
    , m_toastOverlay(std::make_unique<ToastOverlayController>(
          m_toastBloc.get(), m_dialogs.get(), *m_cdNotice, inputs.clock))
    , m_customNotiOverlay(std::make_unique<CustomNotiOverlayController>())
    , m_forceUpdate(
          std::make_unique<ForceUpdateOverlayState>(inputs.deviceUiNoti, inputs.suppression))
    , m_newStorageLibrary(
          std::make_unique<AppNewStorageMediaLibrary>(inputs.root.mediaLibraryFolders()))
    , m_newStorage(std::make_unique<NewStorageOverlayState>(inputs.deviceUiNoti, inputs.suppression,
          *m_newStorageLibrary, inputs.events, inputs.clock))
{ }

AppOverlays::~AppOverlays() = default;

// The wiring refers to the overlays owned here. On a repeated call the new wiring is complete
// before the assignment releases the earlier one.
void AppOverlays::followNotices(QQuickWindow *window)
{
    m_following = std::make_unique<GlobalOverlaysWiring>(
        GlobalOverlaysWiring::Inputs{.busy = *m_busyOverlay,
            .toasts = *m_toastOverlay,
            .notices = *m_customNotiOverlay,
            .cdNotice = m_inputs.root.cdPlayBlockPresenter(),
            .suppression = m_inputs.suppression,
            .events = m_inputs.events,
            .window = window});
}

// The keys must match the property names of the root screen. The values are plain QObject pointers
// that carry no ownership: the map must not be used once this object is gone.
QVariantMap AppOverlays::rootProperties() const
{
    return {
        {u"dialogService"_s, QVariant::fromValue<QObject *>(m_dialogs.get())},
        {u"busyOverlay"_s, QVariant::fromValue<QObject *>(m_busyOverlay.get())},
        {u"toastOverlay"_s, QVariant::fromValue<QObject *>(m_toastOverlay.get())},
        {u"customNotiOverlay"_s, QVariant::fromValue<QObject *>(m_customNotiOverlay.get())},
        {u"newStorageOverlay"_s, QVariant::fromValue<QObject *>(m_newStorage.get())},
        {u"forceUpdateOverlay"_s, QVariant::fromValue<QObject *>(m_forceUpdate.get())},
    };
}

} // namespace orvia
