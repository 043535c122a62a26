// An editor's undo target attached to the run's recorder for as long as it lives.
#pragma once

#include <utility>

#include "core/edit_history.h"

namespace tb {

template <class Target>
class UndoAttachment {
 public:
  template <class... Args>
  explicit UndoAttachment(EditRecorder& recorder, Args&&... args)
      : m_recorder(recorder), m_target(std::forward<Args>(args)...) {
    m_recorder.Attach(m_target);
  }
  ~UndoAttachment() { m_recorder.Detach(m_target); }
  UndoAttachment(const UndoAttachment&) = delete;
  UndoAttachment& operator=(const UndoAttachment&) = delete;

  Target& Get() { return m_target; }
  // The editor took a state without the user: undo starts from it.
  void Rebase() { m_recorder.Rebase(m_target); }

 private:
  EditRecorder& m_recorder;
  Target m_target;
};

}  // namespace tb
