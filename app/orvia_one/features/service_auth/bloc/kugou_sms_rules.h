#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

namespace orvia {

// One area Kugou serves: its display name and calling code ("+86"). Areas are equal when their
// calling codes are; the name is not compared.
struct KugouArea
{
    QString name;
    QString phoneCode;

    // "name" and "phone_code" of one map, as text and trimmed; missing or null gives "".
    [[nodiscard]] static KugouArea fromJson(const Json &map);
    // Mainland China, "+86": the one area known before Kugou's list arrives.
    [[nodiscard]] static KugouArea mainland();

    // The most digits the number field takes under this calling code.
    [[nodiscard]] int maxDigits() const;
    // Whether the trimmed `mobile` has an allowed number of characters.
    [[nodiscard]] bool isValidMobile(const QString &mobile) const;
    // The message shown for a number that is not valid here.
    [[nodiscard]] QString invalidMobileMessage() const;

    friend bool operator==(const KugouArea &a, const KugouArea &b)
    {
        return a.phoneCode == b.phoneCode;
    }
};

// The areas of Kugou's served-area answer: its "data", then that map's "data", "list" or
// "areas" (the first present); each map element that has a calling code, in order. Anything
// else gives no areas.
[[nodiscard]] QList<KugouArea> parseKugouAreas(const Json &answer);

} // namespace orvia
