#pragma once
// What the desktop knows the program by: the desktop entry it was started
// from (task bars group its windows under that entry's name and icon) and
// the icon its windows show.

namespace zym {

// Names the desktop entry and sets every window's icon. Call once the
// application exists.
void setApplicationIdentity();

}  // namespace zym
