#include "services/records/device_setting_readers.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The word a text flag is spelled with; empty for anything but a text.
QString flagWord(const Json *value)
{
    return value && value->is_string() ? lenientTextForm(*value).trimmed().toLower() : QString();
}

QStringList listTexts(const Json *value, const QString &nullText)
{
    QStringList texts;
    if (!value || !value->is_array())
        return texts;
    texts.reserve(qsizetype(value->size()));
    for (const Json &element : *value)
        texts.append(element.is_null() ? nullText : lenientTextForm(element));
    return texts;
}

} // namespace ORVIA_UNIT
} // namespace

bool onOffFlag(const Json *value)
{
    return wordFlag(value) || ORVIA_UNIT::flagWord(value) == u"on"_s;
}

bool inOutFlag(const Json *value)
{
    return onOffFlag(value) || ORVIA_UNIT::flagWord(value) == u"yes"_s;
}

int inOutInteger(const Json *value, int fallback)
{
    return narrowToInt(roundedInteger(value)).value_or(fallback);
}

int truncatedInteger(const Json *value)
{
    return narrowToInt(integerPartOrIntegerText(value)).value_or(0);
}

QStringList textList(const Json *value)
{
    return ORVIA_UNIT::listTexts(value, QString());
}

QStringList textFormList(const Json *value)
{
    return ORVIA_UNIT::listTexts(value, u"null"_s);
}

QList<int> stepList(const Json *value)
{
    QList<int> steps;
    if (!value || !value->is_array())
        return steps;
    steps.reserve(qsizetype(value->size()));
    for (const Json &element : *value)
        steps.append(truncatedInteger(&element));
    return steps;
}

QList<int> internalModeList(const Json *value)
{
    const QString text = value && !value->is_null() ? lenientTextForm(*value) : QString();
    QList<int> entries;
    if (text.isEmpty())
        return entries;
    const QStringList parts = text.split(u',');
    entries.reserve(parts.size());
    for (const QString &part : parts)
        entries.append(narrowToInt(parseIntegerText(part)).value_or(0));
    return entries;
}

} // namespace orvia
