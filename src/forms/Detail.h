#pragma once
// Small helpers shared by the forms sources (not part of the toolkit's interface).

#include <functional>

namespace forms::detail {

// Raises an event whose handler may be unset.
inline void Raise(const std::function<void()>& handler) {
    if (handler) handler();
}

// Sets `field` and reports whether it changed: setters tell the backend only then.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Runs a cleanup when the scope ends, also when a handler throws (ProgramEnded).
template <class F>
struct OnExit {
    F f;
    ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

}  // namespace forms::detail
