// What the breeding window shows on the model's word.
#pragma once

#include <string>
#include <vector>

namespace tb {

class GeneticsView {
 public:
  virtual ~GeneticsView() = default;
  // `PrList(list)`, `Kids`, `TheBest`: the lines, in order.
  virtual void ShowParentLines(int list, const std::vector<std::string>& lines) = 0;
  virtual void ShowKidLines(const std::vector<std::string>& lines) = 0;
  virtual void ShowTopLines(const std::vector<std::string>& lines) = 0;
  // `PBar`.
  virtual void ShowProgress(int maximum, int value) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // The info text `Text2` goes away.
  virtual void HideInfo() = 0;
  // `Kids` takes the focus after a breeding.
  virtual void FocusKids() = 0;
};

}  // namespace tb
