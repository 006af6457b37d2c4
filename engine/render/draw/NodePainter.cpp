/*
 * Turns the content of one node into quads, triangles and text runs for the Painter. Pictures are
 * looked up by name through PictureSource, and a name that is not found draws nothing. Shapes are
 * measured in node space and mapped by toWorld_ just before they are handed over, so sizes and
 * line widths scale and turn with the node. Node space counts y upwards while image pixels count
 * it downwards, which is why rows are laid out from the top edge down.
 */
#include "engine/render/draw/NodePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Utf8.h"
#include "engine/render/draw/PictureSource.h"

namespace engine {

namespace {
// Scales a 0..255 tint by a float colour, channel by channel and cut to whole numbers: 255 times
// 0.5 gives 127. The clamp comes before the cast because converting a float outside the range of
// uint8_t is undefined.
Color4B times(const Color4B& tint, const Color4F& c) {
    auto channel = [](uint8_t t, float v) {
        return static_cast<uint8_t>(std::clamp(t * v, 0.f, 255.f));
    };
    return Color4B(channel(tint.r, c.r), channel(tint.g, c.g), channel(tint.b, c.b), channel(tint.a, c.a));
}

// The part of a source rectangle from fraction u0..u1 across and v0..v1 down its picture, with
// the sheet's quarter turn undone.
Rect subSource(const PictureSource& s, float u0, float u1, float v0, float v1) {
    // The rectangle's origin is a place in the image, but for a turned picture its size is that of
    // the upright picture.
    const Rect& r = s.rect;
    if (!s.rotated) return Rect(r.origin.x + u0 * r.size.width, r.origin.y + v0 * r.size.height,
                                (u1 - u0) * r.size.width, (v1 - v0) * r.size.height);
    // Turned a quarter clockwise: the picture's top lies on the image's right side.
    const float imageW = r.size.height, imageH = r.size.width;
    // Across the picture runs down the image, and down the picture runs from right to left. An
    // upright 40x20 picture fills 20x40 image pixels; its left half (u 0..0.5, v 0..1) is the
    // upper 20x20 of them.
    return Rect(r.origin.x + (1 - v1) * imageW, r.origin.y + u0 * imageH, (v1 - v0) * imageW, (u1 - u0) * imageH);
}
}  // namespace

Quad NodePainter::quadOf(const Rect& box) const {
    // Each corner is mapped by itself, so a turned or skewed node keeps its shape. The order is
    // the one Quad asks for, and the flips in picture depend on it.
    return Quad{{toWorld_.apply(Vec2(box.getMinX(), box.getMinY())), toWorld_.apply(Vec2(box.getMaxX(), box.getMinY())),
                 toWorld_.apply(Vec2(box.getMaxX(), box.getMaxY())), toWorld_.apply(Vec2(box.getMinX(), box.getMaxY()))}};
}

void NodePainter::picture(const std::string& name, bool preferFrame, const Rect& box, bool flipX, bool flipY,
                          const Rect& capInsets) {
    PictureSource source;
    if (!PictureSource::find(name, preferFrame, &source)) return;
    Quad q = quadOf(box);
    // Swapping left and right corners mirrors the picture without moving the area it covers; flipY
    // does the same with bottom and top.
    if (flipX) std::swap(q.corners[0], q.corners[1]), std::swap(q.corners[2], q.corners[3]);
    if (flipY) std::swap(q.corners[0], q.corners[3]), std::swap(q.corners[1], q.corners[2]);
    const float w = source.rotated ? source.rect.size.height : source.rect.size.width;
    const float h = source.rotated ? source.rect.size.width : source.rect.size.height;
    // Without usable insets one stretched quad is enough. The test on w and h also keeps the
    // divisions below from dividing by zero.
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0 || w <= 0 || h <= 0) {
        painter_.drawQuad(source.imagePath, source.rect, source.rotated, q, color_, blend_);
        return;
    }
    // Nine parts: the corners keep their size, the edges stretch one way, the middle both.
    const float us[4] = {0, capInsets.getMinX() / w, capInsets.getMaxX() / w, 1};
    const float vs[4] = {0, capInsets.getMinY() / h, capInsets.getMaxY() / h, 1};
    // Cuts in the box match the cuts in the picture. For an unturned picture 30 wide with insets
    // from 10 to 20 in a box 100 wide, us is 0, 1/3, 2/3, 1 and xs is 0, 10, 90, 100: the outer
    // columns stay 10 wide and the middle grows to 80.
    const float xs[4] = {box.getMinX(), box.getMinX() + capInsets.getMinX(), box.getMaxX() - (w - capInsets.getMaxX()),
                         box.getMaxX()};
    // Runs from the top down to match vs, so ys[row] is the upper edge of a row and ys[row + 1]
    // the lower one.
    const float ys[4] = {box.getMaxY(), box.getMaxY() - capInsets.getMinY(), box.getMinY() + (h - capInsets.getMaxY()),
                         box.getMinY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect part(xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]);
            // A box smaller than its caps turns the middle span negative. With the same insets and
            // a box 15 wide, xs is 0, 10, 5, 15: the middle is left out and the two outer columns
            // overlap.
            if (part.size.width <= 0 || part.size.height <= 0) continue;
            painter_.drawQuad(source.imagePath, subSource(source, us[col], us[col + 1], vs[row], vs[row + 1]),
                              source.rotated, quadOf(part), color_, blend_);
        }
    }
}

