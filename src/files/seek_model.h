// The search window's rules (`WinSeek`): criteria by kind, captions and status texts, and what
// "&Add" does with the found files. The walk itself is SearchFiles.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/remembered_lists.h"

namespace tb {

inline constexpr const char* kSeekCaption = "Seek";
inline constexpr const char* kSearchingStatus = " Searching......";
inline constexpr const char* kListFullMessage = "You've filled the listbox. Search being abandoned...";
// The file pattern is the criterion's first characters ("*.3pl").
inline constexpr std::size_t kPatternLength = 5;

class SeekModel {
 public:
  // Loads the effects of one all-data file into the effect librarian ("FXB").
  using EffectsLoader = std::function<bool(const std::filesystem::path&)>;

  explicit SeekModel(RememberedLists& lists);

  // The window takes a kind and its criteria; the first criterion is chosen.
  void Setup(RememberedKind tag, std::vector<std::string> criteria);
  RememberedKind Tag() const { return m_tag; }
  const std::vector<std::string>& Criteria() const { return m_criteria; }
  void ChooseCriterion(std::size_t index);
  std::size_t Criterion() const { return m_criterion; }
  std::string Caption() const;  // "Find: " + criterion
  std::string Pattern() const;  // the criterion's first 5 characters

  // " 12 Files Found."
  static std::string FoundStatus(std::size_t count);
  // The status text after a walk: found files, and what was left out or stopped it.
  static std::string FinishedStatus(std::size_t count, std::size_t skipped, bool cancelled);

  void SetEffectsLoader(EffectsLoader loader) { m_effects = std::move(loader); }
  // "&Add": "FXB" hands the focused file to the effect librarian; the other kinds add every
  // selected path to their list by the adding rule. Returns how many paths were added.
  std::size_t Add(const std::vector<std::string>& selected, const std::optional<std::string>& focused);

 private:
  RememberedLists& m_lists;
  RememberedKind m_tag = RememberedKind::AllData;
  std::vector<std::string> m_criteria;
  std::size_t m_criterion = 0;
  EffectsLoader m_effects;
};

}  // namespace tb
