# The shell's plain values and geometry belong to the core (no Qt).
target_sources(zymcore PRIVATE
  shell/screen_geometry.cpp
)
# Text drawing at a point with an alignment, on a Canvas.
target_sources(zymcore PRIVATE
  shell/text_drawing.cpp
)
