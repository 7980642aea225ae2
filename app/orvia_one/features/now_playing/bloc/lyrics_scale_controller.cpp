/*
 * Keeps the step from 0 to 2 in memory and derives the label and the text factor from it; the
 * preferences hold the same step plus one.
 */
#include "orvia_one/features/now_playing/bloc/lyrics_scale_controller.h"

#include "core/detach.h"
#include "core/orvia_preferences.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The clamp keeps factor() inside its table: a stored 3 gives step 2, and so would a 7.
LyricsScaleController::LyricsScaleController(OrviaPreferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_step(std::clamp(preferences.getLyricsEnlargement() - 1, 0, 2))
{ }

LyricsScaleController::~LyricsScaleController() = default;

QString LyricsScaleController::label() const
{
    return QString::number(m_step + 1) + u'X';
}

double LyricsScaleController::factor() const
{
    static constexpr std::array<double, 3> Factors{1.0, 1.4, 1.8};
    return Factors.at(std::size_t(m_step));
}

void LyricsScaleController::cycle()
{
    m_step = (m_step + 1) % 3;
    // Views change at once, without waiting for the save.
    Q_EMIT stepChanged();
    detach(m_preferences.setLyricsEnlargement(m_step + 1), u"player.lyrics.scale"_s);
}

} // namespace orvia

#include "moc_lyrics_scale_controller.cpp"
