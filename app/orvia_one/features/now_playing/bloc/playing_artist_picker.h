#pragma once

#include "core/completer.h"
#include "models/playback_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringListModel>

#include <optional>

namespace orvia {

// The dialog reads the picker's rows as Qt's string list model, a list model to QML.
struct StringListModelForeign
{
    Q_GADGET
    QML_FOREIGN(QStringListModel)
    QML_ANONYMOUS
};

// Asks which artist of the playing track to open. Artists without an id are not offered; with
// none left the answer is none at once, with one it is that one, without asking. Otherwise the
// dialog (PlayingArtistListDialog.qml) lists them until a row is chosen or the dialog is
// dismissed (answering none). A new question dismisses the one still open.
class PlayingArtistPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayingControls for its screen")

    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QStringListModel *rows READ rows CONSTANT)

public:
    explicit PlayingArtistPicker(QObject *parent = nullptr);
    // Dismisses an open question.
    ~PlayingArtistPicker() override;

    [[nodiscard]] QCoro::Task<std::optional<PlaybackArtist>> pick(
        QList<PlaybackArtist> artists, QString fallbackName = {});

    [[nodiscard]] bool isOpen() const { return m_reply.has_value(); }
    [[nodiscard]] QStringListModel *rows() { return &m_rows; }

    Q_INVOKABLE void choose(int row);
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PlayingArtistPicker)

    void answer(std::optional<PlaybackArtist> artist);

    QStringListModel m_rows;
    QList<PlaybackArtist> m_offered;
    std::optional<Completer<std::optional<PlaybackArtist>>> m_reply;
};

} // namespace orvia
