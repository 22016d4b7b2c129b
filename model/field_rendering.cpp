/*
 * Paints the population field onto a Canvas from the Laboratory's figures, particles and particle
 * series, and keeps the particle count text and gauge in step. Every region passes through
 * paintInField, which clips it to fieldRect only when its bounds leave the field. paintIndividual
 * decides from needsRepaint or a lane band set by the current mobility whether a figure is
 * painted; repaintField marks every figure first. showParticleCount throttles text updates and
 * steps the gauge a pixel per particle, keeping the level in gaugeLevel_ so repaintGauge can
 * redraw the same steps.
 */
#include "model/field_rendering.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zym {

namespace {

// Half-width of the band around the walking lanes whose figures are
// repainted every day: mobile figures cross them. None without mobility.
int laneBandHalfWidth(int mobility)
{
    // Mobility 1 or any other value gives 0, so no figure is ever in a band and only marked
    // figures are repainted.
    switch (mobility) {
    case 2: return 40;
    case 3: return 43;
    default: return 0;
    }
}

// Tables are indexed 1..capacity; these checks keep every table access off slot 0 and past the
// end.
bool isIndividual(int i) { return i >= 1 && i <= Laboratory::kMaxIndividuals; }
bool isParticle(int j) { return j >= 1 && j <= Laboratory::kMaxParticles; }

}  // namespace

FieldRenderer::FieldRenderer(Laboratory& lab, const ScreenGeometry& geometry, Canvas& canvas,
                             MobilityReader mobility, FieldTexts* texts)
    : lab_(lab), geometry_(geometry), canvas_(&canvas), mobility_(std::move(mobility)), texts_(texts),
      gaugeRect_(geometry.gaugeRect)
{
}

void FieldRenderer::paintIndividual(int i)
{
    if (!isIndividual(i)) return;
    Individual& ind = lab_.individualTable[size_t(i)];
    // Without a mobility reader, level 1 is assumed, which means no band.
    const int w = laneBandHalfWidth(mobility_ ? mobility_() : 1);
    const Rect& field = geometry_.fieldRect;
    // The bands are centred 60 pixels below the field's top and 100 above its bottom; with top 0
    // and w 40, rows 21..99 are in the upper band.
    const bool inBand = w > 0 && (std::abs(ind.row - field.top - 60) < w || std::abs(field.bottom - ind.row - 100) < w);
    if (!ind.needsRepaint && !inBand) return;

    // The outline goes first so the body painted over it leaves only a black rim; infected takes
    // priority over vaccinated, then skin.
    canvas_->setForeColour(outlineColour);
    paintInField(ind.outlineRegion);
    canvas_->setForeColour(ind.infected ? infectedColour : ind.vaccinated ? vaccinatedColour : ind.skinColour);
    paintInField(ind.bodyRegion);
    ind.needsRepaint = false;
}

void FieldRenderer::paintInField(const Region& region)
{
    const Rect& field = geometry_.fieldRect;
    const Rect& b = region.bounds();
    // A region wholly inside the field is painted as it is; only one crossing the edge is clipped.
    if (b.top >= field.top && b.bottom <= field.bottom && b.left >= field.left && b.right <= field.right)
        canvas_->paintRegion(region);
    else
        canvas_->paintRegion(region.clippedTo(field));
}

void FieldRenderer::eraseIndividual(int i)
{
    if (!isIndividual(i)) return;
    canvas_->setForeColour(fieldBackground);
    paintInField(lab_.individualTable[size_t(i)].outlineRegion);
}

void FieldRenderer::eraseParticle(int j)
{
    if (!isParticle(j)) return;
    const Rect& bounds = lab_.particleTable[size_t(j)].bounds;
    // A particle entirely outside the field is skipped; one that meets it is clipped by
    // paintInField.
    if (!geometry_.fieldRegion.intersects(bounds)) return;
    canvas_->setForeColour(fieldBackground);
    paintInField(ovalRegion(bounds));
}

void FieldRenderer::drawParticle(int j)
{
    if (!isParticle(j)) return;
    canvas_->setForeColour(infectedColour);
    paintInField(ovalRegion(lab_.particleTable[size_t(j)].bounds));
}

void FieldRenderer::showParticleCount()
{
    const int slot = lab_.store.liveSlot;
    // An out-of-range liveSlot reads as 0 particles instead of indexing past the series.
    const int count = slot >= 0 && slot <= ExperimentStore::kLastSlot ? lab_.store.particles[size_t(slot)] : 0;

    ++countThrottle_;
    // Above 5 particles, calls 1..4 return here and call 5 sets the text and resets the throttle;
    // this early return also skips the gauge, so it moves only when the text is set.
    if (countThrottle_ < 5 && count > 5) return;
    if (texts_) texts_->setParticleCountText(std::to_string(count));
    countThrottle_ = 0;

    // Level 3 with count 5 makes two moves of -1, raising the strip two pixels to level 5.
    while (gaugeLevel_ < count) {
        moveGauge(-1);
        ++gaugeLevel_;
    }
    while (gaugeLevel_ > count) {
        moveGauge(1);
        --gaugeLevel_;
    }
}

// Moves the gauge strip by dv pixels and draws the gauge picture there while
// the strip is still inside the gauge's area.
void FieldRenderer::moveGauge(int dv)
{
    gaugeRect_ = gaugeRect_.offset(0, dv);
    // The rect moves even when nothing is drawn, so position and level stay in step.
    if (gaugeRect_.top > geometry_.gaugeTop && gaugeRect_.top >= 0)
        canvas_->drawPicture(kParticleGaugePicture, gaugeRect_);
}

void FieldRenderer::repaintGauge()
{
    // Replays the moves from level 0 with the same bounds test as moveGauge, drawing at each level
    // up to gaugeLevel_.
    Rect r = geometry_.gaugeRect;
    for (int level = 0; level < gaugeLevel_; ++level) {
        r = r.offset(0, -1);
        if (r.top > geometry_.gaugeTop && r.top >= 0) canvas_->drawPicture(kParticleGaugePicture, r);
    }
}

void FieldRenderer::showDayNumber(int n)
{
    if (texts_) texts_->setDayNumberText(std::to_string(n));
}

void FieldRenderer::repaintField()
{
    canvas_->setForeColour(fieldBackground);
    canvas_->paintRect(geometry_.fieldRect);
    // The count is clamped to capacity; marking each figure makes paintIndividual paint it
    // whatever its band.
    const int count = std::min<int>(lab_.individualCount, Laboratory::kMaxIndividuals);
    for (int i = 1; i <= count; ++i) {
        lab_.individualTable[size_t(i)].needsRepaint = true;
        paintIndividual(i);
    }
}

}  // namespace zym
