// The breeding window's model: the parent lists, the kids, the Top Offspring, the gene switches
// and exclusions, auditioning and the commands of the window's menus.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "genetics/breeder.h"
#include "genetics/genetics_view.h"

namespace tb {

inline constexpr int kMotherList = 0;
inline constexpr int kFatherList = 1;

// The rename box's mode, carried in its tag.
enum class RenameMode { Kid, Best, AllKids };
const char* RenameTag(RenameMode mode);  // "Ksng", "Bsng", "Kall"

// The parent lists' pop-up: the banks it inserts, in menu order.
inline constexpr std::array<int, 4> kParentMenuBanks = {kBankA, kBankG, kBankC, kBankD};

class GeneticsModel {
 public:
  // The session's `TopOffspringList` and random generator are used; they live for the run.
  explicit GeneticsModel(Session& session);

  void SetView(GeneticsView* view) { m_view = view; }
  // The program editor refreshes itself after an "Auto Edit" audition (`Prog_Activate`).
  void SetEditorActivation(std::function<void()> activate) { m_activateEditor = std::move(activate); }

  // Parent lists.
  const std::vector<Bytes>& Parents(int list) const { return m_parents.at(static_cast<std::size_t>(list)); }
  std::optional<std::size_t> SelectedParent(int list) const { return m_selected.at(static_cast<std::size_t>(list)); }
  // "Insert From Bank ...": the list becomes a copy of the bank (the GM bank is built first when
  // it holds 128 records or fewer). An empty bank changes nothing; returns whether the list changed.
  bool InsertBank(int list, int bank);
  // "Transfer to Kids": the list's records become the kids.
  void TransferToKids(int list);
  // A click on a parent line, or a line chosen with the keys: it becomes that list's parent, the
  // info text goes, it is auditioned.
  void ParentClicked(int list, std::size_t line);
  // The line becomes the list's parent, nothing else happens (a mouse press; its click auditions).
  bool SelectParent(int list, std::size_t line);

  // Gene switches, exclusions and the audition options.
  bool Gene(int gene) const { return m_request.genes.at(static_cast<std::size_t>(gene)); }
  void SetGene(int gene, bool on) { m_request.genes.at(static_cast<std::size_t>(gene)) = on; }
  // Byte 11 always counts as excluded, whatever its check mark says.
  bool ExclusionMark(int k) const { return m_request.excluded.at(static_cast<std::size_t>(k)); }
  void SetExclusionMark(int k, bool on) { m_request.excluded.at(static_cast<std::size_t>(k)) = on; }
  bool AutoDump() const { return m_autoDump; }
  bool AutoEdit() const { return m_autoEdit; }
  void SetAutoDump(bool on) { m_autoDump = on; }
  void SetAutoEdit(bool on) { m_autoEdit = on; }

  // A breeding button. False (a message shown, nothing bred) when the parents are missing.
  bool Breed(BreedOp op);
  const std::vector<Bytes>& Mutants() const { return m_mutants; }
  void SetMutants(std::vector<Bytes> kids);

  // Auditioning a program: "Auto Dump" sends it, "Auto Edit" makes it the current program.
  void Audition(const Bytes& record);
  void KidClicked(std::size_t index);
  void TopClicked(std::size_t index);

  // Kids pop-up.
  void CopyKid(std::size_t index);
  bool PasteEffectToAllKids();
  bool ApplyFxWizToAllKids();
  // Only with exactly 100 kids: bank A becomes a copy of them (nothing is sent).
  bool MoveAllKidsToBankA();

  // Top Offspring.
  const std::vector<Bytes>& TopOffspring() const { return m_session.TopOffspringList; }
  // A kid dropped on `TheBest`; a program record dropped there (other lengths are ignored).
  void AddKidToTop(std::size_t index);
  void AddToTop(const Bytes& record);
  void CopyTop(std::size_t index);
  void ClearTop();
  // "Save As Program Library File": the programs back to back. The reason when writing failed.
  std::optional<std::string> SaveTopOffspring(const std::filesystem::path& path) const;
  // "Save As Program Bank" is offered from this many entries on (it does nothing).
  static constexpr std::size_t kBankSaveMinimum = 200;

  // Renaming.
  std::string RenameStart(RenameMode mode, std::size_t index) const;
  // Single kid or Top Offspring entry: every change of the text.
  void RenameTyped(RenameMode mode, std::size_t index, const std::string& text);
  // All kids: Enter.
  void RenameAllKids(const std::string& text);

  // "Change Kids Parameter".
  GeneRange ParameterRange(int k) const { return ScrollRange(k); }
  std::string ParameterValueShown(int k, int v) const;
  void ChangeKidsParameter(int k, int v);

 private:
  void ShowKids();
  void ShowTop();

  Session& m_session;
  GeneticsView* m_view = nullptr;
  std::function<void()> m_activateEditor;
  std::array<std::vector<Bytes>, 2> m_parents;
  std::array<std::optional<std::size_t>, 2> m_selected;
  BreedRequest m_request;  // genes and exclusions; the parents are filled in at each breeding
  std::vector<Bytes> m_mutants;
  bool m_autoDump = false;
  bool m_autoEdit = true;
};

}  // namespace tb
