#pragma once
// Drawing of the population field: the figures in their state colours, the
// particles in flight, the particle count with its gauge and the day counter.
// Figures and particles, painted or erased, are clipped to fieldRect: a
// figure at the edge never paints on the field's frame, where nothing would
// erase it. Painting an individual clears its needsRepaint flag; nothing else
// here changes the laboratory.

#include <cstdint>
#include <functional>
#include <string>

#include "model/basic_types.h"
#include "model/canvas.h"
#include "model/laboratory.h"
#include "model/screen_geometry.h"

namespace zym {

inline constexpr RgbColour fieldBackground{0xFF00, 0xCC00, 0x3300};
inline constexpr RgbColour infectedColour{0xAA00, 0x2900, 0x2000};
inline constexpr RgbColour vaccinatedColour = levelColour(3, 11, 17);
inline constexpr RgbColour outlineColour{0, 0, 0};

// Where the field's two texts go: the particle count ('labo' 208) and the
// day counter ('labo' 207). The shell sets its static texts from them.
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual void setParticleCountText(const std::string& /*decimal*/) {}
    virtual void setDayNumberText(const std::string& /*decimal*/) {}
};

class FieldRenderer {
public:
    // The mobility level as the pop-up holds it at this moment (1, 2 or 3).
    using MobilityReader = std::function<int()>;

    // The gauge starts at level 0 in the geometry's gaugeRect. The laboratory,
    // geometry, canvas and texts must outlive the renderer; texts may be null.
    FieldRenderer(Laboratory& lab, const ScreenGeometry& geometry, Canvas& canvas, MobilityReader mobility,
                  FieldTexts* texts = nullptr);

    void setCanvas(Canvas& canvas) { canvas_ = &canvas; }
    void setTexts(FieldTexts* texts) { texts_ = texts; }

    // Repaints individual i (outline, then body in its state colour) when it
    // is marked or stands in a walking lane's band for the current mobility.
    void paintIndividual(int i);
    // Paints individual i's outline in the field colour, before it moves.
    void eraseIndividual(int i);
    // Paints particle j's oval in the field colour if its bounds meet the field.
    void eraseParticle(int j);
    // Paints particle j's oval in the infected colour.
    void drawParticle(int j);
    // After the particle count changed: sets the count text at every change
    // up to 5 and every fifth change above, and then moves the gauge one
    // pixel per particle to the count.
    void showParticleCount();
    // Sets the day counter text to the decimal n.
    void showDayNumber(int n);
    // Paints the field in its colour and every individual of the population.
    void repaintField();
    // Paints the gauge again as its moves from level 0 to its level left it.
    void repaintGauge();

    // A run starts: the count text is set at the next change.
    void resetCountThrottle() { countThrottle_ = 0; }

    int gaugeLevel() const { return gaugeLevel_; }
    const Rect& gaugeRect() const { return gaugeRect_; }
    int countThrottle() const { return countThrottle_; }

private:
    void moveGauge(int dv);
    // Paints the region's pixels inside the field.
    void paintInField(const Region& region);

    Laboratory& lab_;
    const ScreenGeometry& geometry_;
    Canvas* canvas_;
    MobilityReader mobility_;
    FieldTexts* texts_;
    // The gauge moves from wherever it stands; runs do not reset it.
    int16_t gaugeLevel_ = 0;
    Rect gaugeRect_;
    int16_t countThrottle_ = 0;
};

}  // namespace zym
