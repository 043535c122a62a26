// Loads the system's font configuration on a worker thread. Fontconfig reads and parses every file
// of its configuration on first use (several milliseconds); the first text the program measures
// would wait for that. Started before the application object, it overlaps the platform's set-up.
#pragma once

#include <thread>

namespace tb {

class FontConfigWarmup {
 public:
  FontConfigWarmup();
  // Waits for the worker.
  ~FontConfigWarmup();
  FontConfigWarmup(const FontConfigWarmup&) = delete;
  FontConfigWarmup& operator=(const FontConfigWarmup&) = delete;

  // Waits until the configuration is loaded; call before the first text is measured (a second
  // loader on the main thread would do the work again).
  void Wait();

 private:
  std::thread m_worker;
};

}  // namespace tb
