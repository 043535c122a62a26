// What the program select window `PrgSel` asks of the editor that owns it: the combination editor
// (eight instruments) or the multi set-up (sixteen channels). The window keeps no record of its own;
// every choice goes through the owner, which stores, sends and redraws its own windows.
#pragma once

#include <string>

namespace tb {

// The two program lists of the window.
enum class ProgramList { BankA = 0, Gm = 1 };

// A channel's program as the lists show it: nothing selected when the channel is off.
struct ProgramChoice {
  bool on = false;
  ProgramList list = ProgramList::BankA;
  int row = 0;  // 0..99 in bank A, 0..128 in the GM bank
};

class ProgramSelectOwner {
 public:
  virtual ~ProgramSelectOwner() = default;

  virtual int ChannelCount() const = 0;                    // 8 or 16
  virtual std::string ChannelName(int channel) const = 0;  // the channel's name panel text
  virtual int CurrentChannel() const = 0;                  // 0-based
  // Makes the channel current and highlights it in the owner's windows (nothing is sent).
  virtual void SetCurrentChannel(int channel) = 0;

  virtual ProgramChoice Choice(int channel) const = 0;
  virtual int Volume(int channel) const = 0;  // 0..127

  // A click on a program row: the current channel is switched on and plays it (stored and sent).
  virtual void ChooseProgram(ProgramList list, int row) = 0;
  // The ON/OFF button: switches the current channel over (stored and sent); returns whether it is
  // now on.
  virtual bool ToggleOn() = 0;
  // The volume slider of the window.
  virtual void SetVolume(int value) = 0;
};

}  // namespace tb
