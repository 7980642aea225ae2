/*
 * Translates the two queue enums to and from the streamer's numeric play types, and to the
 * translation keys of their labels. One stored number serves both enums, so a reader tries
 * queueFromModeFromSetting() first: 18 gives clean there, while queuePlayModeFromSetting() would
 * turn it into directAdd. Nothing here keeps state.
 */
#include "models/queue_play_mode.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int queuePlayModePlayType(QueuePlayMode mode)
{
    switch (mode) {
    case QueuePlayMode::replace:
        return 12;
    case QueuePlayMode::lastAdd:
        return 13;
    case QueuePlayMode::directAdd:
        return 15;
    case QueuePlayMode::nextAdd:
        return 16;
    }
    return 15;
}

int queueFromModePlayType(QueueFromMode mode)
{
    // Rests on the declared order of the enumerators: play is 0, so clean gives 17 + 1 = 18.
    // Reordering them would break the match with queueFromModeFromSetting().
    return 17 + int(mode);
}

QueuePlayMode queuePlayModeFromSetting(int playType)
{
    switch (playType) {
    case 12:
        return QueuePlayMode::replace;
    case 13:
        return QueuePlayMode::lastAdd;
    case 16:
        return QueuePlayMode::nextAdd;
    default:
        return QueuePlayMode::directAdd;
    }
}

std::optional<QueueFromMode> queueFromModeFromSetting(int playType)
{
    switch (playType) {
    case 17:
        return QueueFromMode::play;
    case 18:
        return QueueFromMode::clean;
    case 19:
        return QueueFromMode::end;
    default:
        return std::nullopt;
    }
}

QString queuePlayModeLabelKey(QueuePlayMode mode)
{
    switch (mode) {
    case QueuePlayMode::replace:
        return u"a_song_music_play_queue_clean_add"_s;
    case QueuePlayMode::lastAdd:
        return u"a_song_music_play_queue_last_add"_s;
    case QueuePlayMode::directAdd:
        return u"a_song_music_play_queue_direct"_s;
    case QueuePlayMode::nextAdd:
        return u"a_song_music_play_queue_next_add"_s;
    }
    return {};
}

// The key texts do not mirror the enumerator names: end, not play, has the key that starts with
// next_add.
QString queueFromModeLabelKey(QueueFromMode mode)
{
    switch (mode) {
    case QueueFromMode::play:
        return u"add_queue_from_end"_s;
    case QueueFromMode::clean:
        return u"clean_and_queue_from_end"_s;
    case QueueFromMode::end:
        return u"next_add_queue_from_end"_s;
    }
    return {};
}

} // namespace orvia
