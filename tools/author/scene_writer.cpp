/*
 * Turns a map description into the JSON of a scene. BuildScene makes the orders and objects,
 * stores them as variables in an Assembler, and has it expand the map_frame piece, where "$name"
 * stands for a variable and "$piece:name" for another piece. The tutorial is expanded before the
 * frame, because its objects and save handlers are themselves variables for the frame. Problems
 * the Assembler detects are thrown as AuthorError, starting with the description's file.
 */
#include "scene_writer.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "map_layout.h"

namespace author {
namespace {

// Two decimals, written without float noise (4.2, not 4.199999809).
double Coord(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
// The ground's second coordinate goes into the third slot, world Z; the middle slot is the height.
OrderedJson At(engine::Vec2 p, double y = 0.0) { return OrderedJson::array({Coord(p.x), y, Coord(p.y)}); }

OrderedJson BandColour(Colour c) {
  const game::PoleKind* kind = game::FindPoleKind(c);
  const std::array<double, 3>& rgb = (kind ? *kind : game::kPoleKinds.front()).colour;
  return {rgb[0], rgb[1], rgb[2]};
}

OrderedJson HouseObject(const House& h) {
  // Components name their parts by full path from the root, so the house has to end up under
  // "Buildings" with this same name. The orders refer to it by the same path.
  const std::string path = "Buildings/" + h.name;
  OrderedJson o;
  o["template"] = std::string("house_") + ColourName(h.colour);
  o["name"] = h.name;
  o["position"] = At(h.at);
  o["components"] =
      OrderedJson::array({{{"type", "Building"},
                           {"_poleType", static_cast<int>(h.colour)},
                           {"_boltSign", path + "/BoltSign"},
                           {"_homeLight", path + "/HomeLight"}},
                          {{"type", "BoxCollider"}, {"center", {0, 0.75, 0}}, {"size", {1.5, 1.5, 1.5}}},
                          {{"type", "ScaleBlob"}, {"_transformToBlob", path}}});
  return o;
}

OrderedJson StationObject(const Station& s) {
  const std::string path = "Stations/" + s.name;
  OrderedJson o;
  o["template"] = "electric_station";
  o["name"] = s.name;
  o["position"] = At(s.at);
  // In these brace lists, a list made only of pairs that begin with a string becomes an object,
  // and other lists become arrays. The explicit array call keeps the outer list an array whatever
  // it holds.
  o["components"] = OrderedJson::array({{{"type", "ElectricStation"},
                                         {"_poleType", static_cast<int>(s.colour)},
                                         {"_obstacleMask", {"Obstacle"}},
                                         {"_targets", {path + "/Targets/Left", path + "/Targets/Right"}}}});
  o["children"] = OrderedJson::array(
      {{{"name", "Band"},
        {"position", {0, 1.2, 0}},
        {"scale", {1.65, 0.2, 1.65}},
        {"components",
         OrderedJson::array(
             {{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"color", BandColour(s.colour)}}})}}});
  return o;
}

// The object's scale carries the size, so that unit "ground" and "water" meshes cover the collider.
OrderedJson GroundObject(engine::Vec2 size) {
  OrderedJson o;
  o["name"] = "Ground";
  o["layer"] = "Ground";
  // The height scale stays 1, so the collider's vertical numbers are world units: centred at -0.5
  // and 1 high, its top lies at y 0.
  o["scale"] = {Coord(size.x), 1, Coord(size.y)};
  o["components"] =
      OrderedJson::array({{{"type", "BoxCollider"}, {"center", {0.0, -0.5, 0.0}}, {"size", {1, 1, 1}}},
                          {{"type", "MeshRenderer"}, {"mesh", "ground"}, {"color", {0.42, 0.68, 0.35}}}});
  return o;
}

OrderedJson RiverObject(const River& r) {
  OrderedJson o;
  o["name"] = r.name;
  // The layer is the one named in the stations' _obstacleMask. The collider spans y -0.05 to 0.15,
  // so it rises a little above the ground's top at 0.
  o["layer"] = "Obstacle";
  o["position"] = At(r.at);
  o["scale"] = {Coord(r.size.x), 1, Coord(r.size.y)};
  o["components"] =
      OrderedJson::array({{{"type", "BoxCollider"}, {"center", {0.0, 0.05, 0.0}}, {"size", {1, 0.2, 1}}},
                          {{"type", "MeshRenderer"}, {"mesh", "water"}, {"color", {0.25, 0.55, 0.9}}}});
  return o;
}

OrderedJson TemplateCopy(const char* tmpl, const std::string& name, engine::Vec2 at) {
  OrderedJson o;
  o["template"] = tmpl;
  o["name"] = name;
  o["position"] = At(at);
  return o;
}

// Expands pieces by recursion: Piece reads a file and passes its objects to Fill, Fill hands each
// variable to Value, and Value returns a stored value or calls Piece again. Stored values go in as
// they are and are not filled a second time.
class Assembler {
 public:
  Assembler(std::filesystem::path dir, std::string file) : dir_(std::move(dir)), file_(std::move(file)) {}

