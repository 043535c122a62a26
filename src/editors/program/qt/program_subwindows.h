// How the program editor window opens the windows that serve it: the envelope editors (`PEG`,
// `VDF`, `VDA`), the modulation window (`PGM`) and the multisound picker (`osl`). The program
// editor holds a ProgramSubwindows; each window is built the first time it is opened.
#pragma once

namespace tb {

class ProgramSubwindows {
 public:
  virtual ~ProgramSubwindows() = default;
  virtual void OpenPitchEnvelope() = 0;            // `PEG`
  virtual void OpenFilterEnvelope(int osc) = 0;    // `VDF` of oscillator 0 / 1
  virtual void OpenAmpEnvelope(int osc) = 0;       // `VDA` of oscillator 0 / 1
  virtual void OpenModulation(int osc) = 0;        // `PGM` of oscillator 0 / 1
  virtual void OpenMultisoundPicker(int osc) = 0;  // `osl` for oscillator 0 / 1
  // Hides every one of them that is shown (a mode switch away from program mode).
  virtual void HideAll() = 0;
};

}  // namespace tb
