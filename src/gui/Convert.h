#pragma once
// Units and texts between the model and Qt: twips and pixels, UTF-8 and QString.

#include <QString>
#include <cmath>
#include <string>

#include "forms/Types.h"

namespace gui {

inline int Px(forms::Twips t) {
    return static_cast<int>(std::lround(t / static_cast<double>(forms::TwipsPerPixel)));
}
inline forms::Twips ToTwips(int px) { return px * forms::TwipsPerPixel; }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Texts from the model break lines with CR LF; Qt draws a CR as a glyph.
inline QString DisplayText(const std::string& s) {
    QString t = Q(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

}  // namespace gui
