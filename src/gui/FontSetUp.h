#pragma once

namespace gui {

// Starts reading the font configuration on a thread of its own, so that it runs while Qt
// connects to the display; Qt's first text then finds it read. Called first thing in main.
void StartFontSetUp();

}  // namespace gui