void NodePainter::partOfPicture(const std::string& name, bool preferFrame, const Size& size, float fraction,
                                bool fromRight) {
    PictureSource source;
    if (!PictureSource::find(name, preferFrame, &source)) return;
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction <= 0) return;
    // Source and box are cut by the same fractions, so the picture is uncovered rather than
    // squeezed. A quarter from the right of a bar 200 wide gives u 0.75..1 and a box from x 150 to
    // 200.
    const float u0 = fromRight ? 1 - fraction : 0, u1 = fromRight ? 1 : fraction;
    const Rect box(u0 * size.width, 0, (u1 - u0) * size.width, size.height);
    painter_.drawQuad(source.imagePath, subSource(source, u0, u1, 0, 1), source.rotated, quadOf(box), color_, blend_);
}

void NodePainter::solid(const Rect& box) { painter_.drawQuad("", Rect(), false, quadOf(box), color_, blend_); }

// Fans out from the first point, so n points give n - 2 triangles and fewer than three give none.
// A fan matches the outline when the first point sees the whole shape, as in any convex one.
// Testing i + 1 against the size avoids an unsigned wrap on an empty list.
void NodePainter::polygon(const std::vector<Vec2>& points, const Color4B& color) {
    std::vector<Vec2> triangles;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        triangles.push_back(toWorld_.apply(points[0]));
        triangles.push_back(toWorld_.apply(points[i]));
        triangles.push_back(toWorld_.apply(points[i + 1]));
    }
    if (!triangles.empty()) painter_.fillTriangles(triangles, color);
}

void NodePainter::segment(const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    // The normal scaled to the radius, added on one side and taken off on the other, makes a bar
    // twice the radius wide with flat ends. From (0,0) to (10,0) with radius 2 it is (0,2), so the
    // bar covers y -2..2. A zero length has no direction and returned above.
    const float nx = -dy / length * radius, ny = dx / length * radius;
    polygon({Vec2(from.x + nx, from.y + ny), Vec2(to.x + nx, to.y + ny), Vec2(to.x - nx, to.y - ny),
             Vec2(from.x - nx, from.y - ny)},
            color);
}

void NodePainter::shapes(const DrawNode& node) {
    using Shape = DrawNode::Shape;
    for (const DrawNode::Command& c : node.getCommands()) {
        // The node's colour and opacity tint the command's own colour.
        const Color4B color = times(color_, c.color);
        const std::vector<Vec2>& p = c.points;
        switch (c.shape) {
        case Shape::DOT:
        case Shape::CIRCLE: {
            if (p.empty()) break;
            // At least 12 corners, so a small or zero segment count still looks round.
            const unsigned segments = std::max(12u, c.segments);
            std::vector<Vec2> ring;
            for (unsigned i = 0; i < segments; ++i) {
                const float a = 6.2831853f * i / segments;
                ring.emplace_back(p[0].x + c.radius * std::cos(a), p[0].y + c.radius * std::sin(a));
            }
            if (c.shape == Shape::DOT) {
                polygon(ring, color);
            } else {
                // The modulo joins the last point back to the first and closes the ring.
                for (unsigned i = 0; i < segments; ++i) segment(ring[i], ring[(i + 1) % segments], 1.f, color);
            }
            break;
        }
        case Shape::SEGMENT:
            if (p.size() == 2) segment(p[0], p[1], c.radius, color);
            break;
        case Shape::LINE:
            if (p.size() == 2) segment(p[0], p[1], 0.5f, color);
            break;
        case Shape::RECT:
            if (p.size() == 2) {
                // The two points are opposite corners; the other two mix their coordinates, in
                // order around the rectangle so that the sides do not cross.
                const Vec2 corners[4] = {p[0], Vec2(p[1].x, p[0].y), p[1], Vec2(p[0].x, p[1].y)};
                for (int i = 0; i < 4; ++i) segment(corners[i], corners[(i + 1) % 4], 0.5f, color);
            }
            break;
        case Shape::SOLID_RECT:
            if (p.size() == 2) polygon({p[0], Vec2(p[1].x, p[0].y), p[1], Vec2(p[0].x, p[1].y)}, color);
            break;
        case Shape::POLYGON:
            polygon(p, color);
            // Drawn after the fill so that it lies on top, centred on the outline and reaching
            // borderWidth to either side.
            if (c.borderWidth > 0)
                for (std::size_t i = 0; i < p.size(); ++i)
                    segment(p[i], p[(i + 1) % p.size()], c.borderWidth, times(color_, c.borderColor));
            break;
        }
    }
}

