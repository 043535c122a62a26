// Value label stepping: a click on the label beside a slider moves the slider from its minimum to
// its middle, from the middle to its maximum, and from anywhere else to its minimum.
#pragma once

namespace tb {

constexpr int CycleSliderValue(int value, int minimum, int maximum) {
  const int mid = minimum + (maximum - minimum) / 2;
  if (value == minimum) return mid == minimum ? maximum : mid;  // a range too short for a middle
  if (value == mid) return maximum;
  return minimum;
}

}  // namespace tb
