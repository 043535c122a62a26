/*
 * Runs the breeding window. Parent lists are filled from banks, a click selects and auditions a
 * parent, and Breed fills the request from the lists and selections and replaces the kids. The
 * kids can then be edited, renamed, sent to bank A or added to Top Offspring. The kids and parents
 * live in the model, while the Top Offspring list, the clipboards and the random source belong to
 * the session. Each change to the kids or the top list ends in ShowKids or ShowTop, and each call
 * on the view is skipped when no view is set.
 */
#include "genetics/genetics_model.h"

#include "core/bank_list.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "genetics/kid_records.h"
#include "genetics/parameter_text.h"
#include "midi/message_set.h"

namespace tb {

const char* RenameTag(RenameMode mode) {
  switch (mode) {
    case RenameMode::Kid: return "Ksng";
    case RenameMode::Best: return "Bsng";
    case RenameMode::AllKids: return "Kall";
  }
  // Returned for a value outside the three modes.
  return "";
}

GeneticsModel::GeneticsModel(Session& session) : m_session(session) {
  // Marks byte 11 so its check mark shows it excluded; Breed also forces this on its own.
  m_request.excluded[kAlwaysExcludedByte] = true;
}

bool GeneticsModel::InsertBank(int list, int bank) {
  DeviceStore& store = m_session.store;
  if (bank == kBankG) {
    // The GM bank is built on demand, with the session marked busy, before it is read.
    BusyScope busy(m_session);
    store.EnsureGmBank();
  }
  const Bank& records = store.ProgramBank(bank);
  // An empty bank leaves both the list and its selection as they were.
  if (records.empty()) return false;
  const auto l = static_cast<std::size_t>(list);
  m_parents.at(l) = records;
  // The old selection is cleared because the list's lines have changed.
  m_selected.at(l).reset();
  if (m_view) {
    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) lines.push_back(BankListLine(records[i], i, bank == kBankG));
    m_view->ShowParentLines(list, lines);
  }
  return true;
}

// An empty list also empties the kids.
void GeneticsModel::TransferToKids(int list) { SetMutants(Parents(list)); }

bool GeneticsModel::SelectParent(int list, std::size_t line) {
  const auto l = static_cast<std::size_t>(list);
  // A line past the end leaves the old selection in place.
  if (line >= m_parents.at(l).size()) return false;
  m_selected[l] = line;
  return true;
}

void GeneticsModel::ParentClicked(int list, std::size_t line) {
  if (!SelectParent(list, line)) return;
  if (m_view) m_view->HideInfo();
  Audition(m_parents[static_cast<std::size_t>(list)][line]);
}

bool GeneticsModel::Breed(BreedOp op) {
  // The spans are refilled at each breeding, so a list replaced by InsertBank is always picked up.
  m_request.motherList = m_parents[kMotherList];
  m_request.fatherList = m_parents[kFatherList];
  m_request.mother = m_selected[kMotherList];
  m_request.father = m_selected[kFatherList];
  m_request.op = op;
  // On error, only the message is shown and the previous kids stay.
  if (const BreedError error = CheckParents(m_request); error != BreedError::None) {
    if (m_view) m_view->ShowMessage(BreedErrorText(error));
    return false;
  }
  if (m_view) m_view->ShowProgress(kKidCount, 0);
  // The old kids and their lines go before breeding starts, and the session is busy only while
  // breeding runs.
  m_mutants.clear();
  if (m_view) m_view->ShowKidLines({});
  BreedOutcome outcome;
  {
    BusyScope busy(m_session);
    outcome = tb::Breed(m_request, m_session.Random, [this](int kid) {
      if (m_view) m_view->ShowProgress(kKidCount, kid);
    });
  }
  m_mutants = std::move(outcome.kids);
  ShowKids();
  if (m_view) {
    // The progress bar is reset once the kids are shown.
    m_view->ShowProgress(kKidCount, 0);
    m_view->FocusKids();
  }
  return true;
}

void GeneticsModel::SetMutants(std::vector<Bytes> kids) {
  m_mutants = std::move(kids);
  ShowKids();
}

void GeneticsModel::Audition(const Bytes& record) {
  // The program is sent as a dump on the session's global channel.
  if (m_autoDump) ResendCurrentDump(m_session, BuildProgramDump(m_session.GlobalChannel, record));
  if (m_autoEdit) {
    // The current program is replaced under a LoadingGuard, and the editor is then asked to
    // refresh itself.
    LoadingGuard loading(m_session);
    m_session.store.program.Replace(record);
    if (m_activateEditor) m_activateEditor();
  }
}

