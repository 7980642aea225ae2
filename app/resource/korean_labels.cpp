/*
 * Supplies fixed Korean texts: short month and weekday names, and the labels of text selection
 * actions, which a delegate hands out for the ko_KR locale.
 */
#include "resource/korean_labels.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LFLocalization::~LFLocalization() = default;

QStringList LFLocalizationKo::shortMonths() const
{
    QStringList months;
    // Gives "1월" to "12월"; January sits at index 0, so month n is at n - 1.
    for (int month = 1; month <= 12; ++month)
        months.append(QString::number(month) + u"월"_s);
    return months;
}

QStringList LFLocalizationKo::shortWeekdays() const
{
    // The week starts with Sunday at index 0 and ends with Saturday at 6.
    return {u"일"_s, u"월"_s, u"화"_s, u"수"_s, u"목"_s, u"금"_s, u"토"_s};
}

QString FixedKoreanSelectionLabels::cutButtonLabel() const
{
    return u"잘라냄"_s;
}

QString FixedKoreanSelectionLabels::copyButtonLabel() const
{
    return u"복사"_s;
}

QString FixedKoreanSelectionLabels::pasteButtonLabel() const
{
    return u"붙여넣기"_s;
}

QString FixedKoreanSelectionLabels::selectAllButtonLabel() const
{
    return u"전체 선택"_s;
}

QString FixedKoreanSelectionLabels::lookUpButtonLabel() const
{
    return u"조회"_s;
}

QString FixedKoreanSelectionLabels::searchWebButtonLabel() const
{
    return u"웹 검색"_s;
}

QString FixedKoreanSelectionLabels::shareButtonLabel() const
{
    return u"공유"_s;
}

bool FixedKoreanSelectionLabelsDelegate::isSupported(const AppLocale &locale) const
{
    // Both parts must match, so "ko" without a country is not supported.
    return locale.languageCode() == u"ko"_s && locale.countryCode() == u"KR"_s;
}

// The locale is ignored; isSupported() alone does the selecting.
FixedKoreanSelectionLabels FixedKoreanSelectionLabelsDelegate::load(const AppLocale &) const
{
    return {};
}

} // namespace orvia
