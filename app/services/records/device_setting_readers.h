#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lenient readers of the streamer's settings replies, whose value types vary between
// firmware versions. Each takes one JSON value, nullptr standing for an absent key, and never
// fails. The text form of a value is lenientTextForm's.
namespace orvia {

// A boolean as it is, a number when it is not zero, a text when it reads "true", "1", "on" or
// "yes" (trimmed, any case). Everything else is false.
[[nodiscard]] bool inOutFlag(const Json *value);

// As inOutFlag, but "yes" is false.
[[nodiscard]] bool onOffFlag(const Json *value);

// An integer as it is, another number rounded halves away from zero, else the integer its text
// form spells (sign, blanks, "0x" allowed); `fallback` when nothing reads or it does not fit.
[[nodiscard]] int inOutInteger(const Json *value, int fallback = 0);

// As inOutInteger with fallback 0, except that a real number is truncated toward zero (2.9
// gives 2, -2.9 gives -2): integerPartOrIntegerText, 0 when it does not read or fit an int.
[[nodiscard]] int truncatedInteger(const Json *value);

// The text forms of a list's elements, a null element giving the empty text; anything but a
// list gives the empty list.
[[nodiscard]] QStringList textList(const Json *value);

// The text forms of a list's elements, a null element giving the text "null"; anything but a
// list gives the empty list.
[[nodiscard]] QStringList textFormList(const Json *value);

// One truncatedInteger per element of a list; anything but a list gives the empty list.
[[nodiscard]] QList<int> stepList(const Json *value);

// The streamer's internal mode travels as comma-separated integers ("1,0,2"). The value's text
// form split at every comma, each part trimmed and read as an integer, 0 when it does not
// read; absent, null and the empty text give the empty list. A JSON list is read through its
// text form, so its bracketed parts read as 0.
[[nodiscard]] QList<int> internalModeList(const Json *value);

} // namespace orvia
