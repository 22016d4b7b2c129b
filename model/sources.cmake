target_sources(zymcore PRIVATE
  model/region.cpp
  model/infectious_agent.cpp
  model/laboratory.cpp
  model/built_in_agents.cpp
  model/experiment_store.cpp
  model/mac_roman_text.cpp
  model/ui_text.cpp
)
# The window's geometry as the model and drawing share it.
target_sources(zymcore PRIVATE
  model/screen_geometry.cpp
)
# Drawing onto a Canvas: the canvas contract, the oval rule, text at a point,
# the population field.
target_sources(zymcore PRIVATE
  model/canvas.cpp
  model/text_drawing.cpp
  model/field_rendering.cpp
)
target_sources(zymcore PRIVATE
  model/figure_templates.cpp
  model/population.cpp
  model/standard_environment.cpp
)
# The epidemic run: its rules, and the two contact sweeps that choose its
# touches and moves.
target_sources(zymcore PRIVATE
  model/epidemic.cpp
  model/epidemic_run.cpp
  model/run_rules.cpp
  model/straightforward_sweep.cpp
  model/accelerated_sweep.cpp
  model/still_figure_index.cpp
)
