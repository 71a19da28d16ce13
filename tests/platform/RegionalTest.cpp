#include <gtest/gtest.h>

#include "platform/Regional.h"

namespace {

plat::Regional German() {
    plat::Regional de{",", "."};
    de.dateOrder = "DMY";
    de.dateSeparator = ".";
    de.dayLeadingZero = de.monthLeadingZero = true;
    de.twelveHour = false;
    de.hourLeadingZero = true;
    return de;
}

const plat::Regional us;
const plat::Regional de = German();

TEST(RegionalTest, GeneralDateTimeText) {
    const struct { plat::DateTime when; const char* usText; const char* deText; } cases[] = {
        {{2001, 11, 3, 0, 37, 30}, "11/3/2001 12:37:30 AM", "03.11.2001 00:37:30"},
        {{2001, 11, 3, 12, 5, 9}, "11/3/2001 12:05:09 PM", "03.11.2001 12:05:09"},
        {{1999, 1, 22, 23, 59, 59}, "1/22/1999 11:59:59 PM", "22.01.1999 23:59:59"},
        {{2004, 2, 29, 0, 0, 0}, "2/29/2004", "29.02.2004"},      // midnight: the date alone
        {{2004, 2, 29, 0, 0, 1}, "2/29/2004 12:00:01 AM", "29.02.2004 00:00:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(us.FormatDateTime(c.when), c.usText);
        EXPECT_EQ(de.FormatDateTime(c.when), c.deText);
        EXPECT_EQ(us.ParseDateTime(c.usText), c.when) << c.usText;
        EXPECT_EQ(de.ParseDateTime(c.deText), c.when) << c.deText;
    }
}

TEST(RegionalTest, LenientParse) {
    const plat::DateTime morning{2001, 11, 3, 9, 7, 0};
    const struct { const plat::Regional& r; const char* text; std::optional<plat::DateTime> when; } cases[] = {
        {us, " 11 / 3 / 2001  9:07 am ", morning},
        {us, "011/03/2001 09:07:00", morning},
        {us, "11/3/01 9:07:00 AM", morning},
        {us, "11/3/01 9:07 PM", plat::DateTime{2001, 11, 3, 21, 7, 0}},
        {us, "11/3/45 9 pm", plat::DateTime{1945, 11, 3, 21, 0, 0}},
        {us, "11/3/2001 12:00:00 am", plat::DateTime{2001, 11, 3}},
        {de, "3.11.2001 9:07", morning},
        {de, "03.11.01 09:07:00", morning},
        // Not the locale's separator or order, and no swapping to make a date valid.
        {us, "03.11.2001 00:37:30", std::nullopt},
        {de, "11/3/2001 12:37:30 AM", std::nullopt},
        {us, "13/3/2001", std::nullopt},
        {de, "3.13.2001", std::nullopt},
        {us, "2/30/2001", std::nullopt},
        {us, "11/3/2001 24:00:00", std::nullopt},
        {us, "11/3/2001 13:00 AM", std::nullopt},
        {us, "11/3/2001 9", std::nullopt},
        {us, "11/3/2001 9:07:00 XM", std::nullopt},
        {us, "11/3", std::nullopt},
        {us, "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.r.ParseDateTime(c.text), c.when) << c.text;
}

TEST(RegionalTest, ABlankAsTheDateSeparator) {
    plat::Regional spaced;
    spaced.dateOrder = "DMY";
    spaced.dateSeparator = " ";
    spaced.twelveHour = false;
    const plat::DateTime when{2026, 12, 19, 5, 54, 10};
    EXPECT_EQ(spaced.FormatDateTime(when), "19 12 2026 5:54:10");
    EXPECT_EQ(spaced.ParseDateTime("19 12 2026 5:54:10"), when);
    EXPECT_EQ(spaced.ParseDateTime("19/12/2026"), std::nullopt);
}

TEST(RegionalTest, ReadFromTheLocale) {
    const plat::DateTime when{2001, 11, 3, 0, 37, 30};
    EXPECT_EQ(plat::Regional::FromLocaleName("en_US").FormatDateTime(when), "11/3/2001 12:37:30 AM");
    EXPECT_EQ(plat::Regional::FromLocaleName("de_DE").FormatDateTime(when), "03.11.2001 00:37:30");
    // The C locale names its months; its dates are written as numbers all the same.
    const plat::Regional c = plat::Regional::FromLocaleName("C");
    EXPECT_EQ(c.ParseDateTime(c.FormatDateTime(when)), when);
}

}  // namespace
