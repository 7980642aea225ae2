#pragma once

#include "orvia_one/features/device_settings/bloc/equalizer_detail_bloc.h"
#include "orvia_one/features/device_settings/bloc/equalizer_metrics.h"
#include "orvia_one/features/device_settings/bloc/equalizer_row_model.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace orvia {

class DialogService;
class UrlRouter;

// The band frequency track of the detail page, `width` wide: where its bar and its five
// handles are drawn, and which position a drag of a handle gives. A handle stays one handle
// width away from its neighbours; where they leave it no room, it does not move.
class EqualizerFreqTrackController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of EqualizerDetailView")

    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(double trackLeft READ trackLeft NOTIFY geometryChanged)
    Q_PROPERTY(double trackWidth READ trackWidth NOTIFY geometryChanged)
    Q_PROPERTY(orvia::EqualizerRowModel *handles READ handles CONSTANT)

public:
    struct Inputs
    {
        std::function<QList<int>()> positions;
        std::function<void(int band, int position)> onChanged;
        std::function<void()> onCommit;
    };

    explicit EqualizerFreqTrackController(Inputs inputs, QObject *parent = nullptr);

    [[nodiscard]] double width() const { return m_width; }
    void setWidth(double width);
    [[nodiscard]] double trackLeft() const;
    [[nodiscard]] double trackWidth() const;
    [[nodiscard]] EqualizerRowModel *handles() { return &m_handles; }

    // A drag of handle `band`, `translation` the pointer's horizontal distance from where it
    // began.
    Q_INVOKABLE void beginDrag(int band);
    Q_INVOKABLE void updateDrag(int band, double translation);
    Q_INVOKABLE void endDrag();

    // The positions changed: the handles move.
    void refresh();

Q_SIGNALS:
    void geometryChanged();

private:
    Q_DISABLE_COPY_MOVE(EqualizerFreqTrackController)

    Inputs m_inputs;
    double m_width = 0;
    double m_lastTranslation = 0;
    EqualizerRowModel m_handles;
};

// The band detail page's side of its state holder: the senders of its events, one width row per
// band, the frequency track, and the leaving of the page. The page refuses polite pops (the
// shell's back arrow, a back key): each one runs handleClose(), which saves what was changed,
// locally in a custom mode or into the custom mode the user picks, and then pops the page.
class EqualizerDetailView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DeviceSettingsScreens for its page")

    Q_PROPERTY(orvia::EqualizerDetailBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::EqualizerMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(orvia::EqualizerRowModel *widthRows READ widthRows CONSTANT)
    Q_PROPERTY(orvia::EqualizerFreqTrackController *track READ track CONSTANT)

public:
    struct Inputs
    {
        // Required; becomes a child of the view.
        EqualizerDetailBloc *bloc = nullptr;
        // Asks for the custom mode; null: leaving a fixed mode saves nothing.
        DialogService *dialogs = nullptr;
        // With the page's key: pops the page and guards it. Null: nothing pops.
        UrlRouter *router = nullptr;
        int pageKey = 0;
    };

    explicit EqualizerDetailView(Inputs inputs, QObject *parent = nullptr);

    [[nodiscard]] static EqualizerMetrics metrics() { return {}; }
    ~EqualizerDetailView() override;

    [[nodiscard]] EqualizerDetailBloc *bloc() const { return m_bloc; }
    [[nodiscard]] EqualizerRowModel *widthRows() { return &m_widthRows; }
    [[nodiscard]] EqualizerFreqTrackController *track() { return &m_track; }

    Q_INVOKABLE void blocToChangeFreq(int index, int value);
    Q_INVOKABLE void blocToCommitFreq();
    Q_INVOKABLE void blocToChangeWidth(int index, double value);
    Q_INVOKABLE void blocToCommitWidth();
    // `targetEqMode` below 0: none.
    Q_INVOKABLE QCoro::QmlTask blocToSave(int targetEqMode = -1);
    // A width row's minus (-1) or plus (+1) button: one step of 0.2, then its commit.
    Q_INVOKABLE void stepWidth(int index, int direction);
    Q_INVOKABLE void handleClose();

    [[nodiscard]] QCoro::Task<> close();

private:
    Q_DISABLE_COPY_MOVE(EqualizerDetailView)

    [[nodiscard]] QCoro::Task<bool> save(std::optional<int> targetEqMode);
    void refreshRows();
    void pop();

    QPointer<EqualizerDetailBloc> m_bloc;
    Inputs m_inputs;
    EqualizerRowModel m_widthRows;
    EqualizerFreqTrackController m_track;
    bool m_closing = false;
};

} // namespace orvia
