#pragma once
// The few values of the application shell that live for the whole process.
// Plain values: the Qt side owns the window, menus and page format.

#include <cstdint>
#include <string>

namespace zym {

// Which panel the laboratory window's OK command confirms.
enum class EditMode : uint8_t { None = 0, PopulationEditing = 1, AgentEditing = 2, CommentEditing = 3 };

// How fast runs go: the specified pace of one day a tick, about four times
// that, or as fast as the machine allows with the window drawn at most once
// a tick. Only time changes: the days are the same at every speed.
enum class RunSpeed : uint8_t { Normal = 1, Fast = 2, Maximum = 3 };

struct ShellState {
    bool laboratoryOpen = false;
    std::string laboratoryTitle;    // UTF-8 window title
    EditMode editMode = EditMode::None;
    bool showContagiousPeriod = false;
    bool showInfectionProbability = false;
    bool showMobility = false;
    RunSpeed runSpeed = RunSpeed::Normal;
};

}  // namespace zym
