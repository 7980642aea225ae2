/*
 * Lists the fixed Kugou qualities with their lock and selection state, reads the streamer's
 * current one and writes the member's choice back. start() leads through open() to load(),
 * submit() to saveIn() and, for a locked choice, on to openVip(). They share the selection, the
 * membership tier and the loading and saving flags; publish() turns these into rows and signals
 * the screen, so it has to follow a change to them. The coroutines hold the controller by QPointer
 * and test it after a wait, since it may be destroyed meanwhile.
 */
#include "orvia_one/features/kugou/bloc/kugou_quality_controller.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "core/lenient_json.h"
#include "sources/kugou/kugou_utils.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Each value serves as the row's key, the number written to the streamer and the input of the lock
// rule, so the values must stay distinct.
const QList<KugouQualityOption> &kugouQualityOptions()
{
    static const QList<KugouQualityOption> options{
        {0, u"DSD"_s, u"原生无损DSD硬解 听见音乐细节"_s},
        {1, u"192kHz超母带"_s, u"高精度采样，专业级标杆听感"_s},
        {2, u"96kHz母带"_s, u"精准解析，呈现本真细节"_s},
        {3, u"Hi-Res"_s, u"48-192kHz/24bit"_s},
        {4, u"无损(FLAC)"_s, u"44.1kHz/16bit"_s},
    };
    return options;
}

// An absent tier equals neither constant and so locks everything; with the pro tier 0 and 1 are
// locked and 2 to 4 are open.
bool isKugouQualityLocked(const std::optional<QString> &tier, int value)
{
    if (tier == QString::fromLatin1(KugouUtils::UltraTier))
        return false;
    if (tier == QString::fromLatin1(KugouUtils::ProTier))
        return value == 0 || value == 1;
    return true;
}

bool kugouDeviceAnswerOk(const Json &answer)
{
    const Json *status = presentObjectMember(answer, "status");
    if (!status)
        return true;
    return memberText(*status, "outs") == u"OK";
}

std::optional<int> readKugouQuality(const Json &answer)
{
    if (!kugouDeviceAnswerOk(answer))
        return std::nullopt;
    const Json *data = presentObjectMember(answer, "data");
    // {"data": {"quality": "3"}} gives 3, and so does {"kugouQuality": 3} without "data".
    const Json &holder = data ? *data : answer;
    const std::optional<qint64> read
        = integerOrIntegerText(firstPresentMember(holder, {"quality", "kugouQuality"}));
    // Checked in 64 bits before narrowing, so 4294967299 gives none instead of wrapping to 3.
    if (!read || *read < INT_MIN || *read > INT_MAX)
        return std::nullopt;
    return int(*read);
}

QVariant KugouQualityRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KugouQualityRow &row = rowAt(index.row());
    switch (role) {
    case ValueRole:
        return row.value;
    case LabelRole:
        return row.label;
    case DescriptionRole:
        return row.description;
    case UltraBadgeRole:
        return row.ultraBadge;
    case LockedRole:
        return row.locked;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> KugouQualityRowModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}, {DescriptionRole, "description"},
        {UltraBadgeRole, "ultraBadge"}, {LockedRole, "locked"}, {SelectedRole, "selected"}};
}

QList<int> KugouQualityRowModel::changedRoles(
    const KugouQualityRow &before, const KugouQualityRow &after) const
{
    // Between two publishes only these two can differ, as the other fields follow from the option
    // alone.
    QList<int> roles;
    if (before.locked != after.locked)
        roles.append(LockedRole);
    if (before.selected != after.selected)
        roles.append(SelectedRole);
    return roles;
}

KugouQualityController::KugouQualityController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_rows(std::make_unique<KugouQualityRowModel>())
{
    // Fills the rows before anything is read: with no tier yet all are locked, and none is
    // selected.
    publish();
}

KugouQualityController::~KugouQualityController() = default;

void KugouQualityController::start()
{
    detach(open(), u"kugou.quality.load"_s);
}

QCoro::Task<> KugouQualityController::open()
{
    if (m_inputs.account.reports)
        m_inputs.account.reports->reportPageClick(u"SoundQuality"_s);
    return load(QPointer(this));
}

void KugouQualityController::select(int value)
{
    m_quality = value;
    publish();
}

void KugouQualityController::submit()
{
    detach(save(), u"kugou.quality.save"_s);
}

QCoro::Task<> KugouQualityController::save()
{
    return saveIn(QPointer(this));
}

