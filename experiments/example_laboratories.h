#pragma once
// The laboratories that come with the program, ready for a lesson: each is
// made by the program's own runs from a seed of its own, so the documents
// kept in examples/ are exactly what this code makes, byte for byte, and
// are made again when the document format grows.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "model/laboratory.h"

namespace zym {

struct Environment;

struct ExampleLaboratory {
    const char* fileName;    // in the examples folder: "immunite-de-groupe.zym"
    std::string (*title)();  // the File menu's item, in the interface's language (UTF-8)
    uint32_t seed;           // the random sequence the example's runs draw from
    // Adds the example's experiments to a new laboratory; false when one
    // did not fit.
    bool (*fill)(Laboratory& lab, const Environment& env);
};

// Every example, in the order the File menu lists them.
std::span<const ExampleLaboratory> exampleLaboratories();

// Runs the example's epidemics and returns its laboratory, unmodified as if
// just saved; none if its experiments did not fit (a fault of the example).
std::unique_ptr<Laboratory> makeExampleLaboratory(const ExampleLaboratory& example);

}  // namespace zym
