#pragma once
// Whether every order of a map can be completed: the solver plays a new game started on the map, by
// the game's own rules, until its last order is done.
#include <string>
#include <vector>

#include "map_check.h"
#include "map_description.h"

namespace author {

/// The fault of a map whose orders the solver cannot all complete, one line naming the file, the
/// building and the order; empty when every order was completed. Reads the map's scene file as it
/// stands under `paths` (CheckMap says when it is not what the description gives).
/// `costs`, when given, receives the cost of each order as the solver played it (its par).
std::vector<std::string> CheckSolvable(const MapDescription& d, const ContentPaths& paths,
                                       std::vector<int>* costs = nullptr);

}  // namespace author
