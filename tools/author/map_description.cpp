/*
 * Turns a map's JSON description into a MapDescription, and reads and writes the par file kept
 * beside it. ReadDescription has the text checked by the game's own parser, parses it again in key
 * order, and hands it to ParseDescription, which wraps each entry in a Reader that checks types
 * and throws AuthorError at the first fault. The pars are read last, because they are matched to
 * the orders by position. Names are checked for form only: whether an order's houses and stations
 * exist is not tested here.
 */
#include "map_description.h"

#include <fstream>

#include "engine/data/data_value.h"
#include "engine/data/json_file.h"
#include <initializer_list>
#include <set>

namespace author {

// A colour that is absent from the table gets the first kind's name instead of a null dereference.
// The pointer refers to a literal, so the caller must not free it.
const char* ColourName(Colour c) {
  // The table's names are literals: their views end in a NUL.
  const game::PoleKind* kind = game::FindPoleKind(c);
  return (kind ? *kind : game::kPoleKinds.front()).contentName.data();
}

namespace {

// Reads one entry of the description, naming its place ("houses[2] 'House3'") in every fault.
class Reader {
 public:
  Reader(const OrderedJson& v, std::string file, std::string place)
      : v_(v), file_(std::move(file)), place_(std::move(place)) {}

  // The place is left out for the top-level reader, whose messages then read "FILE: what".
  [[noreturn]] void Fail(const std::string& what) const {
    throw AuthorError(file_ + ": " + (place_.empty() ? "" : place_ + ": ") + what);
  }
  // Call this before the getters: it is what turns a non-object entry into a clear message.
  // Refusing unknown keys matters most for optional ones, since a misspelt "clearance" would
  // otherwise silently leave the default of 1.5.
  void Only(std::initializer_list<const char*> keys) const {
    if (!v_.is_object()) Fail("must be an object");
    std::set<std::string> known(keys.begin(), keys.end());
    for (auto it = v_.begin(); it != v_.end(); ++it)
      if (!known.count(it.key())) Fail("unknown key '" + it.key() + "'");
  }
  bool Has(const char* key) const { return v_.contains(key); }
  const OrderedJson& Get(const char* key) const {
    if (!v_.contains(key)) Fail("'" + std::string(key) + "' is missing");
    return v_.at(key);
  }
  float Number(const char* key) const {
    const OrderedJson& n = Get(key);
    if (!n.is_number()) Fail("'" + std::string(key) + "' must be a number");
    return n.get<float>();
  }
  // The fallback stands in for an absent key only; a key that is present with null or text still
  // fails.
  float Number(const char* key, float fallback) const { return Has(key) ? Number(key) : fallback; }
  int Integer(const char* key) const {
    const OrderedJson& n = Get(key);
    // A number written with a fraction part, such as 3.0, is stored as floating point and refused.
    if (!n.is_number_integer()) Fail("'" + std::string(key) + "' must be an integer");
    return n.get<int>();
  }
  std::string Name(const char* key = "name") const {
    const OrderedJson& n = Get(key);
    if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>().find('/') != std::string::npos)
      Fail("'" + std::string(key) + "' must be a non-empty name without '/'");
    return n.get<std::string>();
  }
  // The second number, world Z, ends up in the Vec2's y, so later tests of `.y` on positions and
  // sizes concern Z.
  engine::Vec2 Pair(const char* key) const {
    const OrderedJson& p = Get(key);
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      Fail("'" + std::string(key) + "' must be [x, z]");
    return {p[0].get<float>(), p[1].get<float>()};
  }
  Colour ColourOf() const {
    const OrderedJson& c = Get("colour");
    const std::string s = c.is_string() ? c.get<std::string>() : "";
    std::string names;
    // The list of names grows while the search runs, so it is complete if nothing matches; three
    // kinds read "a, b or c". Iterating by reference is essential, as the last kind is recognised
    // by its address.
    for (const game::PoleKind& kind : game::kPoleKinds) {
      if (s == kind.contentName) return kind.type;
      names += (names.empty() ? "" : &kind == &game::kPoleKinds.back() ? " or " : ", ") + std::string(kind.contentName);
    }
    Fail("'colour' must be " + names);
  }
  std::vector<std::string> Names(const char* key) const {
    std::vector<std::string> out;
    // An absent key means an empty list, not a fault; a caller that needs at least one name must
    // test for it, as the orders do with their houses.
    if (!Has(key)) return out;
    const OrderedJson& a = v_.at(key);
    if (!a.is_array()) Fail("'" + std::string(key) + "' must be an array of names");
    for (const auto& n : a) {
      if (!n.is_string()) Fail("'" + std::string(key) + "' must be an array of names");
      out.push_back(n.get<std::string>());
    }
    return out;
  }
  const OrderedJson& value() const { return v_; }

