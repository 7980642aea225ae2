/*
 * Builds the signed-out app state that account page tests start from and records what the pages
 * show. The constructor wires one AuthScreens to the account's bloc and to the rig's own router,
 * toasts, dialogs and suppression registry, so a test can drive a page and then read the effect
 * from the recorded lists or from the requests the fake cloud received. Member order matters:
 * account is declared first because the router, toasts and suppression registry take its clock
 * while they are constructed.
 */
#pragma once

#include "account_state/account_state_rig.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

namespace orvia::test::account_screens {

using namespace Qt::Literals::StringLiterals;
using account_state::AccountRig;

// The account pages' holders over the member's account on the fake cloud and the fake
// streamer (account_state's rig), with the app's toasts, dialogs, overlay-suppression keys and
// router, signed out at "/home". `deviceToken` is the connected streamer's token the forms
// send.
struct ScreensRig
{
    ScreensRig()
        : router(createAppRouter(u"/home"_s, {}, account.clock))
        , toasts(account.clock)
        , suppression(account.clock)
    {
        // The bloc must exist before AuthScreens is built, since the inputs below take its raw
        // pointer once. Token, origin and language are lambdas instead, so a test may change
        // deviceToken or language later and the next call reads the new value.
        account.makeBloc();
        page = std::make_unique<QObject>();
        screens = std::make_unique<AuthScreens>(
            AuthScreens::Inputs{.parts = {.auth = account.bloc.get(),
                                    .busy = &account.busy,
                                    .suppression = &suppression,
                                    .toasts = &toasts,
                                    .dialogs = &dialogs,
                                    .deviceToken = [this] { return deviceToken; }},
                .router = router.get(),
                .accountOrigin = [this] { return account.cloud.origin(); },
                .languageCode = [this] { return language; },
                .webPage =
                    [this](const QUrl &url) {
                        policyPages.append(url);
                        return UrlRouter::ScreenPage{};
                    }});
        QObject::connect(&toasts, &BlocBase::stateChanged, &toasts,
            [this] { shownToasts.append(toasts.state().message); });
    }

    ~ScreensRig()
    {
        // The page goes while account, router and dialogs still live; settling afterwards lets
        // work set off by its end finish before the members are destroyed.
        page.reset();
        account.settle();
    }

    ScreensRig(const ScreensRig &) = delete;
    ScreensRig &operator=(const ScreensRig &) = delete;

    // A page the holders hang from, on the root stack under `location`.
    int open(const QString &location)
    {
        router->pushLocation(location);
        account.settle();
        // Replacing the object destroys the one of the previous page, along with any QObject
        // children it had. The returned key is that of the page the router now shows.
        page = std::make_unique<QObject>();
        return router->currentPage().key;
    }

    template<typename T>
    T await(QCoro::Task<T> task)
    {
        return account.await(std::move(task));
    }

    // For a task without a value this non-template overload wins over the template above.
    void await(QCoro::Task<> task)
    {
        QCoro::waitFor(std::move(task));
        account.settle();
    }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        return int(account.cloud.requestsTo(path).size());
    }

    // The dialog on top, answered by `answer` once it opens.
    void answerDialogs(std::function<void(OrviaDialogRequest &)> answer)
    {
        QObject::connect(
            &dialogs, &DialogService::dialogsChanged, &dialogs, [this, answer = std::move(answer)] {
                // The signal can come again while the same dialog is on top; the answered set
                // keeps a request from being recorded and answered twice.
                OrviaDialogRequest *top = dialogs.topDialog();
                if (!top || answered.contains(top))
                    return;
                answered.insert(top);
                shownDialogs.append(top->title() + u": "_s + top->message());
                dialogContents.append(top->contentProperties());
                QPointer<OrviaDialogRequest> request(top);
                // The answer is queued so that it runs after the signal's handlers have returned,
                // and the QPointer drops it if the request has gone by then.
                QMetaObject::invokeMethod(
                    &dialogs,
                    [request, answer] {
                        if (request)
                            answer(*request);
                    },
                    Qt::QueuedConnection);
            });
    }

    AccountRig account;
    std::unique_ptr<PlayerAwareGoRouter> router;
    ToastBloc toasts;
    DialogService dialogs;
    OverlaySuppressionRegistry suppression;
    std::unique_ptr<AuthScreens> screens;
    std::unique_ptr<QObject> page;
    QString deviceToken;
    QString language = u"en"_s;
    QList<QUrl> policyPages;
    QStringList shownToasts;
    QStringList shownDialogs;
    QList<QVariantMap> dialogContents;
    QSet<const OrviaDialogRequest *> answered;
};

} // namespace orvia::test::account_screens
