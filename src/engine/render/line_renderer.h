#pragma once
// A line through a list of points, drawn with a width that runs from its start to its end.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  /// Two points at the origin until told otherwise.
  LineRenderer() : positions_(2, Vec3(0.0f)) {}

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Keeps the first `count` points and adds new ones at the origin; a negative count reads as 0.
  void SetPositionCount(int count);
  /// A point in world units (or in this object's local space without world space); an index outside
  /// the list changes nothing.
  void SetPosition(int index, Vec3 position);
  /// The point as stored; the origin for an index outside the list.
  Vec3 GetPosition(int index) const;
  const std::vector<Vec3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  /// A point in world space, whichever space the points are kept in.
  Vec3 WorldPosition(int index) const;

  /// Widths in world units at the first and the last point.
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  void SetEndWidth(float width) { endWidth_ = width; }
  /// The points are world positions; otherwise they move with this object's transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }

  static void Register(ComponentRegistry& registry);

 private:
  std::vector<Vec3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  bool useWorldSpace_ = true;
};

}  // namespace engine
