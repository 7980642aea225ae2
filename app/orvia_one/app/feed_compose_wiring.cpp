#include "orvia_one/app/feed_compose_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/home/bloc/feed_image_search_view.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/image_source_dialog.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<std::optional<QString>> askImageSource(QPointer<DialogService> dialogs)
{
    if (!dialogs)
        co_return std::nullopt;
    ImageSourceDialog sources(*dialogs);
    QCoro::Task<std::optional<QString>> asking = sources.showImageSourceDialog();
    co_return co_await std::move(asking);
}

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<FeedComposeScreens> makeFeedComposeScreens(FeedComposeWiringInputs in)
{
    AppDependencies &root = in.root;
    Clock *clock = &in.clock;
    const QPointer<PlayerAwareGoRouter> router(in.router);
    const QPointer<ToastBloc> toasts(in.toasts);
    FeedComposeServices services{.toasts = in.toasts,
        .busy = &root.busyController(),
        .events = in.events,
        .dialogs = in.dialogs,
        .pickGallery =
            [clock, chooser = in.fileChooser] {
                return LegacyGalleryPick::pickOne(
                    clock, chooser ? chooser() : LegacyGalleryPick::FileChooser{});
            },
        .askImageSource
        = [dialogs = QPointer(in.dialogs)] { return ORVIA_UNIT::askImageSource(dialogs); },
        .searchImages =
            [router, toasts, clock, search = &root.naverImageSearchUseCases()](
                int pageKey, int max, QString query) {
                return showFeedImageSearchScreen(
                    router ? router->contextOf(pageKey) : NavigationContext{}, *search, *clock,
                    toasts.data(), max, std::move(query));
            }};
    return std::make_unique<FeedComposeScreens>(root.socialFeedUseCases(), std::move(services));
}

} // namespace orvia
