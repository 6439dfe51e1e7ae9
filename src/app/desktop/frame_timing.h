#pragma once
// Times of the parts of a displayed frame, collected over many frames, summed up as medians and shares.
#include <array>
#include <ostream>
#include <vector>

namespace desktop {

class FrameTiming {
 public:
  enum Part { kStep, kDrawList, kSubmit, kFinish, kPartCount };

  /// One frame's parts, in seconds.
  void Add(const std::array<double, kPartCount>& seconds);
  /// Median of each part and of the whole frame in milliseconds, and each part's share of the total
  /// time, as a Markdown table.
  void Report(std::ostream& out, int pixelWidth, int pixelHeight) const;

 private:
  std::vector<std::array<double, kPartCount>> frames_;
};

}  // namespace desktop
