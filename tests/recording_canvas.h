#pragma once
// A Canvas that records what is drawn, with the colour, text size and style in
// force at the time, and moves its pen as the contract says. Text widths are
// a fixed number of pixels per byte unless a test sets a width for a text.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/canvas.h"

namespace zym::testing {

struct CanvasOp {
    enum Kind { Line, PaintRect, FrameRect, PaintRegion, Picture, Text, TextOutline };
    Kind kind = Line;
    RgbColour colour;
    Point from{};      // Line: the pen before; Text: where the text starts
    Point to{};        // Line: the end point; Text: the pen after
    Rect rect{};       // PaintRect, FrameRect, Picture
    Region region{};   // PaintRegion
    int picture = 0;   // Picture
    std::string text;  // Text, TextOutline
    int textSize = 0;  // Text, TextOutline
    bool bold = false; // Text, TextOutline
};

class RecordingCanvas : public Canvas {
public:
    std::vector<CanvasOp> ops;
    RgbColour colour{};
    Point pen{};
    int textSize = 12;
    bool bold = false;
    int charWidth = 7;      // plain width of one byte
    int boldCharWidth = 8;  // bold width of one byte
    std::map<std::string, int, std::less<>> widths;  // plain widths of chosen texts

    void setForeColour(RgbColour c) override { colour = c; }
    void moveTo(int h, int v) override { pen = {h, v}; }
    void lineTo(int h, int v) override
    {
        add(CanvasOp::Line).to = {h, v};
        pen = {h, v};
    }
    void paintRect(const Rect& r) override { add(CanvasOp::PaintRect).rect = r; }
    void frameRect(const Rect& r) override { add(CanvasOp::FrameRect).rect = r; }
    void paintRegion(const Region& r) override { add(CanvasOp::PaintRegion).region = r; }
    void drawPicture(int number, const Rect& r) override
    {
        CanvasOp& op = add(CanvasOp::Picture);
        op.picture = number;
        op.rect = r;
    }
    void setTextSize(int points) override { textSize = points; }
    void setTextBold(bool b) override { bold = b; }
    void drawString(std::string_view s) override
    {
        CanvasOp& op = add(CanvasOp::Text);
        op.text = std::string(s);
        op.textSize = textSize;
        op.bold = bold;
        pen.h += textWidth(s);
        op.to = pen;
    }
    void drawStringOutline(std::string_view s) override
    {
        CanvasOp& op = add(CanvasOp::TextOutline);
        op.text = std::string(s);
        op.textSize = textSize;
        op.bold = bold;
        op.to = pen;
    }
    int textWidth(std::string_view s) const override
    {
        if (auto it = widths.find(s); it != widths.end() && !bold) return it->second;
        return int(s.size()) * (bold ? boldCharWidth : charWidth);
    }

    std::vector<CanvasOp> opsOf(CanvasOp::Kind kind) const
    {
        std::vector<CanvasOp> out;
        for (const CanvasOp& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // The lines drawn at column h, in order.
    std::vector<CanvasOp> linesAt(int h) const
    {
        std::vector<CanvasOp> out;
        for (const CanvasOp& op : ops)
            if (op.kind == CanvasOp::Line && op.to.h == h) out.push_back(op);
        return out;
    }

    // Final colour of each pixel of column h painted by vertical lines.
    std::map<int, RgbColour> columnPixels(int h) const
    {
        std::map<int, RgbColour> out;
        for (const CanvasOp& op : ops) {
            if (op.kind != CanvasOp::Line || op.from.h != h || op.to.h != h) continue;
            for (int v = std::min(op.from.v, op.to.v); v <= std::max(op.from.v, op.to.v); ++v) out[v] = op.colour;
        }
        return out;
    }

private:
    CanvasOp& add(CanvasOp::Kind kind)
    {
        CanvasOp op;
        op.kind = kind;
        op.colour = colour;
        op.from = pen;
        ops.push_back(std::move(op));
        return ops.back();
    }
};

}  // namespace zym::testing
