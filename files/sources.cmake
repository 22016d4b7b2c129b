# Files named by a person or a script: bounded reading, whole-or-nothing writing.
target_sources(zymcore PRIVATE
  files/file_error.cpp
  files/bounded_reading.cpp
  files/whole_file_writer.cpp
  files/interrupted_writes.cpp
)
