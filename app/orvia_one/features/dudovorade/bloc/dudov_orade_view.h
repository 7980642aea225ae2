#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_store_wait.h"
#include "ui_kit/qml_call.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

Q_MOC_INCLUDE("orvia_one/features/dudovorade/bloc/dudov_orade_row_model.h")

#include <functional>
#include <memory>

namespace orvia {

class Clock;
class DialogService;
class DudovOradeRowModel;
class DudovOradeWaiting;
class ToastBloc;

// The store pane ("orvia_store", route "/dudovorade"): the rows of its holder's apps, and each
// action with its confirmation and its wait for the streamer (DudovOradeStoreWait): install
// and update all under the waiting overlay, then the streamer's menus read again after an
// install or an uninstall. A wait outlives the pane; it then fetches nothing, and nothing is
// fetched or read after it. Made per page; its holder goes with it.
class DudovOradeView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DudovOradeScreens for its page")

    Q_PROPERTY(orvia::DudovOradeRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool canUpdateAll READ canUpdateAll NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds MenuResync{1500};
    static constexpr auto RerovovePremiumPackage = "com.tessel.orviaweb.rerovovepremium";
    static constexpr auto DetailContentFile
        = "qrc:/Orvia/Features/Dudovorade/DudovOradeDetailContent.qml";
    static constexpr auto UpdateAllContentFile
        = "qrc:/Orvia/Features/Dudovorade/DudovOradeUpdateAllContent.qml";

    struct Inputs
    {
        std::unique_ptr<DudovOradeBloc> bloc;
        // Must outlive every wait.
        Clock &clock;
        // Each may be null: no notification heard, no question (nothing is done), no overlay.
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        DudovOradeWaiting *waiting = nullptr;
        // Where a request the streamer or the store refused says so ("error_try_again").
        ToastBloc *toasts = nullptr;
        // The notification coordinator's forced menu read; empty: none.
        std::function<QCoro::Task<>()> refreshDeviceMenu = {};
        // After the premium video service's app was uninstalled; empty: nothing.
        std::function<void()> rerovovePremiumUninstalled = {};
    };

    explicit DudovOradeView(Inputs inputs, QObject *parent = nullptr);
    ~DudovOradeView() override;

    [[nodiscard]] DudovOradeBloc &bloc() const { return *m_inputs.bloc; }
    [[nodiscard]] DudovOradeRowModel *rows() const { return m_rows.get(); }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool canUpdateAll() const;

    // The pane's background fetch, and pull-to-refresh, which ends with the fetch.
    Q_INVOKABLE void blocToFetch();
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    QCoro::Task<> refreshNow();

    // By package name; an unknown one does nothing. Each completes when its wait and what
    // follows it have ended.
    Q_INVOKABLE void installOrUpdate(const QString &packageName);
    Q_INVOKABLE void uninstall(const QString &packageName);
    Q_INVOKABLE void deleteData(const QString &packageName);
    Q_INVOKABLE void updateAll();
    Q_INVOKABLE void showDetail(const QString &packageName);
    QCoro::Task<> installOrUpdateNow(QString packageName);
    QCoro::Task<> uninstallNow(QString packageName);
    QCoro::Task<> deleteDataNow(QString packageName);
    QCoro::Task<> updateAllNow();

    // The detail dialog's texts: "ko" or "en" for the description, the current version as
    // "Ver " and the installed version or "-".
    [[nodiscard]] static QVariantMap detailContent(
        const DudovOradeApp &app, const QString &language);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DudovOradeView)

    // What a running action keeps of the pane: all of it may go before the action ends.
    struct Parts
    {
        QPointer<DudovOradeView> view;
        QPointer<DudovOradeBloc> bloc;
        Clock *clock = nullptr;
        QPointer<EventController> events;
        QPointer<DialogService> dialogs;
        QPointer<DudovOradeWaiting> waiting;
        QPointer<ToastBloc> toasts;
        std::function<QCoro::Task<>()> refreshDeviceMenu;
    };

    void refresh();
    [[nodiscard]] std::optional<DudovOradeApp> appOf(const QString &packageName) const;
    [[nodiscard]] Parts parts();
    static QCoro::Task<bool> confirm(Parts parts, QString title, QString message);
    static DudovOradeStoreWait waitOf(const Parts &parts,
        std::function<bool(const DudovOradeState &)> ended, std::chrono::milliseconds timeout);
    static QCoro::Task<> syncServicesMenu(Parts parts);
    // Adds `event` with a new reply; a failed reply shows the refusal's toast.
    template<typename Event>
    static void send(const Parts &parts, Event event);
    static QCoro::Task<> toastOnFailure(DudovOradeReply reply, QPointer<ToastBloc> toasts);

    Inputs m_inputs;
    std::unique_ptr<DudovOradeRowModel> m_rows;
    EventSubscription m_resumed;
    TimerHandle m_menuResync;
};

} // namespace orvia
