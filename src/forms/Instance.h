#pragma once
// The single instance of a window class in this program run: made on first use, thrown away
// when the run is reset (tests start many runs in one process). Each window folder declares
// its accessors with it, so no central list of windows has to grow.

#include <memory>

#include "forms/Forms.h"

namespace forms {

template <class T>
T& Instance() {
    static T* current = nullptr;
    if (!current) {
        auto made = std::make_shared<T>();
        current = made.get();
        App().KeepUntilReset(std::move(made), [] { current = nullptr; });
    }
    return *current;
}

}  // namespace forms
