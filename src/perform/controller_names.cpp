/*
 * Builds, once, the table of controller names for the joystick window, where position n names
 * controller n.
 */
#include "perform/controller_names.h"

#include <map>

namespace tb {

const TextTable& ControllerNames() {
  static const TextTable kNames = [] {
    const std::map<int, std::string> named = {
        {1, "1:Pitch Modulation"}, {2, "2:VDF Modulation"}, {6, "6:DataEntMSB"},     {7, "7:Volume"},
        {8, "8:Balance"},          {10, "10:Panpot"},        {11, "11:Expression"},   {12, "12:Effect Cnt1"},
        {13, "13:Effect Cnt2"},    {32, "32:BankSelLSB"},    {64, "64:Damper Ped"},   {91, "91:Effect1 ON/OFF"},
        {92, "92:Effect2 ON/OFF"}};
    // Position 0 is " None". Positions 1..99 follow: a named controller takes its text from the
    // map, and any other becomes "n:CC", so 3 gives "3:CC".
    TextTable names{" None"};
    for (int n = 1; n < kControllerListSize; ++n) {
      auto it = named.find(n);
      names.push_back(it != named.end() ? it->second : std::to_string(n) + ":CC");
    }
    return names;
  }();
  return kNames;
}

}  // namespace tb
