#pragma once
// Regional formats of numbers, dates and times.

#include <compare>
#include <ctime>
#include <optional>
#include <string>

namespace plat {

// A local wall-clock date and time, to the second, with no zone.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto operator<=>(const DateTime&) const = default;
};
// A file time as the local wall clock shows it.
DateTime LocalDateTime(std::time_t when);

// Regional formats. The defaults are the United States' settings.
struct Regional {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    // The short date: the order of its fields ("MDY", "DMY" or "YMD"), the text between them,
    // and whether day and month keep a leading zero. The year always has four digits.
    std::string dateOrder = "MDY";
    std::string dateSeparator = "/";
    bool dayLeadingZero = false, monthLeadingZero = false;
    // The time with seconds: on a 12-hour clock with the AM/PM texts after a blank, or 24-hour.
    bool twelveHour = true, hourLeadingZero = false;
    std::string timeSeparator = ":";
    std::string amText = "AM", pmText = "PM";

    // "12.5", "3", "1,02": no grouping, no trailing zeros, the locale's decimal separator.
    std::string FormatPlain(double value) const;
    // Whole number with digit grouping ("20,000"); with Zero::Blank, zero is the empty text.
    enum class Zero { Digit, Blank };
    std::string FormatGrouped(long long value, Zero zero = Zero::Digit) const;
    // The general date-and-time text: short date, a blank, the time with seconds; the date
    // alone at exactly midnight ("11/3/2001 12:37:30 AM", "03.11.2001 00:37:30").
    std::string FormatDateTime(const DateTime& when) const;
    // Reads a date, optionally followed by a time, in this locale's date order and separator
    // only: blanks around the parts, leading zeros, missing seconds, AM/PM in any case or
    // none and two-digit years are taken. Nothing else is guessed: no other order, no day
    // and month swapped to make a date valid.
    std::optional<DateTime> ParseDateTime(const std::string& text) const;
    static Regional FromUserLocale();
    static Regional FromLocaleName(const std::string& name);   // "de_DE"
};

}  // namespace plat