 private:
  // Held by reference, so the JSON must outlive the Reader; the file and place are the reader's
  // own copies.
  const OrderedJson& v_;
  std::string file_;
  std::string place_;
};

// Calls `each` with a reader for every element of the array `key` (absent: none).
template <class F>
void ForEach(const Reader& top, const std::string& file, const char* key, F each) {
  if (!top.Has(key)) return;
  const OrderedJson& a = top.value().at(key);
  if (!a.is_array()) top.Fail("'" + std::string(key) + "' must be an array");
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::string place = std::string(key) + "[" + std::to_string(i) + "]";
    // The name is added only if it is a string, and before the entry is validated, so an entry
    // with a missing or faulty name is still located by its index.
    if (a[i].is_object() && a[i].contains("name") && a[i]["name"].is_string())
      place += " '" + a[i]["name"].get<std::string>() + "'";
    each(Reader(a[i], file, place));
  }
}

}  // namespace

MapDescription ParseDescription(const OrderedJson& json, const std::string& file) {
  MapDescription d;
  d.file = file;
  Reader top(json, file, "");
  top.Only({"mapIndex", "ground", "clearance", "stations", "houses", "orders", "rivers", "rocks", "trees",
            "forests", "clearings", "tutorial"});
  d.mapIndex = top.Integer("mapIndex");
  if (d.mapIndex < 1) top.Fail("'mapIndex' must be 1 or more");
  d.ground = top.Pair("ground");
  if (d.ground.x <= 0 || d.ground.y <= 0) top.Fail("'ground' must be a positive size");
  // The member's initial value serves as the fallback, which keeps the default in one place, the
  // struct.
  d.clearance = top.Number("clearance", d.clearance);
  if (d.clearance < 0) top.Fail("'clearance' must not be negative");

  ForEach(top, file, "stations", [&](const Reader& r) {
    r.Only({"name", "colour", "at"});
    d.stations.push_back({r.Name(), r.ColourOf(), r.Pair("at")});
  });
  ForEach(top, file, "houses", [&](const Reader& r) {
    r.Only({"name", "colour", "at"});
    d.houses.push_back({r.Name(), r.ColourOf(), r.Pair("at")});
  });
  ForEach(top, file, "orders", [&](const Reader& r) {
    r.Only({"houses", "reward", "stations"});
    Order o{r.Names("houses"), r.Integer("reward"), r.Names("stations")};
    if (o.houses.empty()) r.Fail("an order needs at least one house");
    if (o.reward <= 0) r.Fail("'reward' must be positive");
    d.orders.push_back(std::move(o));
  });
  ForEach(top, file, "rivers", [&](const Reader& r) {
    r.Only({"name", "at", "size"});
    River river{r.Name(), r.Pair("at"), r.Pair("size")};
    if (river.size.x <= 0 || river.size.y <= 0) r.Fail("'size' must be positive");
    d.rivers.push_back(river);
  });
  ForEach(top, file, "rocks", [&](const Reader& r) {
    r.Only({"name", "at"});
    d.rocks.push_back({r.Name(), r.Pair("at")});
  });
  ForEach(top, file, "trees", [&](const Reader& r) {
    r.Only({"name", "at"});
    d.trees.push_back({r.Name(), r.Pair("at")});
  });
  ForEach(top, file, "forests", [&](const Reader& r) {
    r.Only({"min", "max", "spacing", "density", "seed"});
    Forest f;
    f.min = r.Pair("min");
    f.max = r.Pair("max");
    if (f.max.x <= f.min.x || f.max.y <= f.min.y) r.Fail("'max' must lie beyond 'min' on both axes");
    f.spacing = r.Number("spacing");
    // The literal has to be a float: 0.9 in the file is read as 0.9f, which is slightly below the
    // double 0.9 and would be refused if compared with that.
    if (f.spacing < 0.9f) r.Fail("'spacing' must be at least 0.9, a tree's width");
    f.density = r.Number("density", 1.0f);
    if (f.density <= 0 || f.density > 1) r.Fail("'density' must lie in (0, 1]");
    const int seed = r.Integer("seed");
    // Tested before the cast, which would turn -1 into 18446744073709551615.
    if (seed < 0) r.Fail("'seed' must not be negative");
    f.seed = static_cast<std::uint64_t>(seed);
    d.forests.push_back(f);
  });
  ForEach(top, file, "clearings", [&](const Reader& r) {
    r.Only({"from", "to", "width"});
    Clearing c{r.Pair("from"), r.Pair("to"), r.Number("width")};
    if (c.width <= 0) r.Fail("'width' must be positive");
    d.clearings.push_back(c);
  });
  if (top.Has("tutorial")) {
    // The tutorial is a single object rather than an array, so its reader is made here instead of
    // by ForEach. Without "vars", the struct's empty object stays.
    Reader r(json.at("tutorial"), file, "tutorial");
    r.Only({"piece", "vars"});
    Tutorial t;
    t.piece = r.Name("piece");
    if (r.Has("vars")) {
      if (!r.Get("vars").is_object()) r.Fail("'vars' must be an object");
      t.vars = r.Get("vars");
    }
    d.tutorial = std::move(t);
  }
  return d;
}