// With no user or no clock the former tier stays. The time matters because a membership can run
// out, so the same user may give another tier later.
void KugouQualityController::readTier()
{
    const std::optional<KugouUser> user
        = m_inputs.account.account ? m_inputs.account.account->signedInUser() : std::nullopt;
    if (user && m_inputs.clock)
        m_tier = KugouUtils::tier(user->vipInfo, m_inputs.clock->now().toMSecsSinceEpoch());
}

void KugouQualityController::publish()
{
    QList<KugouQualityRow> rows;
    for (const KugouQualityOption &option : kugouQualityOptions()) {
        rows.append({.value = option.value,
            .label = option.label,
            .description = option.description,
            .ultraBadge = option.value <= 1,
            .locked = isKugouQualityLocked(m_tier, option.value),
            .selected = m_quality == option.value});
    }
    m_rows->setOptionRows(rows);
    Q_EMIT changed();
}

QCoro::Task<> KugouQualityController::load(QPointer<KugouQualityController> self)
{
    self->readTier();
    const std::optional<QString> base
        = self->m_inputs.controlApiBase ? self->m_inputs.controlApiBase() : std::nullopt;
    // There is nothing to read, but loading must still end and be published.
    if (!base || !self->m_inputs.account.account) {
        self->m_loading = false;
        self->publish();
        co_return;
    }
    std::optional<int> quality;
    try {
        QCoro::Task<Json> reading = self->m_inputs.account.account->qualitySetting(*base);
        const Json answer = co_await std::move(reading);
        quality = readKugouQuality(answer);
    } catch (...) {
        // A failed read leaves nothing selected, which saveIn() refuses to write.
        quality = std::nullopt;
    }
    if (!self)
        co_return;
    self->m_quality = quality;
    self->m_loading = false;
    self->publish();
}

QCoro::Task<> KugouQualityController::saveIn(QPointer<KugouQualityController> self)
{
    if (self->m_saving || !self->m_quality || !self->m_inputs.account.account)
        co_return;
    const std::optional<QString> base
        = self->m_inputs.controlApiBase ? self->m_inputs.controlApiBase() : std::nullopt;
    if (!base)
        co_return;
    // Fixed before the wait: a row tapped while the write runs changes m_quality but not what is
    // sent.
    const int value = *self->m_quality;
    self->m_saving = true;
    self->publish();
    std::optional<QString> failure;
    bool accepted = false;
    try {
        Json setting{{"quality", value}};
        QCoro::Task<Json> writing
            = self->m_inputs.account.account->setQualitySetting(*base, setting);
        const Json answer = co_await std::move(writing);
        accepted = kugouDeviceAnswerOk(answer);
    } catch (...) {
        failure = ErrorValue::fromException(std::current_exception()).message;
    }
    if (!self)
        co_return;
    // `in` refers into the controller, so it must not be used once openVip() or close() has run.
    const Inputs &in = self->m_inputs;
    // A thrown error shows its own message, a refused answer the load_failed key; either way the
    // screen stays open with the selection kept.
    if (failure) {
        if (in.toastText)
            in.toastText(*failure);
    } else if (!accepted) {
        if (in.toastKey)
            in.toastKey(u"load_failed"_s);
    } else {
        // Rows stay tappable while saving: the selection as it is now decides.
        const bool locked
            = !self->m_quality || isKugouQualityLocked(self->m_tier, *self->m_quality);
        if (self->m_tier && in.toastKey)
            in.toastKey(u"kugou_quality_saved"_s);
        if (locked) {
            // The setting has been written by now. m_saving stays true until the purchase page's
            // task ends, which keeps a second save out.
            QCoro::Task<> opening = openVip(self);
            co_await std::move(opening);
        } else if (in.close) {
            // A copy: closing may take the controller with it.
            const std::function<void()> close = in.close;
            close();
        }
    }
    if (!self)
        co_return;
    self->m_saving = false;
    self->publish();
}

// Failures are caught here so that saveIn() can go on to clear m_saving. The tier is read again
// even after one, as the membership may have changed meanwhile.
QCoro::Task<> KugouQualityController::openVip(QPointer<KugouQualityController> self)
{
    if (self->m_inputs.account.pages) {
        try {
            QCoro::Task<> opening = self->m_inputs.account.pages->openVipPayment();
            co_await std::move(opening);
        } catch (...) {
            if (self && self->m_inputs.toastText)
                self->m_inputs.toastText(
                    ErrorValue::fromException(std::current_exception()).message);
        }
    }
    if (!self)
        co_return;
    self->readTier();
    self->publish();
}

} // namespace orvia

#include "moc_kugou_quality_controller.cpp"
