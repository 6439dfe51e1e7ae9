#pragma once
// A top-down picture of a described map: ground, water, rocks, trees, stations and houses in their
// colours, each house marked with the number of its order.
#include <string>
#include <vector>

#include "map_description.h"

namespace author {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  ///< top row first; north (+Z) is up, east (+X) to the right
};

/// Draws the map at `pixelsPerUnit` pixels per world unit.
Picture PlotMap(const MapDescription& d, int pixelsPerUnit = 16);
/// Writes the picture as a PNG; false when the file cannot be written.
bool WritePng(const Picture& p, const std::string& path);

}  // namespace author
