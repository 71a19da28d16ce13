#include "gui/UserAction.h"

#include <QtGlobal>
#include <exception>

namespace gui {

namespace {
int running = 0;
std::function<void()> afterUserActions;
}  // namespace

void RunUserAction(const std::function<void()>& action) {
    ++running;
    try {
        action();
    } catch (const std::exception& e) {
        qWarning("tarvelle: a user action failed: %s", e.what());
    } catch (...) {
        qWarning("tarvelle: a user action failed");
    }
    if (--running == 0 && afterUserActions) afterUserActions();
}

int UserActionsRunning() { return running; }

void SetAfterUserActions(std::function<void()> hook) { afterUserActions = std::move(hook); }

}  // namespace gui
