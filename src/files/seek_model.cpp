/*
 * Keeps the search window's chosen kind and criteria, and derives its caption, file pattern and
 * status texts from them. Setup always resets the choice to the first criterion. Caption and
 * Pattern fall back to "Seek" and "*" when there is no criterion. Add either hands the focused
 * file to the effects loader or adds the selected paths to the kind's remembered list.
 */
#include "files/seek_model.h"

namespace tb {

SeekModel::SeekModel(RememberedLists& lists) : m_lists(lists) {}

void SeekModel::Setup(RememberedKind tag, std::vector<std::string> criteria) {
  m_tag = tag;
  m_criteria = std::move(criteria);
  m_criterion = 0;
}

void SeekModel::ChooseCriterion(std::size_t index) {
  // An index past the end is ignored, so the earlier choice stays.
  if (index < m_criteria.size()) m_criterion = index;
}

std::string SeekModel::Caption() const {
  if (m_criterion >= m_criteria.size()) return kSeekCaption;
  return "Find: " + m_criteria[m_criterion];
}

std::string SeekModel::Pattern() const {
  if (m_criterion >= m_criteria.size()) return "*";
  // Criteria shorter than five characters are taken whole.
  return m_criteria[m_criterion].substr(0, kPatternLength);
}

std::string SeekModel::FoundStatus(std::size_t count) { return " " + std::to_string(count) + " Files Found."; }

std::string SeekModel::FinishedStatus(std::size_t count, std::size_t skipped, bool cancelled) {
  std::string text = FoundStatus(count);
  if (skipped > 0) text += " " + std::to_string(skipped) + " folder(s) could not be read.";
  if (cancelled) text += " Search cancelled.";
  return text;
}

std::size_t SeekModel::Add(const std::vector<std::string>& selected, const std::optional<std::string>& focused) {
  if (m_tag == RememberedKind::AllDataEffects) {
    // Nothing happens without a focused file or a loader, and the loader's result is dropped, so
    // this kind always reports 0.
    if (focused && m_effects) m_effects(std::filesystem::path(*focused));
    return 0;
  }
  std::vector<std::string>& list = m_lists.List(m_tag);
  std::size_t added = 0;
  // Only paths that AddRememberedPath accepts are counted.
  for (const std::string& path : selected)
    if (AddRememberedPath(list, path)) ++added;
  return added;
}

}  // namespace tb