void GeneticsModel::KidClicked(std::size_t index) {
  if (index < m_mutants.size()) Audition(m_mutants[index]);
}

void GeneticsModel::TopClicked(std::size_t index) {
  if (index < TopOffspring().size()) Audition(TopOffspring()[index]);
}

void GeneticsModel::CopyKid(std::size_t index) {
  // An index out of range is ignored here and in the other index-taking commands.
  if (index < m_mutants.size()) m_session.ProgramClipboard = m_mutants[index];
}

bool GeneticsModel::PasteEffectToAllKids() {
  // When the helper refuses, the kids and their view are left unchanged.
  if (!PasteEffectToAll(m_mutants, m_session.EffectClipboard)) return false;
  ShowKids();
  return true;
}

bool GeneticsModel::ApplyFxWizToAllKids() {
  // FX Wiz takes its effect blocks from the mother's list.
  if (!ApplyFxWizToKids(m_mutants, m_parents[kMotherList], m_session.Random)) return false;
  ShowKids();
  if (m_view) m_view->HideInfo();
  return true;
}

bool GeneticsModel::MoveAllKidsToBankA() {
  // Needs exactly a bank's worth of kids; bank A is replaced in the store only.
  if (m_mutants.size() != kBankSize) return false;
  m_session.store.ReplaceProgramBank(kBankA, m_mutants);
  // The program list is refreshed only when the device shows bank A in program mode and a refresh
  // hook is set.
  if (m_session.DeviceMode == kModeProgram && m_session.CurrentProgramBank == kBankA &&
      m_session.hooks.RefreshProgramList)
    m_session.hooks.RefreshProgramList();
  m_session.NoteLoaded("Kids to Bank A");
  return true;
}

void GeneticsModel::AddKidToTop(std::size_t index) {
  if (index < m_mutants.size()) AddToTop(m_mutants[index]);
}

void GeneticsModel::AddToTop(const Bytes& record) {
  // Records of any other length are dropped without notice; duplicates are kept.
  if (record.size() != kProgramRecordSize) return;
  m_session.TopOffspringList.push_back(record);
  ShowTop();
}

void GeneticsModel::CopyTop(std::size_t index) {
  if (index < TopOffspring().size()) m_session.ProgramClipboard = TopOffspring()[index];
}

void GeneticsModel::ClearTop() {
  m_session.TopOffspringList.clear();
  ShowTop();
}

std::optional<std::string> GeneticsModel::SaveTopOffspring(const std::filesystem::path& path) const {
  // The records are written back to back in one atomic write; the result is the error text, if
  // any.
  return WriteFileAtomic(path, JoinRecords(TopOffspring()));
}

std::string GeneticsModel::RenameStart(RenameMode mode, std::size_t index) const {
  // Best reads the top list, while Kid and AllKids read the kids.
  const std::vector<Bytes>& records = mode == RenameMode::Best ? TopOffspring() : m_mutants;
  if (index >= records.size()) return {};
  return RenameStartText(RecordLine(index, records[index]));
}

void GeneticsModel::RenameTyped(RenameMode mode, std::size_t index, const std::string& text) {
  // All-kids renaming ignores keystrokes; RenameAllKids applies it on Enter.
  if (mode == RenameMode::AllKids) return;
  std::vector<Bytes>& records = mode == RenameMode::Best ? m_session.TopOffspringList : m_mutants;
  if (index >= records.size()) return;
  RenameOne(records[index], text);
  if (mode == RenameMode::Best) ShowTop();
  else ShowKids();
}

void GeneticsModel::RenameAllKids(const std::string& text) {
  RenameAll(m_mutants, text);
  ShowKids();
}

// Values are turned into text with the session's value tables.
std::string GeneticsModel::ParameterValueShown(int k, int v) const { return ParameterValueText(k, v, m_session.tables); }

void GeneticsModel::ChangeKidsParameter(int k, int v) {
  // Byte k is changed in every kid; the kids are then shown again.
  tb::ChangeKidsParameter(m_mutants, k, v);
  ShowKids();
}

void GeneticsModel::ShowKids() {
  if (m_view) m_view->ShowKidLines(RecordLines(m_mutants));
}

void GeneticsModel::ShowTop() {
  if (m_view) m_view->ShowTopLines(RecordLines(TopOffspring()));
}

}  // namespace tb
