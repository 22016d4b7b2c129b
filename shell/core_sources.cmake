# The shell's plain values and geometry belong to the core (no Qt).
target_sources(zymcore PRIVATE
  shell/screen_geometry.cpp
)
