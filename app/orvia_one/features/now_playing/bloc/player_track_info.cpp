#include "orvia_one/features/now_playing/bloc/player_track_info.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString stripPlaybackBitrate(const QString &text)
{
    static const QRegularExpression kbpsPattern(
        u"\\s*≈?\\s*\\d+(\\.\\d+)?\\s*kbps"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression whiteSpaceRun(u"\\s{2,}"_s);
    QString stripped = text;
    stripped.remove(kbpsPattern);
    stripped.replace(whiteSpaceRun, u" "_s);
    return stripped.trimmed();
}

PlaybackTrackInfo parsePlaybackTrackInfo(bool hasTitle, const QString &qualityText, int uiState)
{
    if (qualityText.isEmpty())
        return {};
    const QStringList parts = qualityText.split(u'@');
    const QString line = stripPlaybackBitrate(parts.first().trimmed());
    if (parts.size() > 1 && uiState != 0) {
        const QString extra = parts.mid(1).join(u'@').trimmed();
        if (hasTitle && !extra.isEmpty())
            return {.qualityLine = line + u", "_s, .extra = extra};
    }
    return {.qualityLine = line};
}

} // namespace orvia
