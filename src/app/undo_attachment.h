// An undo target attached to the run's recorder for as long as it lives.
#pragma once

#include <memory>

#include "core/edit_history.h"

namespace tb {

class UndoAttachment {
 public:
  UndoAttachment(EditRecorder& recorder, std::unique_ptr<UndoTarget> target)
      : m_recorder(recorder), m_target(std::move(target)) {
    m_recorder.Attach(*m_target);
  }
  ~UndoAttachment() { m_recorder.Detach(*m_target); }
  UndoAttachment(const UndoAttachment&) = delete;
  UndoAttachment& operator=(const UndoAttachment&) = delete;

  UndoTarget& Target() { return *m_target; }

 private:
  EditRecorder& m_recorder;
  std::unique_ptr<UndoTarget> m_target;
};

}  // namespace tb
