/*
 * Stores the raw part times of each frame and works out the figures only when the report is
 * written. Medians come from sorted copies, shares from summed times. Each median is taken on its
 * own, so the parts' medians need not add up to the whole frame's.
 */
#include "app/desktop/frame_timing.h"

#include <algorithm>
#include <cstdio>

namespace desktop {
namespace {

// Takes a copy because it sorts. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

void FrameTiming::Add(const std::array<double, kPartCount>& seconds) { frames_.push_back(seconds); }

void FrameTiming::Report(std::ostream& out, int pixelWidth, int pixelHeight) const {
  // Indexed by Part, so the order must follow the enum.
  static const char* const kNames[kPartCount] = {"game step", "draw list", "GL submission",
                                                 "GL drawing (finish)"};
  std::vector<double> whole;
  std::array<double, kPartCount> totals{};
  double total = 0.0;
  for (const auto& f : frames_) {
    double sum = 0.0;
    for (int p = 0; p < kPartCount; ++p) {
      totals[p] += f[p];
      sum += f[p];
    }
    whole.push_back(sum);
    total += sum;
  }
  char line[160];
  std::snprintf(line, sizeof line,
                "%zu frames at %dx%d\n\n| part | median | share of the time |\n|---|---|---|\n",
                frames_.size(), pixelWidth, pixelHeight);
  out << line;
  for (int p = 0; p < kPartCount; ++p) {
    std::vector<double> v;
    for (const auto& f : frames_) v.push_back(f[p]);
    // With no frames the total is 0, and the shares print as 0% instead of dividing by it.
    std::snprintf(line, sizeof line, "| %s | %.3f ms | %.0f%% |\n", kNames[p], Median(v) * 1000.0,
                  total > 0 ? 100.0 * totals[p] / total : 0.0);
    out << line;
  }
  std::snprintf(line, sizeof line, "| whole frame | %.3f ms | 100%% |\n", Median(whole) * 1000.0);
  out << line;
}

}  // namespace desktop