void NodePainter::label(const Label& label) {
    if (label.getString().empty()) return;
    if (label.isBitmapFont()) return bitmapFontText(label);
    if (label.isCharMap()) return charMapText(label);
    const Color4B text = label.getTextColor();
    TextRun run;
    run.utf8 = label.getString();
    // A label without a system font size takes the height of its box instead.
    run.fontSize = label.getSystemFontSize() > 0 ? label.getSystemFontSize() : label.getContentSize().height;
    // The label's text colour is tinted by the node's: 200 under 128 gives 200 * 128 / 255 = 100.
    run.color = Color4B(static_cast<uint8_t>(text.r * color_.r / 255), static_cast<uint8_t>(text.g * color_.g / 255),
                        static_cast<uint8_t>(text.b * color_.b / 255), static_cast<uint8_t>(text.a * color_.a / 255));
    // The transform is passed on whole, since the painter has to lay the text out in the label's
    // own space first.
    run.toWorld = toWorld_;
    run.box = label.getContentSize();
    run.hAlign = label.getHorizontalAlignment();
    run.vAlign = label.getVerticalAlignment();
    painter_.drawText(run);
}

// Glyph by glyph from the font's page, each line placed by the label's alignment in its box; the
// node's colour tints the glyphs. A code point without a glyph only moves the pen.
void NodePainter::bitmapFontText(const Label& label) {
    const BMFontConfiguration& font = label.getBMFontConfiguration();
    PictureSource page;
    if (!PictureSource::find(font.getPagePath(), false, &page)) return;
    std::u32string codePoints;
    // The lines hold index ranges into codePoints, so both have to come from this same call.
    const std::vector<TextLine> lines = label.layoutLines(&codePoints);
    const Size box = label.getContentSize();
    const float lineHeight = label.getLineHeight();
    const float total = lineHeight * lines.size();
    // top is the upper edge of the current line and moves down by lineHeight. For two lines of 20
    // in a box 100 high it starts at 100 for top, (100 + 40) / 2 = 70 for centre and 40 for
    // bottom, where the last line ends at 0.
    float top = box.height;
    if (label.getVerticalAlignment() == Label::TextVAlignment::CENTER) top = (box.height + total) / 2;
    if (label.getVerticalAlignment() == Label::TextVAlignment::BOTTOM) top = total;
    for (const TextLine& line : lines) {
        float pen = 0.f;
        if (label.getHorizontalAlignment() == Label::TextHAlignment::CENTER) pen = (box.width - line.width) / 2;
        if (label.getHorizontalAlignment() == Label::TextHAlignment::RIGHT) pen = box.width - line.width;
        for (std::size_t i = line.from; i < line.to; ++i) {
            const BMFontGlyph* glyph = font.glyphOf(codePoints[i]);
            if (!glyph) continue;
            // A glyph of zero size, as a space may have, is not drawn but still advances the pen.
            // A code point with no glyph was passed over above, with the pen left where it was.
            if (glyph->width > 0 && glyph->height > 0) {
                // yoffset counts down from the top of the line, while a Rect starts at its bottom:
                // top 70, yoffset 3 and height 12 give y 55.
                const Rect where(pen + glyph->xoffset, top - glyph->yoffset - glyph->height, glyph->width, glyph->height);
                const Rect source(page.rect.origin.x + glyph->x, page.rect.origin.y + glyph->y, glyph->width, glyph->height);
                painter_.drawQuad(page.imagePath, source, false, quadOf(where), color_, blend_);
            }
            pen += glyph->xadvance;
        }
        top -= lineHeight;
    }
}

// Cells of itemWidth x itemHeight read left to right, top to bottom from the start character on;
// a character before the start or past the image's last cell draws nothing.
void NodePainter::charMapText(const Label& label) {
    PictureSource image;
    const int cellW = label.getItemWidth(), cellH = label.getItemHeight();
    if (cellW <= 0 || cellH <= 0 || !PictureSource::find(label.getCharMapFile(), false, &image)) return;
    // At least one column, so an image narrower than a cell cannot cause a division by zero below.
    // An image lower than a cell has no rows, and every character is skipped.
    const int columns = std::max(1, static_cast<int>(image.rect.size.width) / cellW);
    const int rows = static_cast<int>(image.rect.size.height) / cellH;
    const std::u32string codePoints = decodeUtf8(label.getString());
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        // Signed, so that a character before the start goes negative. With a start of 48 and 5
        // columns, the digit 7 (code 55) has index 7: column 2, row 1.
        const long index = static_cast<long>(codePoints[i]) - label.getStartCharMap();
        if (index < 0 || index >= static_cast<long>(columns) * rows) continue;
        const Rect source(image.rect.origin.x + (index % columns) * cellW, image.rect.origin.y + (index / columns) * cellH,
                          cellW, cellH);
        // Placed by its position in the string, so a skipped character leaves an empty cell.
        painter_.drawQuad(image.imagePath, source, false, quadOf(Rect(i * cellW, 0, cellW, cellH)), color_, blend_);
    }
}

}  // namespace engine
