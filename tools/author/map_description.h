#pragma once
// A map's compact description (content/maps/NAME.json): its geography, its orders and the shared pieces
// (managers, interface, camera, tutorial) its scene file is assembled from.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/common/pole_kinds.h"

namespace author {

using OrderedJson = nlohmann::ordered_json;

/// A fault in a description or in a map built from one; the message names the file, the object and
/// what is wrong.
class AuthorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The colours of stations and houses are the pole kinds' (game/common/pole_kinds.h).
using Colour = game::PoleType;
/// The kind's name in content: "yellow".
const char* ColourName(Colour c);

struct Station {
  std::string name;
  Colour colour = Colour::Yellow;
  engine::Vec2 at{0.0f};  ///< world X, Z
};

struct House {
  std::string name;
  Colour colour = Colour::Yellow;
  engine::Vec2 at{0.0f};
};

struct Order {
  std::vector<std::string> houses;    ///< house names, powered in any order
  int reward = 0;                     ///< money paid on completion
  std::vector<std::string> stations;  ///< stations hidden until this order begins
  int par = 0;                        ///< the solver's cheapest cost (poles and cuts); 0: not known
};

/// An axis-aligned strip of water: yellow poles cannot stand in it nor reach over a wide one.
struct River {
  std::string name;
  engine::Vec2 at{0.0f};    ///< centre, world X, Z
  engine::Vec2 size{0.0f};  ///< extent along X and Z
};

struct Rock {
  std::string name;
  engine::Vec2 at{0.0f};
};

struct Tree {
  std::string name;
  engine::Vec2 at{0.0f};
};

/// A rectangle filled with trees by Poisson disc sampling: `spacing` is the least distance between two
/// trees, `density` (0..1] the share of sampled spots that get a tree, `seed` the random sequence.
struct Forest {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};
  float spacing = 1.5f;
  float density = 1.0f;
  std::uint64_t seed = 1;
};

/// A strip kept free of forest trees (a path through a wood, a line a lesson draws).
struct Clearing {
  engine::Vec2 from{0.0f};
  engine::Vec2 to{0.0f};
  float width = 2.0f;
};

/// A tutorial made of a shared piece; `vars` fill the piece's "$name" values (lesson targets, way points).
struct Tutorial {
  std::string piece;
  OrderedJson vars = OrderedJson::object();
};

struct MapDescription {
  std::string file;  ///< where it was read from, for messages
  int mapIndex = 0;
  engine::Vec2 ground{40.0f, 40.0f};  ///< ground extent along X and Z, centred on the origin
  float clearance = 1.5f;  ///< forest trees keep this far from the footprints of houses and stations
  std::vector<Station> stations;
  std::vector<House> houses;
  std::vector<Order> orders;
  std::vector<River> rivers;
  std::vector<Rock> rocks;
  std::vector<Tree> trees;  ///< trees placed by hand, before the forests' trees
  std::vector<Forest> forests;
  std::vector<Clearing> clearings;
  std::optional<Tutorial> tutorial;
};

/// Reads a description; throws AuthorError naming `file` and the faulty entry.
MapDescription ParseDescription(const OrderedJson& json, const std::string& file);
/// A JSON file of the content (a description or a piece), read under the game's rules for content
/// files; any fault throws AuthorError with the file's label and the place.
OrderedJson ReadContentJson(const std::filesystem::path& path, const std::string& label);
/// `label` names the file in messages (the path itself when empty). The par kept beside the file
/// (par/ with the same name, see ParPath) is read with it when there is one.
MapDescription ReadDescription(const std::string& path, const std::string& label = "");

/// The par file of a map: the solver's cheapest cost of each order, kept beside the descriptions
/// (content/maps/par/MAP.json, `{"orders": [300, 400, 300]}`), written by `build`.
std::filesystem::path ParPath(const std::filesystem::path& contentDir, const std::string& map);
/// Sets each order's par from the map's par file; a missing file leaves them unknown. Throws
/// AuthorError naming the file when it is there but not a list of one cost per order.
void ReadPar(MapDescription& d, const std::filesystem::path& file, const std::string& label);
/// Writes the orders' par to `file`; false when it cannot.
bool WritePar(const MapDescription& d, const std::filesystem::path& file);

}  // namespace author
