#pragma once

#include "core/bloc.h"
#include "core/completer.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class Clock;
class DialogService;
class SourceVolumeUseCases;

struct SourceVolumeState
{
    bool isLoading = true;
    bool isBusy = false;
    bool enabled = false;
    QStringList names = {};
    QList<int> values = {};

    friend bool operator==(const SourceVolumeState &, const SourceVolumeState &) = default;
};

struct SourceVolumeLoadEvent
{
    Completer<bool> completer = {};
};
struct SourceVolumeToggleEvent
{
    Completer<bool> completer = {};
};
struct SourceVolumeChangeEvent
{
    int index = 0;
    int step = 0;
    Completer<bool> completer = {};
};
struct SourceVolumeApplyEvent
{
    Completer<bool> completer = {};
};
struct SourceVolumeResetEvent
{
    Completer<bool> completer = {};
};

// The per-source volume trims: every change is previewed on the streamer at once; apply
// saves, reset returns to the defaults, and closing without either sends back what the
// streamer had when the screen loaded.
class SourceVolumeBloc : public ORVIA_BLOC(SourceVolumeState)
{
    Q_OBJECT

public:
    static constexpr int MaxStep = 20;

    // Both must outlive the holder.
    SourceVolumeBloc(SourceVolumeUseCases &interceptor, Clock &clock, QObject *parent = nullptr);
    ~SourceVolumeBloc() override;

    // Sends the restore point back first when nothing was saved.
    void close() override;

private:
    Q_DISABLE_COPY_MOVE(SourceVolumeBloc)

    QCoro::Task<> onLoad(SourceVolumeLoadEvent event, Emitter emitter);
    QCoro::Task<> onToggle(SourceVolumeToggleEvent event, Emitter emitter);
    QCoro::Task<> onChange(SourceVolumeChangeEvent event, Emitter emitter);
    QCoro::Task<> onApply(SourceVolumeApplyEvent event, Emitter emitter);
    QCoro::Task<> onReset(SourceVolumeResetEvent event, Emitter emitter);
    QCoro::Task<> store(bool reset, Completer<bool> completer, Emitter emitter);

    SourceVolumeUseCases &m_interceptor;
    Clock &m_clock;
    bool m_saved = false;
    bool m_closed = false;
    bool m_restoreEnabled = false;
    QList<int> m_restoreValues;
};

// The source volume screen's controller over its own holder (a child, loading at once).
class SourceVolumeView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its page")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    // One entry per source: its name, the step shown (20 past the values read) and its label.
    Q_PROPERTY(QStringList names READ names NOTIFY changed)
    Q_PROPERTY(QStringList stepLabels READ stepLabels NOTIFY changed)

public:
    struct Inputs
    {
        SourceVolumeUseCases &interceptor;
        Clock &clock;
        DialogService *dialogs = nullptr;
    };

    explicit SourceVolumeView(Inputs inputs, QObject *parent = nullptr);
    ~SourceVolumeView() override;

    [[nodiscard]] SourceVolumeBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool enabled() const;
    [[nodiscard]] QStringList names() const;
    [[nodiscard]] QStringList stepLabels() const;
    [[nodiscard]] int stepAt(int index) const;

    Q_INVOKABLE void toggle();
    // Nothing past the ends (0 and 20).
    Q_INVOKABLE void minus(int index);
    Q_INVOKABLE void plus(int index);
    Q_INVOKABLE void confirmApply();
    Q_INVOKABLE void confirmReset();
    QCoro::Task<> storeFlow(bool reset);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(SourceVolumeView)

    Inputs m_inputs;
    SourceVolumeBloc *m_bloc;
};

} // namespace orvia
