#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

// What a standard dialog shows. Texts are final (translated by the caller); an absent text
// leaves its part out: no confirm button without confirmText, no cancel button without
// cancelText, no heading without a title.
struct OrviaDialogOptions
{
    std::optional<QString> title = {};
    std::optional<QString> subtitle = {};
    std::optional<QString> message = {};
    // A QML component shown as the body instead of the message; it gets the properties of
    // `contentProperties` and a `request` property holding the dialog's OrviaDialogRequest.
    QUrl content = {};
    QVariantMap contentProperties = {};
    std::optional<QString> confirmText = {};
    std::optional<QString> cancelText = {};
    // Replaces the confirm button's closing: true closes the dialog with true, false keeps it
    // open with its fields as they are (callers validate input and show a toast).
    std::function<bool()> onConfirm = {};
    // False: a click beside the dialog and the back or escape action do nothing.
    bool barrierDismissible = true;
};

// A picker's rows as its list draws them (role "label"): rows that only grow arrive as
// insertions, so the list keeps its scroll position while more of them load.
class PickerOptionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its dialog")

public:
    enum Role { LabelRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QStringList &labels() const { return m_labels; }
    // Appends what `labels` adds to the rows shown when it begins with them, else replaces them.
    void setLabels(const QStringList &labels);

private:
    QStringList m_labels;
};

// One open dialog, as QML draws it. The dialog service creates it and deletes it once it
// has closed; QML only reads it and calls confirm(), cancel(), dismiss() and select().
class OrviaDialogRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through DialogService")

    Q_PROPERTY(Kind kind READ kind CONSTANT)
    // The Ui.Kit file that draws this kind of dialog.
    Q_PROPERTY(QString viewFile READ viewFile CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible CONSTANT)
    Q_PROPERTY(QUrl content READ content CONSTANT)
    Q_PROPERTY(bool hasContent READ hasContent CONSTANT)
    // The content's initial properties, with `request` set to this dialog.
    Q_PROPERTY(QVariantMap contentProperties READ contentProperties CONSTANT)
    // Picker
    Q_PROPERTY(QStringList optionLabels READ optionLabels NOTIFY changed)
    Q_PROPERTY(orvia::PickerOptionModel *options READ options CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(int focusIndex READ focusIndex CONSTANT)
    // The share of the window's height the rows may take.
    Q_PROPERTY(qreal listHeightShare READ listHeightShare NOTIFY changed)
    // A picker whose rows come in pages: whether more may come, and whether a page is on its way.
    Q_PROPERTY(bool hasMoreOptions READ hasMoreOptions NOTIFY changed)
    Q_PROPERTY(bool loadingMoreOptions READ loadingMoreOptions NOTIFY changed)
    // Progress dialogs
    Q_PROPERTY(int done READ done NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)

public:
    enum class Kind { Standard, Picker, GetTrack, SyncProgress };
    Q_ENUM(Kind)

    OrviaDialogRequest(Kind kind, OrviaDialogOptions options, QObject *parent = nullptr);
    ~OrviaDialogRequest() override;

    Kind kind() const { return m_kind; }
    QString viewFile() const;
    QString title() const { return m_options.title.value_or(QString()); }
    QString subtitle() const { return m_options.subtitle.value_or(QString()); }
    QString message() const { return m_options.message.value_or(QString()); }
    QString confirmText() const { return m_options.confirmText.value_or(QString()); }
    QString cancelText() const { return m_options.cancelText.value_or(QString()); }
    bool barrierDismissible() const { return m_options.barrierDismissible; }
    QUrl content() const { return m_options.content; }
    bool hasContent() const { return !m_options.content.isEmpty(); }
    QVariantMap contentProperties() const;
    bool isOpen() const { return m_open; }

    QStringList optionLabels() const { return m_rows->labels(); }
    PickerOptionModel *options() const { return m_rows; }
    // The row shown selected; -1 when none is (no option holds the initial value).
    int selectedIndex() const { return m_selectedIndex; }
    // The row to scroll into view, centred, when the dialog first shows; -1 for none.
    int focusIndex() const { return m_focusIndex; }
    // Whether the user has tapped a row since the picker opened.
    bool hasPicked() const { return m_picked; }
    void setOptions(QStringList labels, int initialIndex, bool focusInitial);
    // Rows that came in after the picker opened (see PickerOptionModel::setLabels).
    void setOptionLabels(const QStringList &labels);
    // Shows `index` selected unless the user has tapped a row already.
    void preselect(int index);
    qreal listHeightShare() const { return m_listHeightShare; }
    void setListHeightShare(qreal share);
    bool hasMoreOptions() const { return m_hasMoreOptions; }
    bool loadingMoreOptions() const { return m_loadingMoreOptions; }
    void setOptionPaging(bool hasMore, bool loadingMore);

    int done() const { return m_done; }
    int total() const { return m_total; }
    QString statusText() const { return m_statusText; }
    QString headerText() const { return m_headerText; }
    // New counts and texts of a progress dialog; its owner calls this as work goes on.
    void setProgress(
        int done, int total, const QString &statusText = {}, const QString &headerText = {});
    void setTitle(const QString &title);

    // The confirm button: runs onConfirm when given (closing only if it answers true), else
    // closes with true.
    Q_INVOKABLE void confirm();
    // The cancel button: closes with false.
    Q_INVOKABLE void cancel();
    // A click on the barrier or the back or escape action: closes with no result unless the
    // dialog is not barrier-dismissible.
    Q_INVOKABLE void dismiss();
    // A tap on picker row `index`; the dialog stays open.
    Q_INVOKABLE void select(int index);
    // The picker's list was scrolled close to its end: asks its owner for more rows.
    Q_INVOKABLE void reachEnd();

    // Closes the dialog with `result` (absent: dismissed). Code may call it for any dialog;
    // a second close does nothing.
    void close(std::optional<bool> result);

    // The outcome of one dialog, shared with whoever awaits it: the result code of finished()
    // once closed. It outlives the request, so a waiter never reads a deleted object.
    struct Outcome
    {
        std::optional<int> result;
        std::coroutine_handle<> waiter;
    };
    [[nodiscard]] std::shared_ptr<Outcome> outcome() const { return m_outcome; }

Q_SIGNALS:
    void changed();
    // Result: 1 confirmed, 0 cancelled, -1 dismissed. Emitted once.
    void finished(int result);
    void endReached();

private:
    Q_DISABLE_COPY_MOVE(OrviaDialogRequest)

    Kind m_kind;
    OrviaDialogOptions m_options;
    bool m_open = true;
    PickerOptionModel *m_rows = new PickerOptionModel(this);
    qreal m_listHeightShare;
    bool m_hasMoreOptions = false;
    bool m_loadingMoreOptions = false;
    int m_selectedIndex = -1;
    int m_focusIndex = -1;
    bool m_picked = false;
    int m_done = 0;
    int m_total = 0;
    QString m_statusText;
    QString m_headerText;
    std::shared_ptr<Outcome> m_outcome = std::make_shared<Outcome>();
};

} // namespace orvia
