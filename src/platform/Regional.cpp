#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/Regional.h"

namespace plat {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::string Number(int value, bool leadingZero, int width = 2) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", leadingZero ? width : 1, value);
    return buffer;
}

// Reads a date-time text from left to right; every step fails without moving on bad input.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ == text_.size();
    }
    // Digits (leading zeros allowed); `digits` tells how many were read.
    std::optional<int> Digits(int& digits) {
        SkipBlanks();
        int value = 0;
        digits = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            if (++digits > 9) return std::nullopt;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return digits > 0 ? std::optional(value) : std::nullopt;
    }
    std::optional<int> Digits() {
        int digits = 0;
        return Digits(digits);
    }
    // The word here, or after blanks: a separator may be a blank itself.
    bool Take(std::string_view word) {
        if (word.empty()) return false;
        const std::size_t start = pos_;
        if (!At(word)) SkipBlanks();
        if (At(word)) {
            pos_ += word.size();
            return true;
        }
        pos_ = start;
        return false;
    }

private:
    bool At(std::string_view word) const {
        return EqualsNoCase(std::string(text_.substr(pos_, word.size())), std::string(word));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Two-digit years fall in 1930..2029, as the classic date conversion has them.
int FullYear(int year, int digits) {
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// Hour and designator together; none when they do not fit.
std::optional<int> Hour24(int hour, int designator) {
    if (designator == 0) return hour <= 23 ? std::optional(hour) : std::nullopt;
    if (hour > 23 || (designator < 0 && hour > 12)) return std::nullopt;
    if (designator < 0) return hour == 12 ? 0 : hour;
    return hour < 12 ? hour + 12 : hour;
}

// The run of one pattern letter in a Qt date or time format: where it starts and how long it is.
struct Run {
    std::size_t at = std::string::npos;
    std::size_t length = 0;
};
Run FindRun(const std::string& pattern, const std::string& letters) {
    Run run;
    run.at = pattern.find_first_of(letters);
    if (run.at == std::string::npos) return run;
    while (run.at + run.length < pattern.size() && letters.find(pattern[run.at + run.length]) != std::string::npos)
        ++run.length;
    return run;
}

// The literal text between two runs of a pattern, its quotes dropped.
std::string Between(const std::string& pattern, const Run& first, const Run& second, const std::string& fallback) {
    if (first.at == std::string::npos || second.at == std::string::npos || second.at <= first.at + first.length)
        return fallback;
    std::string text = pattern.substr(first.at + first.length, second.at - first.at - first.length);
    std::erase(text, '\'');
    return text.empty() ? fallback : text;
}

void ReadDateFormat(const std::string& pattern, Regional& r) {
    const Run day = FindRun(pattern, "d"), month = FindRun(pattern, "M"), year = FindRun(pattern, "y");
    // A short date with the month's name cannot be read back as numbers: the defaults stay.
    if (day.at == std::string::npos || month.at == std::string::npos || year.at == std::string::npos ||
        month.length > 2)
        return;
    std::vector<std::pair<std::size_t, char>> fields = {{day.at, 'D'}, {month.at, 'M'}, {year.at, 'Y'}};
    std::sort(fields.begin(), fields.end());
    r.dateOrder = {fields[0].second, fields[1].second, fields[2].second};
    const Run& first = fields[0].second == 'D' ? day : fields[0].second == 'M' ? month : year;
    const Run& second = fields[1].second == 'D' ? day : fields[1].second == 'M' ? month : year;
    r.dateSeparator = Between(pattern, first, second, r.dateSeparator);
    r.dayLeadingZero = day.length >= 2;
    r.monthLeadingZero = month.length >= 2;
}

void ReadTimeFormat(const std::string& pattern, Regional& r) {
    const Run hour = FindRun(pattern, "hH"), minute = FindRun(pattern, "m");
    if (hour.at == std::string::npos) return;
    r.twelveHour = pattern.find_first_of("aA") != std::string::npos;
    r.hourLeadingZero = hour.length >= 2;
    r.timeSeparator = Between(pattern, hour, minute, r.timeSeparator);
}

}  // namespace

DateTime LocalDateTime(std::time_t when) {
    std::tm t{};
    if (!::localtime_r(&when, &t)) return {};
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string Regional::FormatPlain(double value) const {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string out = buffer;
    if (const auto dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, decimalSeparator);
    return out;
}

std::string Regional::FormatGrouped(long long value, Zero zero) const {
    if (value == 0 && zero == Zero::Blank) return {};
    const bool negative = value < 0;
    // Through the unsigned type, so that the smallest value has a magnitude too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    std::string digits = std::to_string(magnitude), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string Regional::FormatDateTime(const DateTime& when) const {
    std::string date;
    for (char field : dateOrder) {
        if (!date.empty()) date += dateSeparator;
        if (field == 'D') date += Number(when.day, dayLeadingZero);
        else if (field == 'M') date += Number(when.month, monthLeadingZero);
        else date += Number(when.year, true, 4);
    }
    if (when.hour == 0 && when.minute == 0 && when.second == 0) return date;
    const int hour = twelveHour ? (when.hour % 12 == 0 ? 12 : when.hour % 12) : when.hour;
    std::string time = Number(hour, hourLeadingZero) + timeSeparator + Number(when.minute, true) + timeSeparator +
                       Number(when.second, true);
    if (twelveHour) time += " " + (when.hour < 12 ? amText : pmText);
    return date + " " + time;
}

std::optional<DateTime> Regional::ParseDateTime(const std::string& text) const {
    Reader in(text);
    DateTime result;
    for (std::size_t i = 0; i < dateOrder.size(); ++i) {
        if (i > 0 && !in.Take(dateSeparator)) return std::nullopt;
        int digits = 0;
        const auto value = in.Digits(digits);
        if (!value) return std::nullopt;
        if (dateOrder[i] == 'D') result.day = *value;
        else if (dateOrder[i] == 'M') result.month = *value;
        else result.year = FullYear(*value, digits);
    }
    if (result.year < 100 || result.year > 9999 || result.month < 1 || result.month > 12 || result.day < 1 ||
        result.day > DaysInMonth(result.year, result.month))
        return std::nullopt;
    if (in.AtEnd()) return result;

    const auto hour = in.Digits();
    if (!hour) return std::nullopt;
    bool hasMinutes = false;
    if (in.Take(timeSeparator)) {
        const auto minute = in.Digits();
        if (!minute || *minute > 59) return std::nullopt;
        result.minute = *minute;
        hasMinutes = true;
        if (in.Take(timeSeparator)) {
            const auto second = in.Digits();
            if (!second || *second > 59) return std::nullopt;
            result.second = *second;
        }
    }
    int designator = 0;
    if (in.Take(amText) || in.Take("AM")) designator = -1;
    else if (in.Take(pmText) || in.Take("PM")) designator = 1;
    // A bare hour is a time only with its AM or PM.
    if (!in.AtEnd() || (!hasMinutes && designator == 0)) return std::nullopt;
    const auto hour24 = Hour24(*hour, designator);
    if (!hour24) return std::nullopt;
    result.hour = *hour24;
    return result;
}

namespace {

Regional FromQtLocale(const QLocale& locale) {
    Regional r;
    r.decimalSeparator = locale.decimalPoint().toStdString();
    r.groupSeparator = locale.groupSeparator().toStdString();
    ReadDateFormat(locale.dateFormat(QLocale::ShortFormat).toStdString(), r);
    ReadTimeFormat(locale.timeFormat(QLocale::LongFormat).toStdString(), r);
    if (r.twelveHour) {
        if (!locale.amText().isEmpty()) r.amText = locale.amText().toStdString();
        if (!locale.pmText().isEmpty()) r.pmText = locale.pmText().toStdString();
    }
    return r;
}

}  // namespace

Regional Regional::FromUserLocale() { return FromQtLocale(QLocale::system()); }

Regional Regional::FromLocaleName(const std::string& name) { return FromQtLocale(QLocale(QString::fromStdString(name))); }

}  // namespace plat
