#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvia {

class DialogService;
class OrviaDialogRequest;

// A library sync's progress as a setting screen's state reports it.
struct SyncProgress
{
    QString syncType = {};
    int done = 0;
    int total = 0;
    friend bool operator==(const SyncProgress &, const SyncProgress &) = default;
};

// The sync progress dialog of the service setting screens, bound to the screen's state
// holder: each new state moves the counts of the open dialog (it is never reopened). The same
// three texts serve every service.
class SyncStateDialog : public QObject
{
    Q_OBJECT

public:
    // Opens the dialog with `select` applied to the holder's current state; `holder` raises
    // `stateChanged` on each new state.
    template<typename Holder>
    SyncStateDialog(DialogService &dialogs, Holder *holder, void (Holder::*stateChanged)(),
        std::function<SyncProgress()> select, QObject *parent = nullptr)
        : SyncStateDialog(dialogs, std::move(select), parent)
    {
        connect(holder, stateChanged, this, &SyncStateDialog::refresh);
    }
    ~SyncStateDialog() override;

    [[nodiscard]] OrviaDialogRequest *request() const { return m_request; }

private:
    SyncStateDialog(DialogService &dialogs, std::function<SyncProgress()> select, QObject *parent);
    void refresh();

    std::function<SyncProgress()> m_select;
    QPointer<OrviaDialogRequest> m_request;
};

} // namespace orvia
