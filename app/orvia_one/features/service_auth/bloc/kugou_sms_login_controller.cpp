#include "orvia_one/features/service_auth/bloc/kugou_sms_login_controller.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "ui_kit/dialog_service.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

constexpr std::chrono::milliseconds CooldownTick{1000};

} // namespace ORVIA_UNIT
} // namespace

KugouSmsLoginController::KugouSmsLoginController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    followCooldown();
}

KugouSmsLoginController::~KugouSmsLoginController() = default;

QString KugouSmsLoginController::loginLabel() const
{
    return m_busy ? u"..."_s : u"登录"_s;
}

QString KugouSmsLoginController::codeLabel() const
{
    const auto left = m_inputs.kugou->codeCooldownLeft();
    if (left.count() <= 0)
        return u"获取验证码"_s;
    const qint64 seconds = (left.count() + 999) / 1000;
    return u"%1s"_s.arg(seconds);
}

bool KugouSmsLoginController::isCodeEnabled() const
{
    return !m_busy && m_inputs.kugou->codeCooldownLeft().count() <= 0;
}

QStringList KugouSmsLoginController::areaOptions() const
{
    QStringList options;
    for (const KugouArea &area : m_areas)
        options.append(area.name + u"  "_s + area.phoneCode);
    return options;
}

int KugouSmsLoginController::selectedArea() const
{
    return int(m_areas.indexOf(m_selected));
}

void KugouSmsLoginController::start()
{
    detach(loadAreas(false), u"kugou.loadAreas"_s);
}

void KugouSmsLoginController::editMobile(const QString &text)
{
    const QString digits = ORVIA_UNIT::digitsOf(text).left(m_selected.maxDigits());
    // The field shows what was kept, also when nothing changed here.
    m_mobile = digits;
    Q_EMIT changed();
}

void KugouSmsLoginController::editCode(const QString &text)
{
    if (m_code == text)
        return;
    m_code = text;
    Q_EMIT changed();
}

void KugouSmsLoginController::openAreaPicker()
{
    detach(pickArea(), u"kugou.pickArea"_s);
}

void KugouSmsLoginController::select(const KugouArea &area)
{
    m_selected = area;
    m_mobile = m_mobile.left(m_selected.maxDigits());
}

void KugouSmsLoginController::requestCode()
{
    detach(sendCodeRequest(), u"kugou.requestCode"_s);
}

void KugouSmsLoginController::login()
{
    detach(signIn(), u"kugou.loginWithSms"_s);
}

QCoro::Task<> KugouSmsLoginController::loadAreas(bool keepSelection)
{
    QPointer self(this);
    QList<KugouArea> parsed;
    try {
        const Json answer = co_await m_inputs.kugou->fetchAllowArea();
        parsed = parseKugouAreas(answer);
    } catch (const std::exception &error) {
        // The default list stays; the member sees nothing of it.
        Logging::w(u"kugou.fetchAllowArea"_s, Logging::describe(error));
    }
    if (!self || parsed.isEmpty())
        co_return;
    const bool keep = keepSelection && parsed.contains(m_selected);
    m_areas = std::move(parsed);
    if (keep)
        select(*std::find(m_areas.cbegin(), m_areas.cend(), m_selected));
    else
        select(m_areas.first());
    Q_EMIT changed();
}

QCoro::Task<> KugouSmsLoginController::pickArea()
{
    QPointer self(this);
    if (m_areas.size() <= 1) {
        co_await loadAreas(true);
        if (!self)
            co_return;
    }
    if (m_areas.isEmpty() || !m_inputs.dialogs)
        co_return;
    QList<VuruzIridoPickerOption<QString>> options;
    const QStringList labels = areaOptions();
    for (qsizetype i = 0; i < m_areas.size(); ++i)
        options.append({.value = m_areas.at(i).phoneCode, .label = labels.at(i)});
    const QString current = m_selected.phoneCode;
    const std::optional<QString> picked = co_await m_inputs.dialogs->showVuruzIridoPickerDialog(
        u"取消"_s, u"确定"_s, current, options, u"选择区号"_s);
    if (!self || !picked)
        co_return;
    for (const KugouArea &area : std::as_const(m_areas)) {
        if (area.phoneCode == *picked) {
            select(area);
            break;
        }
    }
    Q_EMIT changed();
}

QCoro::Task<> KugouSmsLoginController::sendCodeRequest()
{
    const QString number = m_mobile.trimmed();
    if (!m_selected.isValidMobile(number)) {
        m_inputs.toastText(m_selected.invalidMobileMessage());
        co_return;
    }
    if (!isCodeEnabled())
        co_return;
    QPointer self(this);
    const QString phoneCode = m_selected.phoneCode;
    const ResultValue<> reply = co_await m_inputs.kugou->blocToRequestCode(number, phoneCode);
    if (!self)
        co_return;
    const bool sent = !reply.error && reply.data == std::optional(true);
    m_inputs.toastText(sent ? u"验证码已发送。"_s : u"验证码发送失败。"_s);
    followCooldown();
    Q_EMIT changed();
}

void KugouSmsLoginController::followCooldown()
{
    if (m_inputs.kugou->codeCooldownLeft().count() <= 0 || m_cooldownTick.isActive())
        return;
    m_cooldownTick = m_inputs.clock->periodic(ORVIA_UNIT::CooldownTick, this, [this] {
        if (m_inputs.kugou->codeCooldownLeft().count() <= 0)
            m_cooldownTick.cancel();
        Q_EMIT changed();
    });
}

QCoro::Task<> KugouSmsLoginController::signIn()
{
    const QString number = m_mobile.trimmed();
    const QString code = m_code.trimmed();
    if (!m_selected.isValidMobile(number)) {
        m_inputs.toastText(m_selected.invalidMobileMessage());
        co_return;
    }
    if (code.isEmpty()) {
        m_inputs.toastText(u"请输入验证码。"_s);
        co_return;
    }
    if (m_busy)
        co_return;
    m_busy = true;
    Q_EMIT changed();
    QPointer self(this);
    const QString base = m_inputs.controlApiBase().value_or(QString());
    const QString phoneCode = m_selected.phoneCode;
    const ResultValue<> reply
        = co_await m_inputs.kugou->blocToLoginWithSms(code, base, number, phoneCode);
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (!reply.error && reply.data == std::optional(true)) {
        m_inputs.close();
        co_return;
    }
    const QString message = reply.error ? reply.error->message : QString();
    if (message.isEmpty())
        m_inputs.toastKey(u"service_login_failed"_s);
    else
        m_inputs.toastText(message);
}

} // namespace orvia

#include "moc_kugou_sms_login_controller.cpp"
