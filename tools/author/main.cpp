// wirefield-author: builds the map scene files from their descriptions under content/maps, checks the
// shipped maps (every order solved by the solver), and plots them from above.
//
//   wirefield-author build [--content DIR] [--no-solve] [--jobs N] [MAP...]
//                                                                write content/scenes/MAP.json and, solved,
//                                                                each order's par (content/maps/par/MAP.json)
//   wirefield-author check [--content DIR] [--no-solve] [--jobs N] [MAP...]
//                                                                validate the maps; exit 1 on any fault
//   wirefield-author plot  [--content DIR] [--out DIR] [MAP...]   write MAP.png top-down pictures
//   wirefield-author generate [--seed N] [--seeds COUNT] ...      generated maps (generate_command.h)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "author_options.h"
#include "generate_command.h"
#include "map_check.h"
#include "map_plot.h"
#include "map_solvable.h"
#include "scene_writer.h"

namespace {

struct Settings {
  std::string command;
  author::ContentPaths paths;
  std::filesystem::path outDir;
  bool solve = true;
};

// One map's command; what it reports goes to `out` (progress) and `err` (one line per fault). The
// number of faults.
int RunMap(const Settings& s, const std::string& name, std::ostream& out, std::ostream& err) {
  const std::filesystem::path descPath = s.paths.contentDir / "maps" / (name + ".json");
  int faults = 0;
  try {
    author::MapDescription d = author::ReadDescription(descPath.string(), s.paths.Label(descPath));
    const std::filesystem::path parPath = author::ParPath(s.paths.contentDir, name);
    if (s.command == "build") {
      const std::filesystem::path file = s.paths.ScenePath(d);
      std::ofstream scene(file, std::ios::binary | std::ios::trunc);
      scene << author::SceneText(author::BuildScene(d, s.paths.PiecesDir()));
      if (!scene.flush()) throw author::AuthorError(file.string() + ": cannot be written");
      out << "wrote " << s.paths.Label(file) << "\n";
    } else if (s.command == "par") {
      // The par is what the solver pays on the scene files as they stand; only the par file is written,
      // so maps solved side by side never read a scene file half written.
      std::vector<int> costs;
      std::vector<std::string> unsolved = author::CheckSolvable(d, s.paths, &costs);
      for (const std::string& f : unsolved) err << f << "\n";
      faults += static_cast<int>(unsolved.size());
      if (unsolved.empty() && costs.size() == d.orders.size()) {
        for (std::size_t i = 0; i < costs.size(); ++i) d.orders[i].par = costs[i];
        if (!author::WritePar(d, parPath)) throw author::AuthorError(parPath.string() + ": cannot be written");
        out << "wrote " << s.paths.Label(parPath) << "\n";
      }
    } else if (s.command == "check") {
      std::vector<std::string> found = author::CheckMap(d, s.paths);
      // A scene file that is not what the description gives is not the map to prove (build it first),
      // and one that does not load cannot be played.
      const bool unplayable = std::any_of(found.begin(), found.end(), [](const std::string& f) {
        return f.find("run wirefield-author build") != std::string::npos ||
               f.find(": does not load: ") != std::string::npos;
      });
      if (s.solve && !unplayable) {
        std::vector<int> costs;
        std::vector<std::string> unsolved = author::CheckSolvable(d, s.paths, &costs);
        found.insert(found.end(), unsolved.begin(), unsolved.end());
        // The par kept with the map is what the solver pays on it now.
        for (std::size_t i = 0; unsolved.empty() && i < d.orders.size(); ++i)
          if (i >= costs.size() || d.orders[i].par != costs[i])
            found.push_back(s.paths.Label(parPath) + ": order " + std::to_string(i + 1) + ": par " +
                            std::to_string(d.orders[i].par) + ", the solver pays " +
                            (i < costs.size() ? std::to_string(costs[i]) : std::string("nothing")) +
                            ": run wirefield-author build");
      }
      for (const std::string& f : found) err << f << "\n";
      faults += static_cast<int>(found.size());
      if (found.empty()) out << name << ": ok" << (s.solve ? ", every order solved" : "") << "\n";
    } else {
      std::filesystem::create_directories(s.outDir);
      const std::string file = (s.outDir / (name + ".png")).string();
      if (!author::WritePng(author::PlotMap(d), file))
        throw author::AuthorError(file + ": cannot be written");
      out << "wrote " << file << "\n";
    }
  } catch (const author::AuthorError& e) {
    err << e.what() << "\n";
    ++faults;
  }
  return faults;
}

// Lines of a child's report: 'o' for standard output, 'e' for a fault.
void Frame(std::ostream& to, char stream, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) to << stream << line << "\n";
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

struct Child {
  std::string name;
  pid_t pid = -1;
  int fd = -1;
};

// Checks the maps in child processes, `jobs` at a time (the game keeps state per process, so maps are
// solved side by side in processes, not threads), and prints their reports in the maps' order.
int CheckInProcesses(const Settings& s, const std::vector<std::string>& maps, int jobs) {
  std::vector<Child> running;
  int faults = 0;
  std::size_t next = 0;
  auto start = [&](const std::string& name) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    if (pid == 0) {
      close(fds[0]);
      std::ostringstream out, err, framed;
      RunMap(s, name, out, err);
      Frame(framed, 'o', out.str());
      Frame(framed, 'e', err.str());
      _exit(WriteAll(fds[1], framed.str()) ? 0 : 3);
    }
    close(fds[1]);
    running.push_back({name, pid, fds[0]});
    return true;
  };
  auto finish = [&](const Child& c) {
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      report.append(buf, static_cast<std::size_t>(n));
    }
    close(c.fd);
    int status = 0;
    while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      if (line[0] == 'e') ++faults;
      (line[0] == 'e' ? std::cerr : std::cout) << line.substr(1) << "\n";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cerr << c.name << ": the check stopped before its end ("
                << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "exit " + std::to_string(WEXITSTATUS(status)))
                << ")\n";
      ++faults;
    }
  };
  while (next < maps.size() || !running.empty()) {
    while (next < maps.size() && static_cast<int>(running.size()) < jobs) {
      if (!start(maps[next])) {
        std::cerr << maps[next] << ": no process to check it in\n";
        ++faults;
      }
      ++next;
    }
    if (running.empty()) continue;
    // Reports come out in the maps' order: wait for the oldest.
    finish(running.front());
    running.erase(running.begin());
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  // Generated maps take a command line of their own.
  if (argc >= 2 && std::string(argv[1]) == "generate")
    return author::RunGenerate(argc - 2, argv + 2, WF_DEFAULT_CONTENT_DIR);
  author::ParsedAuthorCommand parsed = author::ParseAuthorCommand(argc, argv, std::cout, std::cerr);
  if (!parsed.command) return parsed.exitCode;
  Settings s;
  s.command = parsed.command->command;
  s.paths.contentDir = parsed.command->contentDir;
  s.outDir = parsed.command->outDir;
  s.solve = parsed.command->solve;
  int jobs = parsed.command->jobs;
  std::vector<std::string> maps = parsed.command->maps;
  if (maps.empty()) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(s.paths.contentDir / "maps", ec))
      if (e.is_regular_file() && e.path().extension() == ".json") maps.push_back(e.path().stem().string());
    std::sort(maps.begin(), maps.end());
    if (maps.empty()) {
      std::cerr << (s.paths.contentDir / "maps").string() << ": no map descriptions\n";
      return 1;
    }
  }
  if (jobs == 0) jobs = static_cast<int>(maps.size());

  int faults = 0;
  auto runAll = [&](const Settings& run) {
    if (run.command != "build" && run.solve && jobs > 1 && maps.size() > 1) return CheckInProcesses(run, maps, jobs);
    int n = 0;
    for (const std::string& name : maps) n += RunMap(run, name, std::cout, std::cerr);
    return n;
  };
  if (s.command == "build" && s.solve) {
    // Scenes first, then every map solved on them for its par, then the scenes again with the par.
    faults = runAll(s);
    Settings par = s;
    par.command = "par";
    if (faults == 0) faults += runAll(par);
    if (faults == 0) faults += runAll(s);
  } else {
    faults = runAll(s);
  }
  return faults == 0 ? 0 : 1;
}
