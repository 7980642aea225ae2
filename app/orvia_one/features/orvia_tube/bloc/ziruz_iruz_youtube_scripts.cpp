/*
 * Builds the JavaScript texts that run in the site's pages. The public functions differ in their
 * resource file: each hands its body to script(), which puts the shared host helpers in front, and
 * withSite() wraps both in one function that starts with the site's values. Helpers and body
 * therefore share a scope and can read `S` directly.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_scripts.h"

#include "core/resource_text.h"

#include <QJsonDocument>
#include <QVariantList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A JavaScript string literal of `text`.
QString jsQuoted(const QString &text)
{
    // QJsonDocument takes an array or object at the top, so the text travels in a one-element list
    // and the brackets are cut off again: a"b becomes ["a\"b"], then "a\"b" with its quotes and
    // escapes.
    return QString::fromUtf8(
        QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The site's values as the page constant `S`, then `body`.
QString withSite(const ZiruzIruzYoutubeSite &site, const QString &body)
{
    // section() keeps what stands before the first dot. With accounts host
    // "accounts.video.example" and domain "video.example", the label built below is
    // "accounts.video." with its closing dot.
    const QString account = site.siteAccountsHost.section(u'.', 0, 0);
    const QString siteName = site.siteDomain.section(u'.', 0, 0);
    // The first arg() call fills %1 to %9 and the second %10 to %13, so the order of the values
    // must follow the numbers. The body is appended afterwards, which keeps percent signs in a
    // script from being read as placeholders.
    return u"(function(){var S={site:%1,shortLink:%2,desktop:%3,mobile:%4,music:%5,studio:%6,"
           "accounts:%7,kids:%8,providerPrefix:%9,provider:%10,cookieDomain:%11,"
           "desktopHome:%12,accountLabel:%13};\n"_s
               .arg(jsQuoted(site.siteDomain), jsQuoted(site.shortLinkDomain),
                   jsQuoted(site.desktopHost), jsQuoted(site.mobileHost), jsQuoted(site.musicHost),
                   jsQuoted(site.studioHost), jsQuoted(site.siteAccountsHost),
                   jsQuoted(site.kidsDomain), jsQuoted(site.providerAccountsPrefix))
               .arg(jsQuoted(site.providerDomain.section(u'.', 0, 0)),
                   jsQuoted(site.siteCookieDomain()), jsQuoted(site.desktopHome()),
                   jsQuoted(account + u'.' + siteName + u'.'))
        + body + u"\n})();"_s;
}

// The site's values, the host helpers (the host as the URL rules see it: with ":" and the
// port when there is one) and `body`, a script of the tab's resources.
QString script(const ZiruzIruzYoutubeSite &site, const QString &body)
{
    static const QString host = resourceText(u":/orvia/tube/site_host.js"_s);
    // The line breaks keep a closing line comment in one part from swallowing the start of the
    // next.
    return withSite(site, u"\n"_s + host + u"\n"_s + body);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString ziruzIruzYoutubeDarkCookieScript(const ZiruzIruzYoutubeSite &site)
{
    // The raw text is read once and kept, while the site's values are filled in on every call.
    static const QString body = resourceText(u":/orvia/tube/site_dark_cookie.js"_s);
    return script(site, body);
}

QString ziruzIruzYoutubeLayoutScript(const ZiruzIruzYoutubeSite &site)
{
    static const QString body = resourceText(u":/orvia/tube/site_layout.js"_s);
    return script(site, body);
}

QString ziruzIruzYoutubeBehaviourScript(const ZiruzIruzYoutubeSite &site)
{
    static const QString body = resourceText(u":/orvia/tube/site_behaviour.js"_s);
    return script(site, body);
}

QString ziruzIruzYoutubeSignInDarkScript(const ZiruzIruzYoutubeSite &site)
{
    static const QString body = resourceText(u":/orvia/tube/site_sign_in_dark.js"_s);
    return script(site, body);
}

QString ziruzIruzYoutubePasskeyOffScript(const ZiruzIruzYoutubeSite &site)
{
    static const QString body = resourceText(u":/orvia/tube/site_passkey_off.js"_s);
    return script(site, body);
}

} // namespace orvia
