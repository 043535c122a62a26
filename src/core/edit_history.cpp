/*
 * Records edits as undo steps and plays them back. Each attached UndoTarget keeps a baseline
 * snapshot. Touched, Sent and NameTyped mark an edit pending, and Commit diffs every target
 * against its baseline and hands the step to StepReady. Gestures and runs of typing open a
 * numbered group whose steps diff from the group's start. Apply splices each change back or
 * forward with m_restoring set, so its restores are not taken as edits.
 */
#include "core/edit_history.h"

#include <algorithm>

namespace tb {

// Trims the bytes the two snapshots share at the front and at the back: "ABCD" to "ABXD" gives
// offset 2, tail 1, before "C" and after "X".
EditChange DiffSnapshots(UndoTarget* target, const Bytes& before, const Bytes& after) {
  EditChange change;
  if (before == after) return change;
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t front = 0;
  while (front < shorter && before[front] == after[front]) ++front;
  // The back scan stops at shorter minus front, so it never reaches into the shared front: "AB" to
  // "ABB" gives front 2, tail 0, an empty before and after "B".
  std::size_t back = 0;
  while (back < shorter - front && before[before.size() - 1 - back] == after[after.size() - 1 - back]) ++back;
  change.target = target;
  change.offset = front;
  change.tail = back;
  change.before.assign(before.begin() + static_cast<std::ptrdiff_t>(front),
                       before.end() - static_cast<std::ptrdiff_t>(back));
  change.after.assign(after.begin() + static_cast<std::ptrdiff_t>(front),
                      after.end() - static_cast<std::ptrdiff_t>(back));
  return change;
}

Bytes SpliceChange(const Bytes& state, const EditChange& change, bool undo) {
  const Bytes& from = undo ? change.after : change.before;
  const Bytes& to = undo ? change.before : change.after;
  // Each length is clamped to what the state holds: undoing the "ABCD" to "ABXD" change on "ABXD"
  // takes front 2, middle 1 and back 1, and yields "ABCD".
  const std::size_t front = std::min(change.offset, state.size());
  // The middle that is there now: as long as the side the state should hold, as far as it reaches.
  const std::size_t middle = std::min(from.size(), state.size() - front);
  const std::size_t back = std::min(change.tail, state.size() - front - middle);
  Bytes out;
  out.reserve(front + to.size() + back);
  out.insert(out.end(), state.begin(), state.begin() + static_cast<std::ptrdiff_t>(front));
  out.insert(out.end(), to.begin(), to.end());
  out.insert(out.end(), state.end() - static_cast<std::ptrdiff_t>(back), state.end());
  return out;
}

std::size_t EditStep::Bytes() const {
  std::size_t n = name.size();
  for (const auto& c : changes) n += c.before.size() + c.after.size() + sizeof(EditChange);
  return n;
}

EditRecorder::Tracked* EditRecorder::Find(UndoTarget* target) {
  for (auto& t : m_targets)
    if (t.target == target) return &t;
  return nullptr;
}

void EditRecorder::Attach(UndoTarget& target) {
  if (Tracked* t = Find(&target)) {
    t->baseline = target.Snapshot();
    return;
  }
  m_targets.push_back({&target, target.Snapshot(), {}, false});
}

void EditRecorder::Detach(UndoTarget& target) {
  std::erase_if(m_targets, [&](const Tracked& t) { return t.target == &target; });
}

void EditRecorder::Rebase(UndoTarget& target) {
  if (Tracked* t = Find(&target)) {
    t->baseline = target.Snapshot();
    t->inGesture = false;
  }
}

void EditRecorder::RebaseAll() {
  for (auto& t : m_targets) {
    t.baseline = t.target->Snapshot();
    t.inGesture = false;
  }
  m_pending = false;
}

void EditRecorder::MarkPending() {
  // ScheduleCommit is called only when no edit was pending yet, so a burst of edits schedules one
  // commit.
  const bool scheduled = m_pending;
  m_pending = true;
  if (!scheduled && ScheduleCommit) ScheduleCommit();
}

void EditRecorder::OpenGroup(Group kind) {
  m_group = kind;
  // Each group gets a fresh, nonzero number, which ties its steps together.
  m_gesture = ++m_gestureSerial;
  for (auto& t : m_targets) t.inGesture = false;
}

void EditRecorder::CloseGroup() {
  m_group = Group::None;
  m_gesture = 0;
  m_typingBox.clear();
  for (auto& t : m_targets) t.inGesture = false;
}

void EditRecorder::LeaveTyping() {
  CloseGroup();
  // The button pressed meanwhile is still down: its gesture starts now.
  if (m_pressHeld) {
    m_pressHeld = false;
    OpenGroup(Group::Gesture);
  }
}

void EditRecorder::Touched() {
  // Ignored while a step is applied; an open run of typing is committed before this edit is marked
  // pending.
  if (m_restoring) return;
  // Another kind of edit ends a run of typing.
  if (m_group == Group::Typing) EndTyping();
  MarkPending();
}

void EditRecorder::Sent() {
  if (m_restoring) return;
  m_sent = true;
  Touched();
}

void EditRecorder::NameTyped(std::string_view box) {
  if (m_restoring) return;
  if (m_group != Group::Typing || m_typingBox != box) {
    // The first letter is in the state already: what was pending from this same event goes with it.
    const bool held = m_pressHeld || m_group == Group::Gesture;
    CloseGroup();
    OpenGroup(Group::Typing);
    m_typingBox = std::string(box);
    // Carrying the held press over lets LeaveTyping open the gesture when the typing run ends.
    m_pressHeld = held;
  }
  MarkPending();
}

void EditRecorder::EndTyping() {
  if (m_group != Group::Typing) return;
  Commit();
  LeaveTyping();
}

EditStep EditRecorder::Collect(bool forGesture) {
  EditStep step;
  for (auto& t : m_targets) {
    Bytes now = t.target->Snapshot();
    // An unchanged target is skipped unless it already changed in the open gesture; such a target
    // must still be reported, even after it moved back.
    if (now == t.baseline && !(forGesture && t.inGesture)) continue;
    if (forGesture && !t.inGesture) {
      t.gestureStart = t.baseline;
      t.inGesture = true;
    }
    const Bytes& from = forGesture ? t.gestureStart : t.baseline;
    EditChange change = DiffSnapshots(t.target, from, now);
    if (change.target) {
      if (step.name.empty()) step.name = t.target->Describe(from, now);
      step.changes.push_back(std::move(change));
    }
    t.baseline = std::move(now);
  }
  return step;
}

void EditRecorder::Commit() {
  if (!m_pending || m_restoring) return;
  m_pending = false;
  const bool gesture = m_gesture != 0;
  EditStep step = Collect(gesture);
  if (gesture) {
    // A gesture that went back to where it began still replaces its earlier step (with nothing).
    bool any = !step.changes.empty();
    for (const auto& t : m_targets) any = any || t.inGesture;
    if (!any) return;
    step.gesture = m_gesture;
  } else if (step.changes.empty()) {
    return;
  }
  // heard tells undo whether anything was sent to the module for this step, and the flag then
  // starts clear for the next step.
  step.heard = m_sent;
  m_sent = false;
  if (StepReady) StepReady(std::move(step));
}

void EditRecorder::Loaded(std::string_view name) {
  if (m_restoring) return;
  m_pending = false;
  // A load ends any gesture's or typing's run of steps: what follows starts from the loaded state.
  if (m_group == Group::Typing) LeaveTyping();
  else if (m_group == Group::Gesture) m_gesture = ++m_gestureSerial;
  // Clearing inGesture makes Collect diff every target from its baseline, so the load becomes a
  // step of its own.
  for (auto& t : m_targets) t.inGesture = false;
  EditStep step = Collect(false);
  step.heard = m_sent;
  m_sent = false;
  if (step.changes.empty()) return;
  step.name = std::string(name);
  if (StepReady) StepReady(std::move(step));
}

void EditRecorder::Written(std::string_view name) {
  if (m_restoring) return;
  if (m_group == Group::Typing) LeaveTyping();
  // Every target starts from the written state and any pending edit is dropped; the step itself
  // carries no changes.
  RebaseAll();
  m_sent = false;
  EditStep step;
  step.name = std::string(name);
  step.heard = true;
  step.written = true;
  if (StepReady) StepReady(std::move(step));
}

void EditRecorder::BeginGesture() {
  if (m_group == Group::Gesture) return;
  if (m_group == Group::Typing) {
    // A press during typing only notes the held button; the gesture opens if the typing run ends
    // while the button is still down.
    m_pressHeld = true;
    return;
  }
  OpenGroup(Group::Gesture);
}

void EditRecorder::EndGesture() {
  m_pressHeld = false;
  if (m_group != Group::Gesture) return;
  Commit();
  CloseGroup();
}

void EditRecorder::Apply(const EditStep& step, bool undo) {
  m_restoring = true;
  m_restoringHeard = step.heard;
  const auto apply = [&](const EditChange& change) {
    Tracked* t = Find(change.target);
    if (!t) return;  // the editor is gone
    Bytes now = t->target->Snapshot();
    Bytes to = SpliceChange(now, change, undo);
    t->target->Restore(now, to);
    // The baseline takes the restored state, so the restore is not committed later as an edit.
    t->baseline = t->target->Snapshot();
    t->inGesture = false;
  };
  // Undo walks the changes in the reverse of the order they were recorded.
  if (undo)
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) apply(*it);
  else
    for (const auto& change : step.changes) apply(change);
  m_restoring = false;
  m_pending = false;
  // Typing after an undo or redo is a new edit.
  if (m_group == Group::Typing) LeaveTyping();
}

}  // namespace tb
