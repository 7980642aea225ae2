/*
 * Passes the app object's requests for streaming service pages on to its services part, and
 * gathers the functions through which the channel editor gets its pictures. Those functions look
 * up the download and the file chooser at the moment they are called.
 */
#include "orvia_one/app/orvia_one_lite_app.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/services_branch.h"
#include "orvia_one/app_state/util/portal_file_chooser.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"

namespace orvia {

BugsThemeScreens &OrviaOneLiteApp::bugsThemeScreens() const
{
    return m_services->bugsThemeScreens();
}

KugouSubPages &OrviaOneLiteApp::kugouSubPages() const
{
    return m_services->kugouSubPages();
}

void OrviaOneLiteApp::openKugouSmsLoginPage()
{
    m_services->openKugouSmsLoginPage();
}

void OrviaOneLiteApp::openSignInWebPage(
    const QUrl &page, std::function<bool(const QString &)> watch)
{
    m_services->openSignInWebPage(page, std::move(watch));
}

// The VuruzIrido channel editor's picture sources, read when it asks: the app object's artwork
// download and file chooser, made later, and the picture search page on the shown branch.
VuruzIridoChannelEditorServices vuruzIridoEditorSources(const AppScope &app,
    const std::unique_ptr<SearchedArtworkDownload> &download,
    const std::unique_ptr<PortalFileChooser> &fileChooser)
{
    // Captures the owning pointer itself by reference, so a download made later is found and null
    // is returned until then. That pointer has to outlive the editor's services.
    return {.download = [&download] { return download.get(); },
        .pickFile = [clock = app.clock, &fileChooser]() -> QCoro::Task<std::optional<QString>> {
            // Until a chooser exists, a default FileChooser is passed. The task is returned rather
            // than awaited here, so these captures are read only during the call.
            return LegacyGalleryPick::pickOne(clock,
                fileChooser ? fileChooser->asFileChooser() : LegacyGalleryPick::FileChooser{});
        },
        .searchImages =
            [router = QPointer(&app.router), search = &app.root.naverImageSearchUseCases(),
                clock = app.clock, toasts = QPointer(app.toasts)](QString query, int max) {
                return searchedImages(router, search, clock, toasts, std::move(query), max);
            }};
}

} // namespace orvia
