// Undo and redo in the engine's terms: which part of the session changed, what it held before and
// after. Every editor (and the banks) shows its state to undo as one block of bytes; a step keeps
// only the bytes that changed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/session.h"

namespace tb {

// What undo sees of one editor or of the banks.
class UndoTarget {
 public:
  virtual ~UndoTarget() = default;
  // The whole state the user edits (for the program editor, the 172-byte record). Cheap: it is
  // taken after every edit.
  virtual Bytes Snapshot() const = 0;
  // Makes the state `to` (it is `from` now), sends the module what differs so that the module
  // follows, and shows it. Called with the recorder's Restoring() set: sends made here are not
  // edits.
  virtual void Restore(const Bytes& from, const Bytes& to) = 0;
  // What the Edit menu shows after "Undo " for a change from `before` to `after` ("VDF1 CUTOFF").
  virtual std::string Describe(const Bytes& before, const Bytes& after) const = 0;
};

// The bytes of one target that a step changed: snapshots share `offset` bytes in front and `tail`
// bytes behind; between them `before` became `after`.
struct EditChange {
  UndoTarget* target = nullptr;
  std::size_t offset = 0;
  std::size_t tail = 0;
  Bytes before;
  Bytes after;
};

// The smallest change that turns `before` into `after`; none (nullopt-like: empty target) when the
// two are equal.
EditChange DiffSnapshots(UndoTarget* target, const Bytes& before, const Bytes& after);
// `state` with a change's middle replaced: by its `before` bytes when undoing, else by `after`.
// A state that no longer has room for the change (it changed underneath) keeps what it has around
// the replaced middle as far as it reaches.
Bytes SpliceChange(const Bytes& state, const EditChange& change, bool undo);

struct EditStep {
  std::string name;                  // "VDF1 CUTOFF", "Receive ORGAN 2"
  std::vector<EditChange> changes;   // in the order the targets were attached
  // Steps of one mouse gesture, or of one run of typing in a name box, carry the same number (not
  // 0); a later one holds the whole gesture or run.
  int gesture = 0;
  // The module heard the edit (it sent something to the module). Undoing a step the module did
  // not hear (a receive, a file load) sends nothing into the module's memory.
  bool heard = false;
  // The current record was written into the module's memory: undo takes nothing back, since the
  // module keeps what was written.
  bool written = false;
  std::size_t Bytes() const;         // what the step keeps
};

// Turns edits into steps. Sends of SysEx that are not loads mark an edit (Session::Send calls
// Touched); the edit becomes a step at the next Commit, which the window side schedules for when
// the current event has been handled. A mouse gesture (press to release) is one step, and so is a
// run of typing in one name box (until the focus leaves it, Enter is pressed or another kind of
// edit happens).
class EditRecorder final : public EditObserver {
 public:
  EditRecorder() = default;
  EditRecorder(const EditRecorder&) = delete;
  EditRecorder& operator=(const EditRecorder&) = delete;

  // Adds a target; what it holds now is its starting point.
  void Attach(UndoTarget& target);
  void Detach(UndoTarget& target);
  // The target's state was replaced without the user (it was built again): starts from it silently.
  void Rebase(UndoTarget& target);
  // Every target starts from what it holds now and nothing is pending (the program has started up:
  // the saved state it loaded is no edit).
  void RebaseAll();

  // EditObserver: an edit went out / a record or bank was replaced from outside (a received dump,
  // a file, a paste): the latter is a step of its own named `name`, so undo never crosses it
  // silently.
  void Touched() override;
  void Sent() override;
  void Loaded(std::string_view name) override;
  // The current record was written into a memory slot: a step named `name` that changes nothing
  // (everything starts from the written state). Edits made before the write are committed first
  // (CommitPending).
  void Written(std::string_view name) override;
  // Typing in a name box: opens a run of typing (ending whatever ran before) unless one is open for
  // the same box, and marks an edit of it.
  void NameTyped(std::string_view box) override;
  // The focus left the name box or Enter was pressed: the run of typing is complete.
  void EndTyping();
  bool Typing() const { return m_group == Group::Typing; }

  // Turns the edits since the last commit into a step (or into the open gesture's step).
  void Commit();
  void CommitPending() override { Commit(); }
  // A mouse button went down / up. A press during a run of typing (placing the cursor in the box)
  // leaves the run open; should another kind of edit end the run, the gesture starts there.
  void BeginGesture();
  void EndGesture();  // commits
  bool InGesture() const { return m_group == Group::Gesture || m_pressHeld; }

  // Undoes or redoes a step: every change goes back (in reverse order) or forward through its
  // target's Restore. Nothing done meanwhile counts as an edit.
  void Apply(const EditStep& step, bool undo);
  bool Restoring() const { return m_restoring; }
  // While a step is undone or redone: whether the module heard the step's edit.
  bool RestoringHeard() const override { return m_restoringHeard; }
  bool Pending() const { return m_pending; }

  // A new step is ready (the window side pushes it on its undo stack).
  std::function<void(EditStep)> StepReady;
  // Called once when an edit is marked and no commit is scheduled yet.
  std::function<void()> ScheduleCommit;

 private:
  struct Tracked {
    UndoTarget* target = nullptr;
    Bytes baseline;      // the state at the last commit
    Bytes gestureStart;  // the state when the open gesture first changed it
    bool inGesture = false;
  };
  enum class Group { None, Gesture, Typing };

  EditStep Collect(bool forGesture);
  Tracked* Find(UndoTarget* target);
  void MarkPending();
  // Starts a group of steps under a new number / ends the open one (its steps are all made).
  void OpenGroup(Group kind);
  void CloseGroup();
  void LeaveTyping();  // closes the run of typing without a commit

  std::vector<Tracked> m_targets;
  bool m_pending = false;
  bool m_sent = false;  // something went out to the module since the last step
  bool m_restoring = false;
  bool m_restoringHeard = false;
  Group m_group = Group::None;
  int m_gesture = 0;  // the open group's number
  int m_gestureSerial = 0;
  std::string m_typingBox;  // the box of the open run of typing
  bool m_pressHeld = false;  // a mouse button went down during a run of typing and is still down
};

}  // namespace tb
