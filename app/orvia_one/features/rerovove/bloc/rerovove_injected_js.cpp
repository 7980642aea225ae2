/*
 * Assembles page scripts from resource files by filling placeholders: the shared session hooks go
 * into both scripts, the environment into the premium one. The assembled texts are kept in
 * function-local statics, so the resources are read once, on first use.
 */
#include "orvia_one/features/rerovove/bloc/rerovove_injected_js.h"

#include "core/resource_text.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString resource(const QString &name)
{
    return resourceText(u":/orvia/rerovove/"_s + name);
}

QString withHooks(QString script)
{
    static const QString hooks = resource(u"session_hooks.js"_s);
    return script.replace(u"@SESSION_HOOKS@"_s, hooks);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString RerovoveInjectedJs::free()
{
    static const QString script = withHooks(resource(u"free.js"_s));
    return script;
}

QString RerovoveInjectedJs::premium(const QString &environment)
{
    // The cached text keeps its @ENV_LITERAL@ placeholder and a copy is filled on each call, so a
    // later call may name another environment.
    static const QString script = withHooks(resource(u"premium.js"_s));
    QString text = script;
    return text.replace(u"@ENV_LITERAL@"_s, jsonStringLiteral(environment));
}

QString RerovoveInjectedJs::jsonStringLiteral(const QString &text)
{
    QString literal = u"\""_s;
    literal.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            literal += u"\\\\"_s;
            break;
        case u'"':
            literal += u"\\\""_s;
            break;
        case u'\n':
            literal += u"\\n"_s;
            break;
        case u'\r':
            literal += u"\\r"_s;
            break;
        case u'\t':
            literal += u"\\t"_s;
            break;
        case u'\b':
            literal += u"\\b"_s;
            break;
        case u'\f':
            literal += u"\\f"_s;
            break;
        // JSON allows these two characters unescaped, but older JavaScript engines end a line at
        // them, which would break the string literal.
        case 0x2028:
            literal += u"\\u2028"_s;
            break;
        case 0x2029:
            literal += u"\\u2029"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                literal += u"\\u%1"_s.arg(int(c.unicode()), 4, 16, QChar(u'0'));
            else
                literal += c;
        }
    }
    return literal + u'"';
}

} // namespace orvia
