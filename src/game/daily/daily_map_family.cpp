#include "game/daily/daily_map_family.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game {
namespace {

// Lengths are whole tenths of a world unit from here on.
constexpr int kHalf = kDailyGroundSize * 10 / 2;
constexpr int kEdge = kHalf - 20;  // houses, stations and rocks keep two units from the edge
constexpr int kRiverWidth = 40;    // wider than a yellow pole reaches (3): yellow crosses at the ford
constexpr int kLakeWidth = 70;     // wider than a blue pole reaches (6)

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// A random source of our own, not the engine's, so that the family never changes when the engine's
// source or its float ranges change.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() { return Mix(state_++ * 0x2545f4914f6cdd1dull); }
  /// An integer in [lo, hi], both ends included.
  int In(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
  }

 private:
  std::uint64_t state_;
};

struct Point {
  int x = 0, z = 0;
};

long Squared(Point a, Point b) {
  const long dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

int IntSqrt(long v) {
  long r = 0;
  while ((r + 1) * (r + 1) <= v) ++r;
  return static_cast<int>(r);
}

struct Box {
  Point min, max;
};

struct Site {
  const char* name;
  const char* colour;
  Point at;
};

struct Water {
  const char* name;
  Box box;
};

struct Wood {
  Box box;
  int spacing;  // tenths
  int density;  // hundredths
  int seed;
};

// One of the eight turns and mirrors of the square ground, applied to whole tenths: exact.
struct Symmetry {
  int bits = 0;
  Point Apply(Point p) const {
    if (bits & 4) std::swap(p.x, p.z);
    if (bits & 1) p.x = -p.x;
    if (bits & 2) p.z = -p.z;
    return p;
  }
  Box Apply(Box b) const {
    Point a = Apply(b.min), c = Apply(b.max);
    return {{std::min(a.x, c.x), std::min(a.z, c.z)}, {std::max(a.x, c.x), std::max(a.z, c.z)}};
  }
};

// "12", "-3.5", "0.4": tenths as a decimal.
std::string Number(int tenths) {
  std::string out = tenths < 0 ? "-" : "";
  const int v = tenths < 0 ? -tenths : tenths;
  out += std::to_string(v / 10);
  if (v % 10) out += "." + std::to_string(v % 10);
  return out;
}

std::string Pair(Point p) { return "[" + Number(p.x) + ", " + Number(p.z) + "]"; }

class Layout {
 public:
  explicit Layout(std::uint64_t seed) : draw_(seed) {}

  std::string Describe() {
    const Symmetry turn{draw_.In(0, 7)};
    // The river runs west to east; the ford lies between its western reach and the lake.
    // Even tenths, so that the middle of every stretch of water is a whole tenth too.
    const int river = draw_.In(-20, 20) * 2;
    const int fordFrom = draw_.In(-40, 20) * 2;
    const int fordTo = fordFrom + draw_.In(15, 20) * 2;
    waters_.push_back({"River", {{-kHalf, river - kRiverWidth / 2}, {fordFrom, river + kRiverWidth / 2}}});
    waters_.push_back({"Lake", {{fordTo, river - kLakeWidth / 2}, {kHalf, river + kLakeWidth / 2}}});

    // The stations south of the water; the houses mostly north of it.
    const Point yellow = Pick({-160, std::max(-kEdge, river - 150)}, {160, river - 60}, 0);
    sites_.push_back({"YellowStation", "yellow", yellow});
    const Point blue = Pick({-170, std::max(-kEdge, river - 170)}, {170, river - 50}, 60);
    sites_.push_back({"BlueStation", "blue", blue});
    houses_ = sites_.size();
    sites_.push_back({"House1", "yellow", Pick({-170, river + 50}, {fordFrom + 10, river + 120}, 60, yellow, 100)});
    sites_.push_back({"House2", "blue", Pick({fordTo + 20, river + 70}, {180, kEdge - 10}, 60)});
    sites_.push_back({"House3", "yellow", Pick({-180, river + 60}, {180, kEdge - 10}, 60)});
    const Point house4 = Pick({-180, -kEdge + 10}, {180, river - 50}, 60, yellow, 120);
    sites_.push_back({"House4", "yellow", house4});

    // Woods: one across the way from the yellow station to the southern house, one between the blue
    // station and the water, and a few anywhere.
    AddWood(Mid(yellow, house4));
    AddWood(Mid(blue, {blue.x, river}));
    for (int i = draw_.In(4, 6); i > 0; --i) AddWood({draw_.In(-kEdge, kEdge), draw_.In(-kEdge, kEdge)});
    for (int i = 0, n = draw_.In(2, 4); i < n; ++i) rocks_.push_back(Pick({-kEdge, -kEdge}, {kEdge, kEdge}, 30));

    return Text(turn);
  }

 private:
  static Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.z + b.z) / 2}; }

  bool Wet(Point p, int margin) const {
    for (const Water& w : waters_)
      if (p.x > w.box.min.x - margin && p.x < w.box.max.x + margin && p.z > w.box.min.z - margin &&
          p.z < w.box.max.z + margin)
        return true;
    return false;
  }

  // A point in the box (clamped to the ground) at least `apart` from every site and rock so far, out of
  // the water, and at least `far` from `from`; the last draw when none is found (the map's checks then
  // refuse it).
  Point Pick(Point lo, Point hi, int apart, Point from = {}, int far = 0) {
    lo = {std::clamp(lo.x, -kEdge, kEdge), std::clamp(lo.z, -kEdge, kEdge)};
    hi = {std::clamp(hi.x, lo.x, kEdge), std::clamp(hi.z, lo.z, kEdge)};
    Point p;
    for (int tries = 0; tries < 64; ++tries) {
      p = {draw_.In(lo.x, hi.x) / 5 * 5, draw_.In(lo.z, hi.z) / 5 * 5};
      bool ok = !Wet(p, 15) && Squared(p, from) >= static_cast<long>(far) * far;
      for (const Site& s : sites_) ok = ok && Squared(p, s.at) >= static_cast<long>(apart) * apart;
      for (const Point& r : rocks_) ok = ok && Squared(p, r) >= 30L * 30;
      if (ok) break;
    }
    return p;
  }

  void AddWood(Point centre) {
    const int w = draw_.In(40, 110), h = draw_.In(30, 90);
    Box b{{centre.x - w / 2, centre.z - h / 2}, {centre.x + w / 2, centre.z + h / 2}};
    const int lim = kHalf - 10;
    b.min = {std::clamp(b.min.x, -lim, lim - 20), std::clamp(b.min.z, -lim, lim - 20)};
    b.max = {std::clamp(b.max.x, b.min.x + 20, lim), std::clamp(b.max.z, b.min.z + 20, lim)};
    woods_.push_back({b, draw_.In(12, 14), draw_.In(85, 100), draw_.In(1, 999999)});
  }

  // Rewards pay for the straight distance from the nearest station that can feed the house, about
  // what a line costs per unit, with a little over: the solver's figures, not the reward, rate the map.
  int Reward(std::initializer_list<std::size_t> houses) const {
    int units = 0;
    for (std::size_t h : houses) {
      const Site& house = sites_[h];
      long best = -1;
      for (std::size_t s = 0; s < houses_; ++s) {
        const bool feeds = std::string(house.colour) == "yellow" || std::string(sites_[s].colour) != "yellow";
        const long d = Squared(house.at, sites_[s].at);
        if (feeds && (best < 0 || d < best)) best = d;
      }
      units += IntSqrt(best) / 10;
    }
    const int raw = units * 60 + 300;
    return std::max(500, (raw + 49) / 50 * 50);
  }

  std::string Text(const Symmetry& turn) const {
    std::string t = "{\n  \"mapIndex\": " + std::to_string(kDailyMapIndex) + ",\n  \"ground\": [" +
                    std::to_string(kDailyGroundSize) + ", " + std::to_string(kDailyGroundSize) + "],\n";
    auto list = [&](const char* key, std::size_t from, std::size_t to) {
      t += std::string("  \"") + key + "\": [\n";
      for (std::size_t i = from; i < to; ++i)
        t += std::string("    {\"name\": \"") + sites_[i].name + "\", \"colour\": \"" + sites_[i].colour +
             "\", \"at\": " + Pair(turn.Apply(sites_[i].at)) + "}" + (i + 1 < to ? ",\n" : "\n");
      t += "  ],\n";
    };
    list("stations", 0, houses_);
    list("houses", houses_, sites_.size());
    const std::size_t h = houses_;
    t += "  \"orders\": [\n";
    t += "    {\"houses\": [\"House1\"], \"reward\": " + std::to_string(Reward({h})) + "},\n";
    t += "    {\"houses\": [\"House2\"], \"reward\": " + std::to_string(Reward({h + 1})) + "},\n";
    t += "    {\"houses\": [\"House3\", \"House4\"], \"reward\": " + std::to_string(Reward({h + 2, h + 3})) +
         "}\n  ],\n";
    t += "  \"rivers\": [\n";
    for (std::size_t i = 0; i < waters_.size(); ++i) {
      const Box b = turn.Apply(waters_[i].box);
      t += std::string("    {\"name\": \"") + waters_[i].name + "\", \"at\": " + Pair(Mid(b.min, b.max)) +
           ", \"size\": " + Pair({b.max.x - b.min.x, b.max.z - b.min.z}) + "}" +
           (i + 1 < waters_.size() ? ",\n" : "\n");
    }
    t += "  ],\n  \"rocks\": [\n";
    for (std::size_t i = 0; i < rocks_.size(); ++i)
      t += "    {\"name\": \"Rock" + std::to_string(i + 1) + "\", \"at\": " + Pair(turn.Apply(rocks_[i])) + "}" +
           (i + 1 < rocks_.size() ? ",\n" : "\n");
    t += "  ],\n  \"forests\": [\n";
    for (std::size_t i = 0; i < woods_.size(); ++i) {
      const Wood& w = woods_[i];
      const Box b = turn.Apply(w.box);
      t += "    {\"min\": " + Pair(b.min) + ", \"max\": " + Pair(b.max) + ", \"spacing\": " + Number(w.spacing) +
           ", \"density\": " + (w.density == 100 ? std::string("1") : "0." + std::to_string(w.density)) +
           ", \"seed\": " + std::to_string(w.seed) + "}" + (i + 1 < woods_.size() ? ",\n" : "\n");
    }
    t += "  ]\n}\n";
    return t;
  }

  Draw draw_;
  std::vector<Site> sites_;
  std::size_t houses_ = 0;  // sites_ before this index are stations
  std::vector<Water> waters_;
  std::vector<Point> rocks_;
  std::vector<Wood> woods_;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::string DailyMapDescription(std::uint64_t seed, int attempt) {
  Layout layout(Mix(seed) ^ Mix(0x6461696c79ull + static_cast<std::uint64_t>(attempt)));
  return layout.Describe();
}

std::uint64_t DailySeed(int year, int month, int day) {
  return Mix(static_cast<std::uint64_t>(DaysFromCivil(year, month, day)) ^ 0x5769726566696c64ull);
}

}  // namespace game
