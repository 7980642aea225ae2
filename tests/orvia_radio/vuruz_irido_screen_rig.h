/*
 * Joins the radio rig to the QML pages: it hands the screens their bloc factory, services and
 * stores, loads a page into a fixture, and finds and clicks items by object name. A page has to be
 * opened before `state()` or `sectionKeys()` is used, since both go through the page's controller,
 * which is null until then.
 */
#pragma once

#include "models/list_view_store.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_models.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_views.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screens.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "qml_screen_fixture.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"
#include "vuruz_irido_rig.h"

#include <QTest>

namespace orvia::test::vuruz_irido_rig {

using namespace Qt::Literals::StringLiterals;

// The VuruzIrido page as the router opens it, over the rig's radio cloud, with the app's
// toasts, dialogs and busy overlay and a member who is signed in or not.
struct ScreenRig
{
    // Being signed in is held twice: the identity tells the page, and the rig's flag decides
    // whether requests get a token. A later sign-in has to change both, the flag first, because
    // the new member sets off a reload.
    explicit ScreenRig(bool signedIn = true)
        : identity({.auth = nullptr,
            .openLogin = [this] { ++loginsOpened; },
            .memberId = signedIn ? std::optional<QString>(u"mina"_s) : std::nullopt})
    {
        r.signedIn = signedIn;
        // The inputs point into this object and the lambdas capture `this`, so a rig must stay
        // where it was built.
        screens.setInputs({.makeBloc = [this] { return r.makeBloc(); },
            .services = {.events = &r.events,
                .toasts = &toasts,
                .dialogs = &dialogs,
                .busy = &r.busy,
                .identity = &identity,
                .gridColumns = &columns},
            .cloud = r.cloudSide.get(),
            .controlBaseOf = [this] { return r.connection().controlApiBase(); },
            .sortStore = &sortStore});
    }

    // A list page ("VuruzIridoAllScreen", …) over `extra`, to its first answer.
    template<typename Controller>
    Controller *openList(const QString &name, const QVariant &extra)
    {
        if (!screen.loadScreenPage(screens.screenPages(), name, {{u"extra"_s, extra}}, {1280, 860}))
            return nullptr;
        // Null when the page's controller is of another type than the one asked for.
        auto *controller = screen.root->property("controller").value<Controller *>();
        if (!controller || !waitForFake([controller] { return !controller->initialLoading(); }))
            return nullptr;
        QmlScreenFixture::settle();
        return controller;
    }

    bool open(QSize size = {1280, 860})
    {
        if (!screen.loadScreenPage(screens.screenPages(), u"VuruzIridoScreen"_s, {}, size))
            return false;
        // Waits for `loaded` alone, so a load that ends in an error gives false once the wait runs
        // out.
        return waitForFake([this] {
            return controller() && controller()->state().status == VuruzIridoStatus::loaded;
        });
    }
    VuruzIridoViewController *controller() const
    {
        return screen.root ? screen.root->property("controller").value<VuruzIridoViewController *>()
                           : nullptr;
    }
    [[nodiscard]] const VuruzIridoState &state() const { return controller()->state(); }
    QList<QQuickItem *> all(const QString &name) const
    {
        QList<QQuickItem *> found;
        // Returning false keeps the search going, so it collects every match instead of stopping
        // at the first. An item under a hidden parent does not count as visible.
        screen.findWhere([&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            return false;
        });
        return found;
    }
    // Null when nothing matches, which `click` ignores.
    QQuickItem *shown(const QString &name) const { return all(name).value(0); }
    void click(QQuickItem *item)
    {
        if (!item)
            return;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    }
    [[nodiscard]] QStringList sectionKeys() const
    {
        QStringList keys;
        const VuruzIridoSectionListModel *model = controller()->sections();
        for (int row = 0; row < model->count(); ++row)
            keys.append(
                model->data(model->index(row), VuruzIridoSectionListModel::KeyRole).toString());
        return keys;
    }
    // Each load of the page asks for the recommended channels once, so those requests count the
    // loads.
    [[nodiscard]] int fetches() const { return int(r.radio(u"/recommend"_s).size()); }

    // Declared first because the toasts, stores and fixture are built from its clock and
    // preferences; it is also destroyed last, after the page that uses it.
    vuruz_irido_rig::Rig r;
    int loginsOpened = 0;
    OrviaAuthIdentity identity;
    ToastBloc toasts{r.clock};
    DialogService dialogs;
    GridColumns columns{CoverGridStore(r.preferences.prefs())};
    ListViewStore sortStore{r.preferences.prefs()};
    VuruzIridoScreens screens;
    QmlScreenFixture screen{u"vuruz_irido_"_s, r.clock};
};

} // namespace orvia::test::vuruz_irido_rig
