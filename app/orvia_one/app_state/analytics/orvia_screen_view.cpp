#include "orvia_one/app_state/analytics/orvia_screen_view.h"

#include "core/redaction.h"

#include <QHostAddress>
#include <QStringList>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qsizetype LongestPlainSegment = 64;

const QStringList &serviceSegments()
{
    static const QStringList services{u"tidal"_s, u"qobuz"_s, u"bugs"_s, u"apple_music"_s,
        u"orvia_tube"_s, u"orviafm"_s, u"vuruzirido"_s, u"radio"_s, u"dovarude_vozezav"_s,
        u"kugou"_s};
    return services;
}

// A full dotted IPv4 address or an IPv6 one. The parser also takes short forms ("123" is
// 0.0.0.123), which would make every numeric catalogue id an address.
bool isHostAddress(const QString &text)
{
    QHostAddress address;
    if (!address.setAddress(text))
        return false;
    return address.protocol() != QAbstractSocket::IPv4Protocol || text.count(u'.') == 3;
}

bool isAddress(const QString &segment)
{
    if (isHostAddress(segment))
        return true;
    // "192.168.0.5:9283" and "[fe80::1]:9283".
    const QUrl asHost(u"//"_s + segment);
    return asHost.isValid() && asHost.port() >= 0 && isHostAddress(asHost.host());
}

// Route ids are short catalogue ids; anything that looks like a person's or a machine's
// identity, or like a credential, stays out of the view.
QString reportable(const QString &segment)
{
    if (segment.contains(u'@') || segment.size() > LongestPlainSegment || isAddress(segment)
        || redaction::redactText(segment) != segment)
        return u"redacted"_s;
    return segment;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<OrviaScreenView> OrviaScreenView::fromPath(const QString &path)
{
    QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.size() >= 2 && segments.first() == u"services"_s
        && ORVIA_UNIT::serviceSegments().contains(segments.at(1)))
        segments.removeFirst();
    if (segments.isEmpty())
        return std::nullopt;
    for (QString &segment : segments)
        segment = ORVIA_UNIT::reportable(segment);
    if (segments.size() == 1)
        return OrviaScreenView{
            .name = segments.first(), .section = segments.first(), .group = segments.first()};
    const QString group = segments.takeFirst();
    const QString section = segments.join(u'_');
    return OrviaScreenView{.name = group + u'/' + section, .section = section, .group = group};
}

QString OrviaScreenView::key() const
{
    return group + u'|' + name + u'|' + section;
}

OrviaScreenView preferAnalyticsScreen(const OrviaScreenView &previous, const OrviaScreenView &next)
{
    const bool previousSpecific = previous.name.contains(u'/');
    const bool nextSpecific = next.name.contains(u'/');
    if (previousSpecific != nextSpecific)
        return previousSpecific ? previous : next;
    return next;
}

} // namespace orvia
