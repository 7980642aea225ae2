#pragma once

#include "models/playback_state.h"
#include "repositories/rerovove_play_repository.h"
#include "services/records/rerovove_subtitle.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class DialogService;
struct DioServices;

// The subtitle button of the classical video service ("DOVARUDE_VOZEZAV"): it reads which
// subtitles the playing item has and which is selected, and sends the user's choice.
//
// A read runs when the button is first given a playback, whenever the play type's flag or
// the item's reload key changes, and whenever the service's subtitle revision changes. Only
// the newest read may change the list; a failed read clears it (which hides the button).
// Without a control API base nothing is read or sent. A choice shows at once; when the
// streamer refuses it, the previous choice comes back.
class RerovoveSubtitleButtonController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayerPanels for its screen")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)

public:
    struct Inputs
    {
        // Both must outlive the controller.
        DioServices &services;
        DialogService &dialogs;
        // The control API base of the current connection; nothing or empty without one.
        std::function<std::optional<QString>()> controlBase = {};
    };

    explicit RerovoveSubtitleButtonController(Inputs inputs, QObject *parent = nullptr);
    ~RerovoveSubtitleButtonController() override;

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isShown() const { return m_enabled && !m_subtitles.isEmpty(); }
    [[nodiscard]] const QList<RerovoveSubtitleItem> &subtitles() const { return m_subtitles; }
    [[nodiscard]] const std::optional<RerovoveSubtitleItem> &current() const { return m_current; }

    // The playing state; the first call also counts as the button's first show.
    void setPlayback(const PlaybackState &playback);
    // The service's subtitle revision (raised by each "dovarude_vozezav_subtitle_change").
    void setSubtitleRevision(int revision);

    // The picker, then the choice sent; answers nothing.
    Q_INVOKABLE QCoro::QmlTask blocToTap();
    QCoro::Task<> tap();

    // The read key of `playback`: its sub-app JSON text, else track id|title|file path.
    [[nodiscard]] static QString reloadKeyOf(const PlaybackState &playback);
    // The selected item of `list`: the first whose label or language is `current`, else the
    // first item; none for an empty list.
    [[nodiscard]] static std::optional<RerovoveSubtitleItem> findCurrent(
        const QList<RerovoveSubtitleItem> &list, const QString &current);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(RerovoveSubtitleButtonController)

    void reload();
    QCoro::Task<> read(QString base, int token);
    QCoro::Task<> send(
        QString base, RerovoveSubtitleItem chosen, std::optional<RerovoveSubtitleItem> previous);
    void show(QList<RerovoveSubtitleItem> subtitles, std::optional<RerovoveSubtitleItem> current);
    [[nodiscard]] std::optional<QString> base() const;

    Inputs m_inputs;
    RerovovePlayRepository m_repository;
    bool m_started = false;
    bool m_enabled = false;
    QString m_reloadKey;
    int m_lastRevision = -1;
    int m_loadToken = 0;
    QList<RerovoveSubtitleItem> m_subtitles;
    std::optional<RerovoveSubtitleItem> m_current;
};

} // namespace orvia