OrderedJson ReadContentJson(const std::filesystem::path& path, const std::string& label) {
  try {
    // Read as the game reads content first (size, nesting and value limits, no key twice), so that no
    // step after it meets a value nested deeper than the game's limit; then kept in its own key order.
    const std::string text = engine::ReadDataText(path, label);
    (void)engine::ParseDataDocument(text, label);
    return OrderedJson::parse(text);
  } catch (const engine::SceneDataError& e) {
    // Rethrown with the same text, so callers handle a malformed file and a faulty entry as one
    // exception type.
    throw AuthorError(e.what());
  }
}

MapDescription ReadDescription(const std::string& path, const std::string& label) {
  const std::string file = label.empty() ? path : label;
  MapDescription d = ParseDescription(ReadContentJson(path, file), file);
  // The par is kept beside the description, under par/ with the same name.
  const std::filesystem::path desc(path);
  // For example, maps/lake.json leads to maps/par/lake.json; the label is rebuilt in the same way,
  // so messages name the par file and not the description.
  const std::filesystem::path par = desc.parent_path() / "par" / desc.filename();
  const std::string parLabel =
      label.empty() ? par.string()
                    : (std::filesystem::path(label).parent_path() / "par" / desc.filename()).generic_string();
  // Must follow ParseDescription, since ReadPar compares its list with the number of orders
  // already in `d`.
  ReadPar(d, par, parLabel);
  return d;
}

// Must agree with the path ReadDescription derives from the description's own location, or a par
// written here would not be found when the map is read.
std::filesystem::path ParPath(const std::filesystem::path& contentDir, const std::string& map) {
  return contentDir / "maps" / "par" / (map + ".json");
}

void ReadPar(MapDescription& d, const std::filesystem::path& path, const std::string& label) {
  std::error_code ec;
  // With an error code, a failed lookup also counts as no file, and each par keeps its value, 0
  // after parsing.
  if (!std::filesystem::exists(path, ec)) return;
  // Read under the game's rules for content files, as the descriptions are.
  const OrderedJson json = ReadContentJson(path, label);
  // Null stands for both a document that is not an object and a missing "orders" key, so the one
  // test below covers them along with a wrong type or length.
  const OrderedJson* orders = json.is_object() && json.contains("orders") ? &json["orders"] : nullptr;
  if (!orders || !orders->is_array() || orders->size() != d.orders.size())
    throw AuthorError(label + ": \"orders\" must list one cost per order of the map (" +
                      std::to_string(d.orders.size()) + "): run wirefield-author build");
  for (std::size_t i = 0; i < d.orders.size(); ++i) {
    const OrderedJson& cost = (*orders)[i];
    // The bounds are tested before the conversion to int, so that cannot overflow: 1000000 passes,
    // 1000001 is refused. A throw here leaves the pars of the earlier orders already stored in
    // `d`.
    if (!cost.is_number_integer() || cost.get<long>() <= 0 || cost.get<long>() > 1000000)
      throw AuthorError(label + ": order " + std::to_string(i + 1) + ": the par must be a positive whole number");
    d.orders[i].par = cost.get<int>();
  }
}

// Costs are written in the order of d.orders, the only link between a cost and its order. Each par
// should be known beforehand: a 0 would be written as it is, and ReadPar refuses it.
bool WritePar(const MapDescription& d, const std::filesystem::path& path) {
  nlohmann::json orders = nlohmann::json::array();
  for (const Order& o : d.orders) orders.push_back(o.par);
  std::error_code ec;
  // The error code is not examined, because a folder that could not be made shows up as a stream
  // that fails to open.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << nlohmann::json{{"orders", orders}}.dump() << "\n";
  // Flushed before the state is tested, so that a write error still waiting in the buffer makes
  // the result false. The old contents are gone by then, as the file was truncated on opening.
  return static_cast<bool>(out.flush());
}

}  // namespace author
