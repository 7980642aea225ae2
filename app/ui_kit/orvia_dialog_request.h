#pragma once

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
    Q_PROPERTY(QStringList optionLabels READ optionLabels CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(int focusIndex READ focusIndex CONSTANT)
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

    QStringList optionLabels() const { return m_optionLabels; }
    // The row shown selected; -1 when none is (no option holds the initial value).
    int selectedIndex() const { return m_selectedIndex; }
    // The row to scroll into view, centred, when the dialog first shows; -1 for none.
    int focusIndex() const { return m_focusIndex; }
    // Whether the user has tapped a row since the picker opened.
    bool hasPicked() const { return m_picked; }
    void setOptions(QStringList labels, int initialIndex, bool focusInitial);

    int done() const { return m_done; }
    int total() const { return m_total; }
    QString statusText() const { return m_statusText; }
    QString headerText() const { return m_headerText; }
    // New counts and texts of a progress dialog; its owner calls this as work goes on.
    void setProgress(int done, int total, const QString &statusText = {},
                     const QString &headerText = {});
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

private:
    Q_DISABLE_COPY_MOVE(OrviaDialogRequest)

    Kind m_kind;
    OrviaDialogOptions m_options;
    bool m_open = true;
    QStringList m_optionLabels;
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
