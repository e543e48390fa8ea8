#pragma once

#include <string>

#include "Engine/UI/ScreenGraphic.h"

namespace Engine {

// Where a text sits inside its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    MiddleLeft,
    Middle,
    MiddleRight,
    BottomLeft,
    Bottom,
    BottomRight,
};

// A line or a paragraph of text on screen: the string (UTF-8), size, colour, alignment and wrapping. Tests read
// what a label says from Text().
class ScreenText : public ScreenGraphic {
public:
    ScreenText() { SetColor(Color::Black()); }
    std::string_view TypeName() const override { return "Engine.ScreenText"; }
    void VisitFields(FieldVisitor& visitor) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Pixels per em in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    // Breaks lines to fit the rectangle's width; off, each hard line stays one line.
    bool Wraps() const { return _bWrap; }
    void SetWrap(bool wrap) { _bWrap = wrap; }
    // Above 0: the size may shrink down to this to make the text fit.
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size) { _minFontSize = size; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

private:
    std::string _text;
    float _fontSize = 32;
    TextAlignment _alignment = TextAlignment::TopLeft;
    bool _bWrap = true;
    float _minFontSize = 0;
    float _lineSpacing = 1;
};

}  // namespace Engine
