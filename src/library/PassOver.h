#pragma once
// The windows' "skip the step that failed and go on": every such failure is dropped here and
// nowhere else. The platform reports failed file operations by its results, so what lands here
// is the unforeseen (a file-system error thrown from below, a bad conversion).

#include <exception>

#include "forms/Headless.h"

namespace library {

template <class Step>
bool PassOver(Step&& step) {
    try {
        step();
        return true;
    } catch (const forms::UnexpectedBox&) {
        throw;  // a box no test scripted is the test's failure, not a failing step
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace library
