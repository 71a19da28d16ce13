#pragma once
// The rule that tells a user action from the backend copying the model into its widgets,
// and the one place where a user action's escaping failure ends.

#include <functional>

namespace gui {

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
