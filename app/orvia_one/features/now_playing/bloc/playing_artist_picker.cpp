/*
 * Holds one pending question at a time as a completer, with the offered artists and their labels
 * beside it. pick() opens it and returns the future; choose() and dismiss() both close it through
 * answer().
 */
#include "orvia_one/features/now_playing/bloc/playing_artist_picker.h"

#include "orvia_one/features/now_playing/bloc/playing_small_controls.h"

namespace orvia {

PlayingArtistPicker::PlayingArtistPicker(QObject *parent) : QObject(parent)
{ }

PlayingArtistPicker::~PlayingArtistPicker()
{
    // Completes the waiting caller, which would otherwise never get an answer.
    if (m_reply)
        m_reply->safeComplete(std::nullopt);
}

QCoro::Task<std::optional<PlaybackArtist>> PlayingArtistPicker::pick(
    QList<PlaybackArtist> artists, QString fallbackName)
{
    const QList<PlaybackArtist> offered = playingArtistChoices(artists);
    if (offered.size() <= 1) {
        Completer<std::optional<PlaybackArtist>> answered;
        answered.complete(offered.isEmpty() ? std::nullopt : std::optional(offered.first()));
        return answered.future();
    }
    // Reached only with two or more choices, so a pick answered at once leaves an open question
    // standing.
    dismiss();
    QStringList labels;
    for (const PlaybackArtist &artist : offered)
        labels.append(playingArtistLabel(artist, fallbackName));
    m_offered = offered;
    m_rows.setStringList(labels);
    m_reply.emplace();
    // Taken before the signal, since a slot may dismiss the question and empty `m_reply`.
    QCoro::Task<std::optional<PlaybackArtist>> reply = m_reply->future();
    Q_EMIT changed();
    return reply;
}

void PlayingArtistPicker::choose(int row)
{
    // Rows index `m_offered`, which has the order of the labels. A row out of range leaves the
    // question open.
    if (row >= 0 && row < m_offered.size())
        answer(m_offered.at(row));
}

void PlayingArtistPicker::dismiss()
{
    answer(std::nullopt);
}

void PlayingArtistPicker::answer(std::optional<PlaybackArtist> artist)
{
    if (!m_reply)
        return;
    // The completer is moved out first, so code run by the signal or by the completion finds no
    // open question, may start a new one, and cannot complete this one twice.
    const Completer<std::optional<PlaybackArtist>> reply = *std::exchange(m_reply, std::nullopt);
    m_offered.clear();
    m_rows.setStringList({});
    Q_EMIT changed();
    reply.safeComplete(std::move(artist));
}

} // namespace orvia

#include "moc_playing_artist_picker.cpp"
