# Laboratory documents: the byte layout, encoded and decoded.
target_sources(zymcore PRIVATE
  documents/laboratory_document.cpp
)
