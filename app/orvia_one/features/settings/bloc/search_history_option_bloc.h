#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class DialogService;
class OrviaPreferences;
class ToastBloc;

struct SearchHistoryOptionState
{
    bool enabled = true;

    struct Patch
    {
        std::optional<bool> enabled = {};
    };
    [[nodiscard]] SearchHistoryOptionState copyWith(const Patch &p) const
    {
        SearchHistoryOptionState next = *this;
        if (p.enabled)
            next.enabled = *p.enabled;
        return next;
    }
    friend bool operator==(const SearchHistoryOptionState &, const SearchHistoryOptionState &)
        = default;
};

using SearchHistoryOptionReply = Completer<ResultValue<bool>>;

struct SearchHistoryOptionToggled
{
    SearchHistoryOptionReply reply = {};
};
struct SearchHistoryOptionCleared
{
    SearchHistoryOptionReply reply = {};
};

// Whether the global search records its queries, and the deletion of what it recorded
// (SearchHistoryStore). Turning recording off keeps the saved queries.
class SearchHistoryOptionBloc : public ORVIA_BLOC(SearchHistoryOptionState)
{
    Q_OBJECT

public:
    // `preferences` must outlive the holder.
    explicit SearchHistoryOptionBloc(OrviaPreferences &preferences, QObject *parent = nullptr);
    ~SearchHistoryOptionBloc() override;

private:
    Q_DISABLE_COPY_MOVE(SearchHistoryOptionBloc)

    QCoro::Task<> onToggled(SearchHistoryOptionToggled event, Emitter emitter);
    QCoro::Task<> onCleared(SearchHistoryOptionCleared event, Emitter emitter);

    OrviaPreferences &m_preferences;
};

// The search history pane's controller over its own holder: the rows' taps with their
// confirmation and toasts. Lives with the pane.
class SearchHistoryOptionView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(bool historyEnabled READ historyEnabled NOTIFY changed)

public:
    struct Inputs
    {
        OrviaPreferences &preferences;
        // Either may be null: no confirmation (nothing is deleted), no toast.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
    };

    explicit SearchHistoryOptionView(Inputs inputs, QObject *parent = nullptr);
    ~SearchHistoryOptionView() override;

    [[nodiscard]] SearchHistoryOptionBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool historyEnabled() const;

    // Each adds its event with a new reply and gives the reply's answer.
    QCoro::Task<ResultValue<bool>> blocToToggle();
    QCoro::Task<ResultValue<bool>> blocToClear();

    // The rows: the toggle with its toast; the deletion after its confirmation.
    Q_INVOKABLE void toggleRow();
    Q_INVOKABLE void deleteRow();
    QCoro::Task<> toggleFlow();
    QCoro::Task<> deleteFlow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(SearchHistoryOptionView)

    Inputs m_inputs;
    SearchHistoryOptionBloc *m_bloc;
};

} // namespace orvia
