# Printing: the report around the printed graph, and the page's scale.
target_sources(zymcore PRIVATE
  printing/report_drawing.cpp
  printing/page_scaling.cpp
)
