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

#include "app/sim/run_sim.h"

namespace {

const char* kUsage =
    "usage: wirefield-soak --script FILE --orders N [--baseline K] [--every M] [--content DIR]\n"
    "  --script FILE   the long play to replay\n"
    "  --orders N      the orders it completes (the run fails on any other count)\n"
    "  --baseline K    the order whose resident memory the last is compared with (default 100)\n"
    "  --every M       print the resident memory every M orders (default 100)\n"
    "  --content DIR   content folder (default: the shipped content)\n";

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

bool Count(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end && *end == '\0' && end != text && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, content = WF_DEFAULT_CONTENT_DIR;
  long orders = 0, baseline = 100, every = 100;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (a == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (a == "--orders" && i + 1 < argc && Count(argv[i + 1], orders)) {
      ++i;
    } else if (a == "--baseline" && i + 1 < argc && Count(argv[i + 1], baseline)) {
      ++i;
    } else if (a == "--every" && i + 1 < argc && Count(argv[i + 1], every)) {
      ++i;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (script.empty() || orders == 0 || baseline > orders) {
    std::cerr << kUsage;
    return 2;
  }
  std::string data = (std::filesystem::temp_directory_path() / "wirefield-soak.XXXXXX").string();
  if (!mkdtemp(data.data())) {
    std::cerr << "wirefield-soak: cannot create a temporary data folder\n";
    return 2;
  }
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
