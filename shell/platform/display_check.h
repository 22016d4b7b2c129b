#pragma once
// Whether a window can be opened at all, asked before Qt would abort.

namespace zym {

// True when a platform plugin without a display is chosen (offscreen,
// minimal...) or when an X11 or Wayland display is named and reachable.
bool displayAvailable();

}  // namespace zym
