target_sources(zymcore PRIVATE
  model/region.cpp
  model/infectious_agent.cpp
  model/laboratory.cpp
)
# Drawing onto a Canvas: the canvas contract, the oval rule, the population field.
target_sources(zymcore PRIVATE
  model/canvas.cpp
  model/field_rendering.cpp
)
target_sources(zymcore PRIVATE
  model/figure_templates.cpp
  model/population.cpp
  model/epidemic.cpp
)