  // Keys are written without the leading "$".
  std::map<std::string, OrderedJson> vars;
  // Names that were looked up and found; BuildScene uses it to catch tutorial variables that
  // nothing reads.
  std::set<std::string> used;

  /// The objects of a piece with every "$name" filled.
  OrderedJson Piece(const std::string& name) {
    // open_ holds the pieces being expanded at this moment, so a piece that includes itself,
    // directly or through another, fails instead of recursing forever. The name is erased at the
    // end, which lets one piece be used several times side by side.
    if (!open_.insert(name).second) Fail("piece '" + name + "' includes itself");
    const std::filesystem::path path = dir_ / (name + ".json");
    std::error_code ec;
    // With an error_code, a path that cannot be examined gives false instead of an exception and
    // gets the same message.
    if (!std::filesystem::is_regular_file(path, ec)) Fail("piece '" + name + "' is missing (" + path.string() + ")");
    OrderedJson piece;
    try {
      piece = ReadContentJson(path, path.string());
    } catch (const AuthorError& e) {
      Fail("piece '" + name + "' is not JSON: " + e.what());
    }
    if (!piece.is_object() || !piece.contains("objects") || !piece["objects"].is_array())
      Fail("piece '" + name + "' must be {\"objects\": [...]}");
    OrderedJson out = Fill(piece["objects"], name);
    open_.erase(name);
    return out;
  }

  [[noreturn]] void Fail(const std::string& what) const { throw AuthorError(file_ + ": " + what); }

 private:
  static bool IsVar(const OrderedJson& v) {
    // A lone "$" is too short to be a variable and stays plain text.
    return v.is_string() && v.get<std::string>().size() > 1 && v.get<std::string>()[0] == '$';
  }
  OrderedJson Value(const std::string& var, const std::string& piece) {
    if (var.rfind("piece:", 0) == 0) return Piece(var.substr(6));
    auto it = vars.find(var);
    if (it == vars.end()) Fail("piece '" + piece + "': no value for '$" + var + "'");
    used.insert(var);
    return it->second;
  }
  OrderedJson Fill(const OrderedJson& v, const std::string& piece) {
    // Only a whole string can be a variable: "a$b" is left alone, and so are the keys of objects.
    if (IsVar(v)) return Value(v.get<std::string>().substr(1), piece);
    if (v.is_array()) {
      // Two rivers behind "$rivers" add two entries and an empty list adds none, while an array
      // written out in the piece stays nested.
      OrderedJson out = OrderedJson::array();
      for (const auto& e : v) {
        OrderedJson filled = Fill(e, piece);
        // A list in a list is spliced in: "$rivers" among the roots adds each river as a root.
        if (IsVar(e) && filled.is_array())
          for (auto& x : filled) out.push_back(std::move(x));
        else
          out.push_back(std::move(filled));
      }
      return out;
    }
    if (v.is_object()) {
      OrderedJson out = OrderedJson::object();
      for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Fill(it.value(), piece);
      return out;
    }
    return v;
  }

