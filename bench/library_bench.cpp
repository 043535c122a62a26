// A program library of 100,000 entries (17.2 MB) in Lib_PR: loading the file and showing the grid,
// sorting by name, typing a filter letter, finding duplicates. Each step ends with the grid
// repainted. The counter rss_mb is the resident memory the loaded library added to the program
// with its window open, against the file's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "library/librarian.h"
#include "library/qt/librarian_window.h"
#include "library/qt/library_grid_view.h"
#include "library/qt/library_table_model.h"

namespace {

namespace fs = std::filesystem;
// The size of the generated file and the row count the load benchmark checks against.
constexpr std::size_t kEntries = 100000;

// VmRSS in /proc/self/status is given in kB; std::stol skips the leading spaces and stops at the
// unit, and a missing line gives 0.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// 100,000 programs with names drawn from a few words and numbers; one in fifty repeats an earlier
// body under another name.
fs::path LibraryFile() {
  // Built on the first call only, so every benchmark in the process reads the same file.
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "tonebench-bench-100k.3pl";
    // A fixed seed, so every run writes the same contents.
    std::mt19937 random(7);
    const char* words[] = {"Piano", "Strings", "Brass", "Pad", "Bass", "Organ", "Lead", "Bell", "Choir", "Drums"};
    tb::Bytes data;
    data.reserve(kEntries * tb::kProgramRecordSize);
    for (std::size_t i = 0; i < kEntries; ++i) {
      tb::Bytes r(tb::kProgramRecordSize);
      // Entries 49, 99, 149 and so on copy the body of entry i/2 (entry 49 copies entry 24), which
      // is already in data because i/2 < i; that makes 2,000 copies in 100,000.
      if (i % 50 == 49) {
        r.assign(data.begin() + static_cast<std::ptrdiff_t>((i / 2) * tb::kProgramRecordSize),
                 data.begin() + static_cast<std::ptrdiff_t>((i / 2 + 1) * tb::kProgramRecordSize));
      } else {
        for (auto& b : r) b = static_cast<tb::Byte>(random() & 0x7F);
      }
      const std::string name = std::string(words[random() % 10]) + " " + std::to_string(random() % 1000);
      // The name is set after the body is chosen, so a copied body still gets a newly drawn name.
      tb::SetRecordName(r, name);
      data.insert(data.end(), r.begin(), r.end());
    }
    // The file is the records back to back, with nothing between them.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return p;
  }();
  return path;
}

struct Rig {
  // The window takes the librarian, so the member order below (session, librarian, window) is also
  // the order they must be built in.
  Rig() : librarian(session, tb::LibraryKind::Program), window(session, librarian, {}) {
    tb::LibrarianDialogs quiet;
    // Messages the window would tell the user show nothing.
    quiet.tell = [](QWidget*, const QString&) {};
    window.SetDialogs(quiet);
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
  }
  // repaint() paints the grid's viewport at once; the events still pending are then run before the
  // timing goes on.
  void Paint() {
    window.libraryGrid()->viewport()->repaint();
    QApplication::processEvents();
  }
  tb::Session session;
  tb::Librarian librarian;
  tb::LibrarianWindow window;
};

// Every benchmark calls this first: the statics set the heap options and build the one
// QApplication once per process.
QApplication& App() {
  // The heap as the program's start-up sets it: large blocks are mapped and given back when freed.
  static const bool heap = mallopt(M_MMAP_THRESHOLD, 8 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 16 << 20) == 1;
  (void)heap;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "library_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

void BM_LoadAndShowGrid(benchmark::State& state) {
  App();
  const fs::path file = LibraryFile();
  Rig rig;
  // Measured with the window open but before any load, so rss_mb is what the loaded library adds.
  const long before = ResidentKb();
  for (auto _ : state) {
    rig.window.Load_Lib_Files(QString::fromStdString(file.string()));
    rig.Paint();
  }
  // After the last load the model must hold a row for every entry, or the run is reported as
  // failed.
  if (rig.window.libraryModel()->rowCount() != static_cast<int>(kEntries)) state.SkipWithError("not all entries shown");
  state.counters["rss_mb"] = static_cast<double>(ResidentKb() - before) / 1024.0;
  state.counters["file_mb"] = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadAndShowGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortByName(benchmark::State& state) {
  App();
  Rig rig;
  rig.window.Load_Lib_Files(QString::fromStdString(LibraryFile().string()));
  // A copy of the entries in file order, put back before every sort so that each sort starts from
  // the same unsorted order.
  const tb::Bytes unsorted = rig.librarian.Entries().Data();
  for (auto _ : state) {
    state.PauseTiming();
    rig.librarian.Entries().Replace(unsorted);
    rig.window.RefreshGrids();
    state.ResumeTiming();
    rig.window.Sort();
    rig.Paint();
  }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TypeFilterLetter(benchmark::State& state) {
  App();
  Rig rig;
  rig.window.Load_Lib_Files(QString::fromStdString(LibraryFile().string()));
  // Starting from "pian", each timed step adds one letter, and going back to "pian" is left out of
  // the timing.
  rig.window.filterBox()->setText("pian");
  rig.Paint();
  for (auto _ : state) {
    rig.window.filterBox()->setText("piano");  // the fifth letter typed
    rig.Paint();
    state.PauseTiming();
    rig.window.filterBox()->setText("pian");
    rig.Paint();
    state.ResumeTiming();
  }
  // Read after the loop, when the filter has gone back to "pian".
  state.counters["rows"] = rig.window.libraryModel()->rowCount();
}
BENCHMARK(BM_TypeFilterLetter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TypeFirstFilterLetter(benchmark::State& state) {
  App();
  Rig rig;
  rig.window.Load_Lib_Files(QString::fromStdString(LibraryFile().string()));
  for (auto _ : state) {
    // From an empty filter to one letter, the step in which every entry is still tested.
    rig.window.filterBox()->setText("p");
    rig.Paint();
    state.PauseTiming();
    rig.window.filterBox()->clear();
    rig.Paint();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypeFirstFilterLetter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FindDuplicates(benchmark::State& state) {
  App();
  Rig rig;
  rig.window.Load_Lib_Files(QString::fromStdString(LibraryFile().string()));
  for (auto _ : state) {
    rig.window.FindDuplicates();
    rig.Paint();
  }
}
BENCHMARK(BM_FindDuplicates)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
