#pragma once
// Whether a window can be opened at all, asked before Qt would abort.

namespace zym {

// True when a platform plugin without a display is chosen (offscreen,
// minimal...), when a Wayland display is named, or when the X11 display
// named by DISPLAY opens and has the screen it names.
bool displayAvailable();

}  // namespace zym