  std::filesystem::path dir_;
  std::string file_;
  std::set<std::string> open_;
};

}  // namespace

OrderedJson BuildScene(const MapDescription& d, const std::filesystem::path& piecesDir) {
  Assembler a(piecesDir, d.file);
  const std::vector<Tree> trees = GrowTrees(d);

  OrderedJson orders = OrderedJson::array();
  for (const Order& o : d.orders) {
    OrderedJson entry;
    OrderedJson houses = OrderedJson::array();
    for (const std::string& h : o.houses) houses.push_back("Buildings/" + h);
    entry["_buildingsToPower"] = houses;
    entry["_winMoney"] = o.reward;
    // Par and stations are written only when the description gives them; otherwise the key is
    // absent, not zero or empty.
    if (o.par > 0) entry["_par"] = o.par;
    if (!o.stations.empty()) {
      OrderedJson stations = OrderedJson::array();
      for (const std::string& s : o.stations) stations.push_back("Stations/" + s);
      entry["_associatedStations"] = stations;
    }
    orders.push_back(entry);
  }
  OrderedJson stationPaths = OrderedJson::array(), stations = OrderedJson::array();
  for (const Station& s : d.stations) {
    stationPaths.push_back("Stations/" + s.name);
    stations.push_back(StationObject(s));
  }
  OrderedJson houses = OrderedJson::array(), rocks = OrderedJson::array(), rivers = OrderedJson::array(),
              treeObjects = OrderedJson::array();
  for (const House& h : d.houses) houses.push_back(HouseObject(h));
  for (const Rock& r : d.rocks) rocks.push_back(TemplateCopy("rock", r.name, r.at));
  for (const River& r : d.rivers) rivers.push_back(RiverObject(r));
  for (const Tree& t : trees) treeObjects.push_back(TemplateCopy("tree", t.name, t.at));

  // The map's own values are set before the tutorial is expanded, so its piece can use them and
  // the clash check below can see them.
  a.vars["mapIndex"] = d.mapIndex;
  a.vars["orders"] = orders;
  a.vars["stationPaths"] = stationPaths;
  a.vars["stations"] = stations;
  a.vars["houses"] = houses;
  a.vars["rocks"] = rocks;
  a.vars["rivers"] = rivers;
  a.vars["trees"] = treeObjects;
  a.vars["ground"] = GroundObject(d.ground);

  OrderedJson tutorial = OrderedJson::array(), tutorialHandlers = OrderedJson::array();
  if (d.tutorial) {
    for (auto it = d.tutorial->vars.begin(); it != d.tutorial->vars.end(); ++it) {
      if (a.vars.count(it.key())) a.Fail("tutorial: '" + it.key() + "' is the map's own value");
      a.vars[it.key()] = it.value();
    }
    tutorial = a.Piece(d.tutorial->piece);
    // Roots of the tutorial that save something join the save manager's handlers.
    for (const auto& root : tutorial)
      for (const auto& c : root.value("components", OrderedJson::array())) {
        const std::string type = c.value("type", "");
        // The suffix is 15 characters long, and the size test asks for something in front of it.
        // The break adds a root once even when several of its components match.
        if (type.size() > 15 && type.compare(type.size() - 15, 15, "SaveDataHandler") == 0 &&
            root.contains("name")) {
          tutorialHandlers.push_back(root["name"]);
          break;
        }
      }
    // This has to run before map_frame is expanded, or a use in the frame would count as one in
    // the tutorial.
    for (auto it = d.tutorial->vars.begin(); it != d.tutorial->vars.end(); ++it)
      if (!a.used.count(it.key()))
        a.Fail("tutorial: '" + it.key() + "' is used by no part of piece '" + d.tutorial->piece + "'");
  }
  // Set even without a tutorial, as empty lists, so a frame that names them still finds a value.
  a.vars["tutorial"] = tutorial;
  a.vars["tutorialSaveHandlers"] = tutorialHandlers;

  OrderedJson scene;
  scene["objects"] = a.Piece("map_frame");
  return scene;
}

std::string SceneText(const OrderedJson& scene) { return scene.dump(2) + "\n"; }

}  // namespace author
