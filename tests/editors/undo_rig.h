// The run's edit recorder without the windows: it hears the session's sends, and each Commit
// (what the window side does once an event has been handled) keeps the step it made.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/edit_history.h"

namespace tb {

struct UndoRig {
  explicit UndoRig(Session& session) {
    session.edits = &recorder;
    recorder.StepReady = [this](EditStep step) { steps.push_back(std::move(step)); };
  }
  // The step the edits since the last commit made (an empty one when they made none).
  EditStep Commit() {
    const std::size_t before = steps.size();
    recorder.Commit();
    return steps.size() > before ? steps.back() : EditStep{};
  }
  void Undo(const EditStep& step) { recorder.Apply(step, true); }
  void Redo(const EditStep& step) { recorder.Apply(step, false); }

  EditRecorder recorder;
  std::vector<EditStep> steps;
};

}  // namespace tb
