#pragma once

#include "core/device_connection.h"
#include "core/event_controller.h"
#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace orvia {

class DialogService;
class NoticeDismissalStore;
class OrviaDialogRequest;
class RerovoveUseCases;

// The dialogs the streamer's premium app asks the controller to show (an error, a question
// whether to continue, the subscription's expiry) and the once-per-run notice about
// downloads. It hears the streamer's notifications on the bus itself. One dialog of each
// kind at a time; a dialog the streamer closed sends nothing back, one the user closed sends
// the streamer its close command once.
class RerovovePremiumDialogs : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        DialogService *dialogs = nullptr;
        EventController *events = nullptr;
        NoticeDismissalStore *notices = nullptr;
        RerovoveUseCases *rerovove = nullptr;
        std::function<DeviceConnection()> device;
    };

    explicit RerovovePremiumDialogs(Inputs inputs, QObject *parent = nullptr);
    ~RerovovePremiumDialogs() override;

    // One streamer notification; types other than the premium app's dialogs are ignored.
    void onNoti(const QString &type, const Json &body);
    // The notice about downloads: at most once per run, never once dismissed for good.
    void showDownloadApplyPause();

private:
    Q_DISABLE_COPY_MOVE(RerovovePremiumDialogs)

    struct Shown
    {
        bool showing = false;
        bool closedByStreamer = false;
        QPointer<OrviaDialogRequest> request = {};
    };

    QCoro::Task<> showError(Json data);
    QCoro::Task<> showContinue(Json data);
    QCoro::Task<> showExpiry();
    QCoro::Task<> showNotice();
    void closeFromStreamer(Shown &shown);
    [[nodiscard]] QString controlBase() const;

    Inputs m_inputs;
    EventSubscription m_subscription;
    Shown m_error;
    Shown m_continue;
    Shown m_expiry;
    bool m_noticeShowing = false;
    bool m_noticeShown = false;
};

} // namespace orvia
