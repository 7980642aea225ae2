#include "orvia_one/features/service_auth/bloc/kugou_sms_rules.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The number lengths of the calling codes with a fixed length; others take 6 to 15 digits.
struct FixedLength
{
    const char16_t *phoneCode;
    int digits;
};

constexpr FixedLength FixedLengths[] = {{u"+86", 11}, {u"+852", 8}, {u"+853", 8}};
constexpr int OtherMin = 6;
constexpr int OtherMax = 15;

const FixedLength *fixedLengthOf(const QString &phoneCode)
{
    for (const FixedLength &fixed : FixedLengths) {
        if (phoneCode == QStringView(fixed.phoneCode))
            return &fixed;
    }
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

KugouArea KugouArea::fromJson(const Json &map)
{
    return {.name = memberText(map, "name").trimmed(),
        .phoneCode = memberText(map, "phone_code").trimmed()};
}

KugouArea KugouArea::mainland()
{
    return {.name = u"中国大陆"_s, .phoneCode = u"+86"_s};
}

int KugouArea::maxDigits() const
{
    const auto *fixed = ORVIA_UNIT::fixedLengthOf(phoneCode);
    return fixed ? fixed->digits : ORVIA_UNIT::OtherMax;
}

bool KugouArea::isValidMobile(const QString &mobile) const
{
    const qsizetype length = mobile.trimmed().size();
    if (const auto *fixed = ORVIA_UNIT::fixedLengthOf(phoneCode))
        return length == fixed->digits;
    return length >= ORVIA_UNIT::OtherMin && length <= ORVIA_UNIT::OtherMax;
}

QString KugouArea::invalidMobileMessage() const
{
    if (const auto *fixed = ORVIA_UNIT::fixedLengthOf(phoneCode))
        return u"请输入%1位手机号码。"_s.arg(fixed->digits);
    return u"请输入有效手机号码。"_s;
}

QList<KugouArea> parseKugouAreas(const Json &answer)
{
    const Json *list = &answer;
    if (list->is_object())
        list = presentMember(*list, "data");
    if (list && list->is_object())
        list = firstPresentMember(*list, {"data", "list", "areas"});
    QList<KugouArea> areas;
    if (!list || !list->is_array())
        return areas;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        KugouArea area = KugouArea::fromJson(element);
        if (!area.phoneCode.isEmpty())
            areas.append(std::move(area));
    }
    return areas;
}

} // namespace orvia
