#pragma once
// Small helpers shared by the Qt backend's files: units, texts, and the rule that tells a
// user action from the backend copying the model into its widgets.

#include <QString>
#include <cmath>
#include <functional>
#include <string>

#include "forms/Forms.h"

namespace gui {

inline int Px(forms::Twips t) {
    return static_cast<int>(std::lround(t / static_cast<double>(forms::TwipsPerPixel)));
}
inline forms::Twips ToTwips(int px) { return px * forms::TwipsPerPixel; }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Texts from the model break lines with CR LF; Qt draws a CR as a glyph.
QString DisplayText(const std::string& s);

// While the backend copies model state into widgets, the widgets' signals are not user
// actions and must not reach the model. Scoped: nests.
class FromModel {
public:
    FromModel() { ++depth_; }
    ~FromModel() { --depth_; }
    FromModel(const FromModel&) = delete;
    FromModel& operator=(const FromModel&) = delete;
    static bool Active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Runs the model's handling of one user action. The model and the windows handle their own
// failures; whatever still escapes ends here (Qt's event loop must not be unwound by an
// exception), is written to the log, and the program goes on.
void RunUserAction(const std::function<void()>& action);

// How many user actions are running (nested through modal loops and "do events"). A widget
// of an unloaded form may still be on the stack below one of them.
int UserActionsRunning();
// Called each time the last running user action returns.
void SetAfterUserActions(std::function<void()> hook);

}  // namespace gui
