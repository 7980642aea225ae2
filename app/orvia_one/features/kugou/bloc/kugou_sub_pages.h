#pragma once

#include "models/content_item.h"
#include "models/kugou_user.h"
#include "orvia_one/app_state/util/legacy_gallery_pick.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "orvia_one/features/kugou/bloc/kugou_free_listen_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_profile_editor.h"
#include "orvia_one/features/kugou/bloc/kugou_quality_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_page_support.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class ContentRepository;
class ServiceLoginGuard;
class ToastBloc;
class PlayCommands;
struct ContentPage;

// The controllers are included whole: QML takes what the makers return by their complete types.
//
// Makes the controllers of the Kugou pages that sit over the Kugou screen: the profile editor
// ("/kugou/edit_profile"), the quality screen ("/kugou/quality") and the free-listening screen
// ("/kugou/free_listen"), from what the composition root gave it once. The pages take it as
// their required "kugouSubPages"; each controller is a child of its page and goes with it.
class KugouSubPages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        KugouAccountPort account = {};
        // Must outlive the pages; null: no streamer, no busy overlay and no free songs.
        KugouSubPageServices *services = nullptr;
        // Must outlive the pages.
        Clock *clock = nullptr;
        ToastBloc *toasts = nullptr;
        // Must outlive the pages; null: no route arguments, and pages that do not close.
        KugouSubPageRoutes *routes = nullptr;
        // The free-listening screen: the Kugou source, the play
        // services and the sign-in guard; all must outlive the pages.
        ContentRepository *kugouContent = nullptr;
        const PlayCommands *actions = nullptr;
        ServiceLoginGuard *loginGuard = nullptr;
        // The profile editor's file dialog; empty: the page's own.
        LegacyGalleryPick::FileChooser chooser = {};
    };

    explicit KugouSubPages(Inputs inputs, QObject *parent = nullptr);
    ~KugouSubPages() override;

    // The three pages by their routes' screen names, made with this object.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // The editor of the page `pageKey`, whose route's "user" is a map with the member's
    // "nickname" and "avatar" (any other value: the signed-in user); null without one.
    Q_INVOKABLE orvia::KugouProfileEditor *createProfileEditor(QObject *page, int pageKey);
    Q_INVOKABLE orvia::KugouQualityController *createQuality(QObject *page, int pageKey);
    // Null when the route gave no content item.
    Q_INVOKABLE orvia::KugouFreeListenController *createFreeListen(QObject *page, int pageKey);

    // The same for arguments given as they are.
    KugouProfileEditor *createProfileEditorFor(QObject *page, KugouUser user, int pageKey);
    KugouFreeListenController *createFreeListenFor(QObject *page, ContentItem item);

private:
    Q_DISABLE_COPY_MOVE(KugouSubPages)

    [[nodiscard]] std::function<void(QString)> toastKey() const;
    [[nodiscard]] std::function<void(QString)> toastText() const;
    [[nodiscard]] std::function<void(QVariant)> closer(int pageKey) const;
    [[nodiscard]] std::function<std::optional<QString>()> controlApiBase() const;
    [[nodiscard]] QVariantMap routeArguments(int pageKey) const;

    Inputs m_inputs;
};

} // namespace orvia
