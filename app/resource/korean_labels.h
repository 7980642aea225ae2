#pragma once

#include "resource/app_locale.h"

#include <QString>
#include <QStringList>

namespace orvia {

// The family of the app's own date-format localisations.
class LFLocalization
{
public:
    virtual ~LFLocalization();
};

// Korean short month and weekday names.
class LFLocalizationKo final : public LFLocalization
{
public:
    // "1월" … "12월", January first.
    [[nodiscard]] QStringList shortMonths() const;
    // "일" … "토", Sunday first.
    [[nodiscard]] QStringList shortWeekdays() const;
};

// The labels of the text-selection toolbar for Korean, with the four texts the app fixes
// (cut, look up, search the web, select all); the others are the standard Korean ones.
class FixedKoreanSelectionLabels
{
public:
    [[nodiscard]] QString cutButtonLabel() const; // "잘라냄"
    [[nodiscard]] QString copyButtonLabel() const; // "복사"
    [[nodiscard]] QString pasteButtonLabel() const; // "붙여넣기"
    [[nodiscard]] QString selectAllButtonLabel() const; // "전체 선택"
    [[nodiscard]] QString lookUpButtonLabel() const; // "조회"
    [[nodiscard]] QString searchWebButtonLabel() const; // "웹 검색"
    [[nodiscard]] QString shareButtonLabel() const; // "공유"
};

// Supplies FixedKoreanSelectionLabels for ko_KR. The app lists it before the delegates of the
// translation tables, so its labels win for that locale.
class FixedKoreanSelectionLabelsDelegate
{
public:
    // Exactly language "ko" with country "KR".
    [[nodiscard]] bool isSupported(const AppLocale &locale) const;
    // Available at once.
    [[nodiscard]] FixedKoreanSelectionLabels load(const AppLocale &locale) const;
    [[nodiscard]] bool shouldReload() const { return false; }
};

} // namespace orvia
