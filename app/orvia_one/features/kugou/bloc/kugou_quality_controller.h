#pragma once

#include "core/json.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class Clock;

// One of the five qualities the streamer can play Kugou in; label and description are Kugou's
// own fixed texts.
struct KugouQualityOption
{
    int value = 0;
    QString label = {};
    QString description = {};
};

// The five options in the order shown.
[[nodiscard]] const QList<KugouQualityOption> &kugouQualityOptions();
// Whether the membership `tier` ("auru_ultra", "auru_pro" or none) leaves `value` uncovered.
[[nodiscard]] bool isKugouQualityLocked(const std::optional<QString> &tier, int value);
// Whether the streamer accepted: "status" is not a map, or its "outs" reads "OK".
[[nodiscard]] bool kugouDeviceAnswerOk(const Json &answer);
// The quality an accepted read answer holds ("data" or the answer itself; "quality", else
// "kugouQuality"; an integer or its text); none for a refused answer or no readable value.
[[nodiscard]] std::optional<int> readKugouQuality(const Json &answer);

struct KugouQualityRow
{
    int value = 0;
    QString label = {};
    QString description = {};
    bool ultraBadge = false;
    bool locked = false;
    bool selected = false;

    friend bool operator==(const KugouQualityRow &, const KugouQualityRow &) = default;
};

class KugouQualityRowModel : public ORVIA_KEYED_LIST_MODEL(KugouQualityRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the quality screen's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ValueRole = Qt::UserRole + 1,
        LabelRole,
        DescriptionRole,
        UltraBadgeRole,
        LockedRole,
        SelectedRole,
    };

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setOptionRows(const QList<KugouQualityRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const KugouQualityRow &row) const override
    {
        return QString::number(row.value);
    }
    [[nodiscard]] QList<int> changedRoles(
        const KugouQualityRow &before, const KugouQualityRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The Kugou quality screen: reads the streamer's setting when it opens, lets the member pick
// one of five qualities and writes it on "done". A save of a quality the membership does not
// cover leads on to the purchase page; a covered one closes the screen.
//
// "done" with nothing selected does nothing: an unread or failed setting is never written
// back as quality 0.
class KugouQualityController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the quality screen's page")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // -1 while none is selected.
    Q_PROPERTY(int quality READ qualityOrNone NOTIFY changed)
    Q_PROPERTY(orvia::KugouQualityRowModel *rows READ rows CONSTANT)

public:
    struct Inputs
    {
        KugouAccountPort account = {};
        // The connected streamer's control API base; none without one.
        std::function<std::optional<QString>()> controlApiBase = {};
        // Reads the membership's end times; must outlive the controller.
        Clock *clock = nullptr;
        std::function<void(QString key)> toastKey = {};
        std::function<void(QString text)> toastText = {};
        // Closes the screen.
        std::function<void()> close = {};
    };

    explicit KugouQualityController(Inputs inputs, QObject *parent = nullptr);
    ~KugouQualityController() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] std::optional<int> quality() const { return m_quality; }
    [[nodiscard]] int qualityOrNone() const { return m_quality.value_or(-1); }
    [[nodiscard]] std::optional<QString> tier() const { return m_tier; }
    [[nodiscard]] KugouQualityRowModel *rows() const { return m_rows.get(); }

    // The screen is shown: one page-click report, then the setting is read.
    Q_INVOKABLE void start();
    // A row tap: selects `value`, sends nothing.
    Q_INVOKABLE void select(int value);
    // "done".
    Q_INVOKABLE void submit();

    // The same steps, awaitable (tests): the report and the read; "done".
    QCoro::Task<> open();
    QCoro::Task<> save();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(KugouQualityController)

    static QCoro::Task<> load(QPointer<KugouQualityController> self);
    static QCoro::Task<> saveIn(QPointer<KugouQualityController> self);
    static QCoro::Task<> openVip(QPointer<KugouQualityController> self);
    void readTier();
    void publish();

    Inputs m_inputs;
    std::unique_ptr<KugouQualityRowModel> m_rows;
    std::optional<int> m_quality;
    std::optional<QString> m_tier;
    bool m_loading = true;
    bool m_saving = false;
};

} // namespace orvia
