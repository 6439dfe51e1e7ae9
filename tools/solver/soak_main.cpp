// wirefield-soak: replays a long play (a script from `wirefield-solve --chain`) through the runner in
// this process and watches the resident memory as the orders are completed: the figure at each
// hundredth order (or as often as asked), and whether the last stays within 10 % of the one at the baseline
// order. Built with the sanitizers, the same run checks every step for memory faults and, at exit, for leaks.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/host/data_folder.h"
#include "app/sim/run_sim.h"
#include "tools/solver/soak_options.h"

namespace {

// Resident memory of this process in kilobytes, from /proc; 0 where there is none.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The runner's trace, read as it is written: each completed order is noted with the memory at that
// moment. Nothing else of the trace is kept.
class OrderWatch : public std::streambuf {
 public:
  std::vector<long> residentAtOrder;  ///< entry i: after order i + 1

 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) Take(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) Take(s[i]);
    return n;
  }

 private:
  void Take(char c) {
    if (c != '\n') {
      line_ += c;
      return;
    }
    if (line_.find("\"kind\":\"event\",\"name\":\"OrderController.OrderCompleted\"") != std::string::npos)
      residentAtOrder.push_back(ResidentKb());
    line_.clear();
  }
  std::string line_;
};

}  // namespace

int main(int argc, char** argv) {
  solver::ParsedSoakOptions parsed = solver::ParseSoakOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const solver::SoakOptions& o = *parsed.options;
  const std::string script = o.script.string(), content = o.contentDir.string();
  const long orders = o.orders, baseline = o.baseline, every = o.every;
  auto fresh = host::MakeFreshDataDir("wirefield-soak");
  if (!fresh) {
    std::cerr << "wirefield-soak: cannot create a temporary data folder\n";
    return 2;
  }
  const std::string data = fresh->string();
  OrderWatch watch;
  std::ostream trace(&watch);
  const char* simArgs[] = {"wirefield-sim", "--content", content.c_str(), "--data-dir",
                           data.c_str(),    "--script",  script.c_str()};
  const int code = sim::RunSim(static_cast<int>(std::size(simArgs)), simArgs, trace, std::cerr);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);

  const std::vector<long>& rss = watch.residentAtOrder;
  for (std::size_t i = 0; i < rss.size(); ++i)
    if ((i + 1) % every == 0 || static_cast<long>(i + 1) == baseline || i + 1 == rss.size())
      std::cout << "order " << i + 1 << ": resident " << rss[i] << " kB\n";
  if (code != 0) {
    std::cerr << "wirefield-soak: the runner stopped with exit code " << code << " after " << rss.size()
              << " orders\n";
    return 1;
  }
  if (static_cast<long>(rss.size()) != orders) {
    std::cerr << "wirefield-soak: " << rss.size() << " orders were completed, not " << orders << "\n";
    return 1;
  }
  const long first = rss[static_cast<std::size_t>(baseline - 1)], last = rss.back();
  const double ratio = first > 0 ? static_cast<double>(last) / static_cast<double>(first) : 0.0;
  std::cout << "resident at order " << baseline << ": " << first << " kB; at order " << orders << ": " << last
            << " kB; ratio " << ratio << "\n";
  if (ratio > 1.10) {
    std::cerr << "wirefield-soak: the resident memory grew by more than 10 %\n";
    return 1;
  }
  return 0;
}
