// The 5 x 7 glyph table and its stroke rendering.
#include "BitmapFont.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace cdgen {

namespace {

struct Glyph {
    char code;
    std::array<std::uint8_t, 7> rows; // bit 4 is the leftmost cell
};

// Rows written in binary so the letter shapes can be read off the table.
constexpr Glyph kGlyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'-', {0b00000, 0b00000, 0b00000, 0b01110, 0b00000, 0b00000, 0b00000}},
    {'+', {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00100}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00100, 0b01000}},
    {':', {0b00000, 0b00100, 0b00000, 0b00000, 0b00000, 0b00100, 0b00000}},
    {'\'', {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
    {'/', {0b00001, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b10000}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
    {'&', {0b01100, 0b10010, 0b10100, 0b01000, 0b10101, 0b10010, 0b01101}},
    {'(', {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}},
    {')', {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}},
};

constexpr int kColumns = 5;
constexpr int kRows = 7;

const Glyph* findGlyph(char c) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.code == upper)
            return &g;
    return nullptr; // drawn as a space
}

bool lit(const Glyph& g, int col, int row) {
    if (col < 0 || row < 0 || col >= kColumns || row >= kRows)
        return false;
    return (g.rows[row] >> (kColumns - 1 - col)) & 1;
}

// Orthogonal neighbours are always joined; a diagonal neighbour only where no orthogonal path joins the two
// cells, so that corners come out rounded instead of filled.
void addGlyphStrokes(const Glyph& g, float x, float y, const TextStyle& style, Shape& shape, bool& empty) {
    float radius = style.cell * style.weight;
    auto centre = [&](int col, int row) {
        return Point{x + (col + 0.5f) * style.cell, y + (row + 0.5f) * style.cell};
    };
    auto add = [&](Shape s) {
        shape = empty ? std::move(s) : unite(std::move(shape), std::move(s));
        empty = false;
    };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (!lit(g, col, row))
                continue;
            Point a = centre(col, row);
            bool joined = false;
            auto join = [&](int c2, int r2) {
                Point b = centre(c2, r2);
                add(capsule(a.x, a.y, b.x, b.y, radius));
                joined = true;
            };
            if (lit(g, col + 1, row))
                join(col + 1, row);
            if (lit(g, col, row + 1))
                join(col, row + 1);
            if (lit(g, col + 1, row + 1) && !lit(g, col + 1, row) && !lit(g, col, row + 1))
                join(col + 1, row + 1);
            if (lit(g, col - 1, row + 1) && !lit(g, col - 1, row) && !lit(g, col, row + 1))
                join(col - 1, row + 1);
            bool hasNeighbour = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && lit(g, col + dc, row + dr))
                        hasNeighbour = true;
            if (!joined && !hasNeighbour)
                add(circle(a.x, a.y, radius));
        }
    }
}

} // namespace

float textWidth(std::string_view text, const TextStyle& style) {
    if (text.empty())
        return 0;
    return text.size() * (kColumns + style.tracking) * style.cell - style.tracking * style.cell;
}

Shape textShape(std::string_view text, float x, float y, const TextStyle& style) {
    Shape shape = polygon({});
    bool empty = true;
    float advance = (kColumns + style.tracking) * style.cell;
    for (size_t i = 0; i < text.size(); ++i)
        if (const Glyph* g = findGlyph(text[i]))
            addGlyphStrokes(*g, x + i * advance, y, style, shape, empty);
    return shape;
}

void drawText(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style) {
    // Glyph by glyph keeps each distance function small.
    float advance = (kColumns + style.tracking) * style.cell;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = findGlyph(text[i]);
        if (!g)
            continue;
        Shape shape = polygon({});
        bool empty = true;
        addGlyphStrokes(*g, x + i * advance, y, style, shape, empty);
        if (!empty)
            fill(canvas, shape, style.paint);
    }
}

} // namespace cdgen
