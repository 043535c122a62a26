#include "files/qt/search_runner.h"

namespace tb {

SearchRunner::SearchRunner(QObject* parent) : QObject(parent) {}

SearchRunner::~SearchRunner() {
  Cancel();
  Wait();
}

bool SearchRunner::Running() const { return m_thread && m_thread->isRunning(); }

void SearchRunner::Wait() {
  if (m_thread) m_thread->wait();
}

bool SearchRunner::Start(const std::string& folder, const std::string& pattern) {
  if (Running()) return false;
  if (m_thread) {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
  }
  m_cancel = false;
  {
    std::lock_guard lock(m_mutex);
    m_pending.clear();
    m_progress = {};
  }
  m_result = {};
  m_thread = QThread::create([this, folder, pattern] {
    SearchCallbacks callbacks;
    callbacks.cancelled = [this] { return m_cancel.load(); };
    callbacks.found = [this](const std::string& path) {
      std::lock_guard lock(m_mutex);
      m_pending.push_back(path);
    };
    callbacks.progress = [this](const SearchProgress& p) {
      std::lock_guard lock(m_mutex);
      m_progress = p;
    };
    SearchResult result = SearchFiles(folder, pattern, callbacks, m_reader);
    result.found.clear();  // handed over one by one already
    std::lock_guard lock(m_mutex);
    m_result = std::move(result);
  });
  // QThread::finished comes from the worker; the queued connection brings it to this object's
  // thread. A walk that was waited for and replaced by a new one no longer reports.
  const unsigned walk = ++m_walk;
  connect(
      m_thread, &QThread::finished, this,
      [this, walk] {
        if (walk == m_walk) emit finished();
      },
      Qt::QueuedConnection);
  m_thread->start();
  return true;
}

SearchRunner::Batch SearchRunner::Take() {
  std::lock_guard lock(m_mutex);
  Batch batch;
  batch.found.swap(m_pending);
  batch.progress = m_progress;
  return batch;
}

}  // namespace tb
