#include <QLocale>

#include <cmath>
#include <cstdio>

#include "platform/Services.h"

namespace plat {

std::string Regional::FormatPlain(double value) const {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string out = buffer;
    if (const auto dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, decimalSeparator);
    return out;
}

std::string Regional::FormatGrouped(long long value) const {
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

Regional Regional::FromUserLocale() {
    const QLocale locale = QLocale::system();
    Regional r;
    r.decimalSeparator = locale.decimalPoint().toStdString();
    r.groupSeparator = locale.groupSeparator().toStdString();
    return r;
}

}  // namespace plat
