// The combination editor without its window: the eight instruments as decoded values, decode and
// encode, one setter per row of the parameter-change table, the actions of the window's controls,
// and the owner side of the program select window.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/session.h"
#include "editors/combination/combi_editor_view.h"
#include "editors/combination/combi_record.h"
#include "editors/program_select/program_select_owner.h"

namespace tb {

// The value a parameter change carries for a parameter and the text the editor shows for it.
struct CombiReading {
  int parameter = 0;
  int value = 0;  // signed, as the 14 bits read back (transpose -12 gives -12)
  std::string text;
};

// The two zone pictures.
enum class ZoneKind { Key, Velocity };

class CombiEditorModel : public ProgramSelectOwner {
 public:
  explicit CombiEditorModel(Session& session);
  ~CombiEditorModel() override;
  CombiEditorModel(const CombiEditorModel&) = delete;
  CombiEditorModel& operator=(const CombiEditorModel&) = delete;


  void SetView(CombiEditorView* view) { m_view = view; }
  void SetSummaryView(CombiEditorView* view) { m_summary = view; }
  CombiEditorView* View() const { return m_view; }
  CombiEditorView* SummaryView() const { return m_summary; }

  const CombiInstrument& Instrument(int i) const { return m_ins[Index(i)]; }
  int Current() const { return m_current; }
  // The effect block and the name of the combination edit buffer (the session's
  // store.combination, which this model edits and follows).
  Bytes EffectBlock() const;
  std::string Name() const;
  // Loads a record into the combination edit buffer: every instrument, both displays and the
  // effect labels follow, with LoadingRecord raised (nothing is sent). A record shorter than 128
  // bytes changes only the name.
  void DecodeCombination(const Bytes& record);
  // The 128-byte record: the name fitted to 10 characters, 4, the effect block, the instruments.
  Bytes EncodeCombination(std::string_view name) const;

  // The setters: each limits the value to its range, stores it, shows it and sends its parameter
  // change (nothing is sent while LoadingRecord is set).
  void SetProgram(int i, int program);
  void SetVolume(int i, int value);
  void SetPan(int i, int value);
  void SetTranspose(int i, int value);
  void SetDetune(int i, int value);
  // The zone setters return at once when the value is the one they hold.
  void SetKeyTop(int i, int value);
  void SetKeyBottom(int i, int value);
  void SetVelocityTop(int i, int value);
  void SetVelocityBottom(int i, int value);
  // Sends only the switches that changed, in the order P, C, D, A.
  void SetSwitches(int i, int switchByte);
  // Stores the channel byte (channel and OFF bit) and shows it; sends nothing.
  void SetChannelByte(int i, int channelByte);
  // The channel slider: stores, shows and sends the channel (16 + i).
  void SetChannel(int i, int channel);

  // The controls' actions. Each makes its instrument the current one.
  void Touch(int i);
  void ToggleOnOff(int i);                 // `mods`: ON <-> OFF; the program is kept
  void StepChannel(int i);                 // `InsCh` click
  void ChannelToGlobal(int i);             // `InsCh` right button
  void CycleVolume(int i);                 // `InsVol` click
  void CentrePan(int i);                   // `InsPan` click
  void StepTranspose(int i);               // `InsTrn` click: 0, -24, -12, 12, 24, 0
  void ResetTranspose(int i);              // `InsTrn` double click
  void ResetDetune(int i);                 // `InsDet` click
  void FlipSwitch(int i, CombiSwitch s);   // `Cpr`, `Ccr`, `Cdp`, `cat`
  void FullVelocityBottom(int i) { Touch(i); SetVelocityBottom(i, kFirstVelocity); }
  void FullVelocityTop(int i) { Touch(i); SetVelocityTop(i, kLastVelocity); }
  void FullKeyBottom(int i) { Touch(i); SetKeyBottom(i, 0); }
  void FullKeyTop(int i) { Touch(i); SetKeyTop(i, kLastKey); }

  // The zone pictures (127 x 7 units): a mouse press at height y makes the nearest instrument
  // current; a move to x with the left button sets the bottom while x stays below top - 1, with the
  // right button the top while x stays above bottom + 1.
  void ZonePress(double y);
  void ZoneDrag(ZoneKind kind, double x, bool leftButton);

  // The value slider's hand-over in combination mode: "Vol" or "Pan" set the current
  // instrument's volume or pan; other tags and anything while LoadingRecord is set are ignored.
  void SliderEntry(const std::string& tag, int value);

  // Shows every value, the name and the effect labels again (window activation).
  void ShowAll();
  // The window's effect labels show these (the effect editor's edits as they happen).
  void ShowEffects(const EffectSummary& effects) {
    if (m_view) m_view->ShowEffects(effects);
  }

  // For parameter-change numbers 0..111: the value sent and the text shown.
  CombiReading ReadParameter(int parameter) const;

  // ProgramSelectOwner.
  int ChannelCount() const override { return kInstrumentCount; }
  std::string ChannelName(int channel) const override;
  int CurrentChannel() const override { return m_current; }
  void SetCurrentChannel(int channel) override { Touch(channel); }
  ProgramChoice Choice(int channel) const override;
  int Volume(int channel) const override { return Instrument(channel).volume; }
  void ChooseProgram(ProgramList list, int row) override;
  bool ToggleOn() override;
  void SetVolume(int value) override { SetVolume(m_current, value); }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i < 0 ? 0 : (i >= kInstrumentCount ? 7 : i)); }
  static bool Valid(int i) { return i >= 0 && i < kInstrumentCount; }
  void Show(int i, CombiField f, int value, std::string_view text, bool summary = false);
  void ShowProgram(int i);
  void ShowChannel(int i);
  void ShowSwitch(int i, CombiSwitch s);
  void Send(CombiParam p, int i, int value);
  void Follow(const RecordChange& change);
  void Load();
  void WriteThrough(int i);
  void SetZone(int i, int CombiInstrument::*member, int value, int low, int high, CombiParam p, CombiField f);

  Session& m_session;
  std::array<CombiInstrument, kInstrumentCount> m_ins{};
  int m_listening = 0;
  // Each instrument's entry as the model wrote it last (or built it after a load).
  std::array<std::array<Byte, kInstrumentSize>, kInstrumentCount> m_encoded{};
  int m_current = 0;
  CombiEditorView* m_view = nullptr;
  CombiEditorView* m_summary = nullptr;
};

// The listing of `tonebench-cli decode --combination`: "name: " and the 10 name characters, then
// for every parameter-change number 0..111 the number, the value sent and the shown text,
// tab-separated. Program names come from bank A of the session's store.
std::string CombiDecodeListing(Session& session, const Bytes& combination);

}  // namespace tb
