#pragma once

#include "core/clock.h"
#include "orvia_one/features/service_auth/bloc/kugou_sms_rules.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class DialogService;
class KugouAuthBloc;

// The Kugou SMS sign-in page: the area (calling code) picker, the number and code fields, the
// code request and the sign-in. The page's texts are Kugou's fixed Chinese texts; its messages
// are shown as plain toasts.
//
// The area list starts as mainland China alone and is replaced by Kugou's served areas once
// they arrive (the first area selected). The picker asks Kugou again while the list holds at
// most one area, keeping the selection when the new list has it. The number field keeps digits
// only, at most as many as the selected area takes; a change of area cuts a longer number.
// While a sign-in runs both controls are disabled; the code control also waits out the
// cool-down after an accepted code request, showing the seconds left. A successful sign-in
// closes the page; leaving the page does not stop a sign-in.
//
// Made per page by ServiceAuthScreens; a child of its page.
class KugouSmsLoginController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by ServiceAuthScreens")

    Q_PROPERTY(QString phoneCode READ phoneCode NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(int maxMobileDigits READ maxMobileDigits NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString loginLabel READ loginLabel NOTIFY changed)
    Q_PROPERTY(QString codeLabel READ codeLabel NOTIFY changed)
    Q_PROPERTY(bool codeEnabled READ isCodeEnabled NOTIFY changed)
    // One option per area, "name  +code", in list order; the picker shows them.
    Q_PROPERTY(QStringList areaOptions READ areaOptions NOTIFY changed)
    Q_PROPERTY(int selectedArea READ selectedArea NOTIFY changed)

public:
    struct Inputs
    {
        KugouAuthBloc *kugou = nullptr;
        std::function<std::optional<QString>()> controlApiBase;
        // A fixed text shown as it is.
        std::function<void(const QString &text)> toastText;
        // A translation key.
        std::function<void(const QString &key)> toastKey;
        // Pops the page.
        std::function<void()> close;
        // Shows the area picker; null: no picker.
        DialogService *dialogs = nullptr;
        Clock *clock = nullptr;
    };

    explicit KugouSmsLoginController(Inputs inputs, QObject *parent = nullptr);
    ~KugouSmsLoginController() override;

    [[nodiscard]] QString phoneCode() const { return m_selected.phoneCode; }
    [[nodiscard]] QString mobile() const { return m_mobile; }
    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] int maxMobileDigits() const { return m_selected.maxDigits(); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString loginLabel() const;
    [[nodiscard]] QString codeLabel() const;
    [[nodiscard]] bool isCodeEnabled() const;
    [[nodiscard]] QStringList areaOptions() const;
    [[nodiscard]] int selectedArea() const;
    [[nodiscard]] const QList<KugouArea> &areas() const { return m_areas; }

    // The page is shown: Kugou's served areas are asked for.
    Q_INVOKABLE void start();
    // What the fields report as typed; the number keeps its digits, cut to the area's length.
    Q_INVOKABLE void editMobile(const QString &text);
    Q_INVOKABLE void editCode(const QString &text);
    Q_INVOKABLE void openAreaPicker();
    Q_INVOKABLE void requestCode();
    Q_INVOKABLE void login();

    // start(), openAreaPicker(), requestCode() and login() as tasks, for tests.
    QCoro::Task<> loadAreas(bool keepSelection);
    QCoro::Task<> pickArea();
    QCoro::Task<> sendCodeRequest();
    QCoro::Task<> signIn();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(KugouSmsLoginController)

    void select(const KugouArea &area);
    void followCooldown();

    Inputs m_inputs;
    QList<KugouArea> m_areas{KugouArea::mainland()};
    KugouArea m_selected = KugouArea::mainland();
    QString m_mobile;
    QString m_code;
    bool m_busy = false;
    TimerHandle m_cooldownTick;
};

} // namespace orvia
