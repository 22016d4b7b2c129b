#pragma once
// The printed report: the infectious agent along the top left, the
// experiment's title along the top right, the experiment's summary under the
// graph (with the introduction when it was not one particle) and the
// population settings along the bottom, with a scale bar for the graph
// printed with it, and under them the experiment's comment when its title
// holds only the start. Drawn in the laboratory window's coordinates;
// reads its inputs and changes nothing.

#include <string>
#include <string_view>

#include "model/basic_types.h"
#include "model/canvas.h"
#include "model/infectious_agent.h"

namespace zym {

inline constexpr RgbColour reportBandColour{0xEE00, 0xEE00, 0xEE00};
inline constexpr RgbColour reportDarkRed{0xAA00, 0x2900, 0x2000};
// The bottom of the default page (A4 across, 10-point margins) in the
// window's coordinates: room for two lines under the population line.
inline constexpr int kLandscapePageBottom = 712;

// What the report shows, read at the moment of printing. Texts are MacRoman
// bytes, as the window's controls hold them.
struct ReportInputs {
    InfectiousAgent agent;          // the current agent's parameters
    std::string agentName;          // the agent pop-up's selected item
    std::string experimentTitle;    // the experiment pop-up's selected item
    int averagedCount = 1;          // of the current experiment
    int densityValue = 1;           // the density control (1..5)
    int coverageValue = 0;          // the coverage control (0..20)
    std::string mobilityText;       // the mobility pop-up's selected item, as mobilityWord gives it
    int introduction = 0;           // the introduction pop-up's: 0 one particle, K infected individuals
    bool showContagiousPeriod = false;
    bool showInfectionProbability = false;
    bool showMobility = false;
    int daysPerColumn = 1;          // as the printed graph was drawn
    std::string summary;            // the experiment's summary line (summaryLine); none when empty
    std::string comment = {};       // the experiment's whole comment when the title is only its start; none when empty
    int pageBottom = kLandscapePageBottom;  // the printable page's bottom, in the window's coordinates
};

// The transmissibility line: t / 4 in whole units, then the suffix for
// t mod 4 (".25", ".5", ".75" or nothing, padded so the word lines up).
std::string transmissibilityText(int transmissibility);

// The mobility pop-up's item as the report writes it after its own word for
// mobility: "forte" of "mobilité forte" (and "high" of "high mobility" where
// the report writes "%1 mobility"). An item the report's words do not
// surround stays whole.
std::string mobilityWord(std::string_view item);

// Draws the report onto the canvas.
void drawReport(Canvas& canvas, const ReportInputs& in);

}  // namespace zym
