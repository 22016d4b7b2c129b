# Printing: the report around the printed graph, the page of a comparison,
# and the page's scale.
target_sources(zymcore PRIVATE
  printing/report_drawing.cpp
  printing/page_scaling.cpp
  printing/comparison_page.cpp
)
