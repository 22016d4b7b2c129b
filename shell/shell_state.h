#pragma once
// The few values of the application shell that live for the whole process.
// Plain values: the Qt side owns the window, menus and page format.

#include <cstdint>
#include <string>

namespace zym {

// Which panel the laboratory window's OK command confirms.
enum class EditMode : uint8_t { None = 0, PopulationEditing = 1, AgentEditing = 2, CommentEditing = 3 };

struct ShellState {
    bool laboratoryOpen = false;
    std::string laboratoryTitle;    // UTF-8 window title
    EditMode editMode = EditMode::None;
    bool showContagiousPeriod = false;
    bool showInfectionProbability = false;
    bool showMobility = false;
};

}  // namespace zym
