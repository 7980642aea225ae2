#pragma once

#include "core/json.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>

// Readers for the hand-read replies of the streamer, the amplifier and the maker's cloud.
// They never throw and never fail: a value of the wrong kind gives the caller's fallback.
// Each reader states its exact rule; where two replies are read by different rules there are
// two readers, so a caller picks the rule by name.
namespace orvia {

// The natural text of a JSON value: a string unchanged; an integer as its digits; any other
// number as the shortest decimal that reads back to the same value, always with a decimal
// point ("2.0", "0.5") and in exponent form from 1e21 up and below 1e-6 ("1e+21", "1.5e-7");
// true and false as those words; null as "null"; an object or array as its compact JSON
// text. The readers below treat a null member as missing before they ask for its text.
[[nodiscard]] QString lenientTextForm(const Json &value);

// A string as it is, anything else as the JSON library writes it compactly (null as "null",
// true as "true", 1.5e-7 as "1.5e-07"): the form a free field of a reply is echoed in.
// Unlike lenientTextForm, a real number keeps the library's spelling.
[[nodiscard]] QString stringOrJsonText(const Json &value);

// stringOrJsonText of `value`; the empty text for nullptr and null.
[[nodiscard]] QString presentStringOrJsonText(const Json *value);

// The member `key` of `object` when it is there and not null, else nullptr (also when
// `object` is not an object).
[[nodiscard]] const Json *presentMember(const Json &object, std::string_view key);

// The member `key` of `object` when it is an object, else nullptr.
[[nodiscard]] const Json *presentObjectMember(const Json &object, std::string_view key);

// Whether `object` has the member `key` at all, null included: a key sent as null still
// counts, unlike presentMember.
[[nodiscard]] bool hasMember(const Json &object, std::string_view key);

// The first of `keys` that is present and not null, else nullptr.
[[nodiscard]] const Json *firstPresentMember(
    const Json &object, std::initializer_list<std::string_view> keys);

// The text form of `value`; the empty text for nullptr and null.
[[nodiscard]] QString valueText(const Json *value);

// The text form of `value`, or std::nullopt for nullptr and null, so that a caller can tell an
// absent value from an empty text.
[[nodiscard]] std::optional<QString> presentText(const Json *value);

// The text form of the member `key`; std::nullopt when it is missing or null.
[[nodiscard]] std::optional<QString> presentMemberText(const Json &object, std::string_view key);

// The text form of the member `key`; the empty text when it is missing or null.
[[nodiscard]] QString memberText(const Json &object, std::string_view key);

// The text form of the first of `keys` that is present and not null; empty when none is.
[[nodiscard]] QString firstPresentMemberText(
    const Json &object, std::initializer_list<std::string_view> keys);

// The first of `keys` whose text form is non-empty after trimming, trimmed; empty when none.
[[nodiscard]] QString firstNonBlankMemberText(
    const Json &object, std::initializer_list<std::string_view> keys);

// An integer spelled by `text`: surrounding white space ignored, an optional sign, decimal
// digits or a "0x" prefix with hexadecimal digits. Nothing else (no decimal point, no
// exponent); std::nullopt when it does not read or does not fit 64 bits.
[[nodiscard]] std::optional<qint64> parseIntegerText(const QString &text);

// An integer as it is, else the integer its text form spells (parseIntegerText). A real
// number is not rounded: 12.0 has the text "12.0" and does not read. nullptr, null and
// anything unreadable give std::nullopt.
[[nodiscard]] std::optional<qint64> integerOrIntegerText(const Json *value);

// An integer as it is; any other number rounded to the nearest integer, halves away from
// zero; anything else the integer its text form spells (parseIntegerText). nullptr, null and
// anything unreadable give std::nullopt: `.value_or(0)` is the default-0 reader.
[[nodiscard]] std::optional<qint64> roundedInteger(const Json *value);

// An integer as it is; any other number its integer part, cut toward zero (13.9 is 13);
// anything else the integer its text form spells in decimal digits only: surrounding white
// space ignored, an optional sign, no "0x" form. nullptr, null and anything unreadable give
// std::nullopt.
[[nodiscard]] std::optional<qint64> integerPartOrDecimalText(const Json *value);

// As integerPartOrDecimalText, but a text may also spell its integer in the "0x" form
// (parseIntegerText's rule): an integer as it is, any other number cut toward zero, anything
// else the integer its text form spells.
[[nodiscard]] std::optional<qint64> integerPartOrIntegerText(const Json *value);

// `value` when it fits an int, else std::nullopt, so an out-of-range number falls back to the
// caller's default like any other unreadable value.
[[nodiscard]] std::optional<int> narrowToInt(std::optional<qint64> value);

// A flag sent as a JSON boolean: true for the boolean true only. nullptr, numbers and texts
// ("true", "1" included) give false; wordFlag is the reader that takes those too.
[[nodiscard]] bool isTrue(const Json *value);

// isTrue of the member `key` of `object`: false when it is missing, null or not a boolean.
[[nodiscard]] bool isTrueMember(const Json &object, std::string_view key);

// A streamer flag: a boolean as it is, a number when it is not zero, a text when it reads
// "true" or "1" (trimmed, any case). nullptr and everything else give false.
[[nodiscard]] bool wordFlag(const Json *value);

// The payload of a reply that may wrap it: the reply's "data" member when that is an object,
// else the reply itself.
[[nodiscard]] const Json &dataPayload(const Json &reply);

} // namespace orvia
