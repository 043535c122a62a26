// Runs the disk search on a worker thread. The window takes what was found so far with Take()
// (on a timer), so the user interface stays free however large the tree; Cancel ends the walk at
// the next folder or file and keeps what was found.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>
#include <QThread>

#include "files/file_search.h"

namespace tb {

class SearchRunner : public QObject {
  Q_OBJECT
 public:
  explicit SearchRunner(QObject* parent = nullptr);
  ~SearchRunner() override;  // cancels a running walk and waits for it

  // The reader is used on the worker thread (null: the disk). Not owned.
  void SetReader(const DirectoryReader* reader) { m_reader = reader; }
  bool Start(const std::string& folder, const std::string& pattern);
  void Cancel() { m_cancel = true; }
  bool Running() const;
  // Waits until the walk has ended (tests, closing).
  void Wait();

  struct Batch {
    std::vector<std::string> found;  // new since the last Take
    SearchProgress progress;
  };
  Batch Take();
  // The outcome of the last walk (valid after finished).
  const SearchResult& Result() const { return m_result; }

 signals:
  void finished();

 private:
  const DirectoryReader* m_reader = nullptr;
  QThread* m_thread = nullptr;
  unsigned m_walk = 0;  // counts the walks started
  std::atomic<bool> m_cancel{false};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_pending;
  SearchProgress m_progress;
  SearchResult m_result;
};

}  // namespace tb
