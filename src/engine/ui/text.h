#pragma once
// A line of UI text.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

/// How a text sits across its rectangle.
enum class TextAlignment { kLeft = 0, kCenter = 1, kRight = 2 };

class Text : public Graphic {
 public:
  Text() : Graphic(Vec4(0.0f, 0.0f, 0.0f, 1.0f)) {}
  /// Scene field "text": UTF-8.
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  /// Scene field "fontSize": layout units of its canvas (pixels at the reference resolution).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  /// The font size on the screen, in physical pixels: fontSize x the canvas's scale factor.
  float screenFontSize() const;
  /// Scene field "alignment": 0 left, 1 centre (the default), 2 right; vertically always centred.
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  static void Register(ComponentRegistry& registry);

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAlignment alignment_ = TextAlignment::kCenter;
};

}  // namespace engine
