// The program editor without its window: decode, encode, the setters of every decoded byte, the
// edit entry SetProgramParameter, and what the editor and the main window's summary show.
#pragma once

#include <string>
#include <string_view>

#include "core/session.h"
#include "editors/program/program_display.h"
#include "editors/program/program_editor_view.h"
#include "editors/program/program_param_store.h"

namespace tb {

// The value a parameter change carries for a parameter and the text the editor shows for it.
struct ParameterReading {
  int parameter = 0;
  int value = 0;
  std::string text;
};

class ProgramEditorModel {
 public:
  explicit ProgramEditorModel(Session& session);
  ~ProgramEditorModel();
  ProgramEditorModel(const ProgramEditorModel&) = delete;
  ProgramEditorModel& operator=(const ProgramEditorModel&) = delete;


  void SetView(ProgramEditorView* view) { m_view = view; }
  ProgramEditorView* View() const { return m_view; }
  void SetSummaryView(ProgramSummaryView* view) { m_summaryView = view; }

  const ProgramParamStore& Store() const { return m_store; }
  int OscMode() const { return m_store.OscMode(); }

  // Loads a record into the program edit buffer (the session's store.program), which this model
  // follows: the stored bytes, then the summary and a refresh of the editor. LoadingRecord is
  // raised throughout, so nothing is sent. A record shorter than 172 bytes changes only the name.
  void DecodeProgram(const Bytes& record);
  // The 172-byte record of the stored bytes with the name fitted to 10 characters and the effect
  // block of the program edit buffer.
  Bytes EncodeProgram(std::string_view name);
  // The name of the program edit buffer.
  std::string Name() const { return m_session.store.program.Name(); }

  // The setter of a decoded byte (record offsets 10..39, 40..90 without 82..86, 91..141 without
  // 133..137); other offsets are ignored. Each stores the byte; unless LoadingRecord is set it shows
  // the value and sends its parameter change(s).
  void SetByte(int offset, Byte value);
  void SetOscMode(Byte value) { SetByte(kOffsetOscMode, value); }
  void SetAssignHold(Byte value) { SetByte(kOffsetAssignHold, value); }
  void SetCutoffMgWave(Byte value) { SetByte(kOffsetCutoffMgWave, value); }
  void SetMultisound(int osc, Byte value);  // only stores; SetMultisoundBank shows and sends
  void SetMultisoundBank(int osc, Byte value);
  void SetOctave(int osc, Byte value);
  void SetOscillatorByte(int osc, int blockOffset, Byte value);

  // A switch-and-polarity button (oscillator slots 39..54) advances " " -> "+" -> "-" -> " ": the
  // byte of its row of four segments is rebuilt from their shown states (a segment that is off
  // gets polarity bit 0) and set.
  void AdvanceSegment(int osc, int slot);

  // The edit entry of the numeric slots: common slots 7..17 and 21..30, oscillator slots 0, 3..38,
  // 55, 56 and 59. Does nothing while LoadingRecord is set. Redraws the envelope the slot belongs to.
  void SetProgramParameter(int osc, int slot, int value);
  void SetProgramRanges() { tb::SetProgramRanges(m_store); }

  // Recomputes every shown value from the stored bytes and shows every bound slot. Rewrites a card
  // bank byte as 16 and, in mode 2, oscillator 2's drum kit byte above 1 as 1.
  void RefreshProgramEditor();
  // Fills the main window's summary (a card bank byte is stored back as 16) and returns it.
  ProgramSummary ShowProgramSummary();
  EffectSummary Effects() const;
  // The editor's effect labels show these (the effect editor's edits as they happen).
  void ShowEffects(const EffectSummary& effects) {
    if (m_view) m_view->ShowEffects(effects);
  }
  EnvelopePicture Envelope(EnvelopeId id) const { return MakeEnvelopePicture(m_store, id); }

  // The multisound label's text of an oscillator by the refresh rules (without rewriting).
  std::string MultisoundText(int osc) const;
  // For parameter-change numbers 0..150: the value the editor sends and the text it shows, from
  // the stored bytes.
  ParameterReading ReadParameter(int parameter) const;

 private:
  void SetWhole(const ParamField& f, Byte value);
  void SetPacked(const ByteInfo& info, int offset, Byte value);
  void SetMode(Byte value);
  void ShowField(const ParamField& f, int shown);
  int SentValue(const ParamField& f, int shown) const;
  int MultisoundValue(int osc) const;
  ShownText MultisoundLabel(int osc) const;
  void RewriteMultisoundBytes(int osc);
  void ShowMultisound(int osc, ShownText text);
  // The buffer follows: the bytes an edit changed are written into it.
  void WriteThrough();
  // The record of the stored bytes without changing them (EncodeProgram cuts the drum kit byte).
  Bytes BuildRecord(std::string_view name) const;
  void Follow(const RecordChange& change);
  void Load();

  Session& m_session;
  ProgramParamStore m_store;
  ProgramEditorView* m_view = nullptr;
  ProgramSummaryView* m_summaryView = nullptr;
  int m_listening = 0;
  Bytes m_encoded;  // the record as built from the stored bytes after the last load or write
};

// The listing of `tonebench-cli decode`: "name: " and the 10 name characters, then for every
// parameter-change number 0..150 the number, the value sent and the shown text, tab-separated.
// Control characters in the name are listed as spaces.
// Decodes through a program editor model on the session (its program edit buffer takes the
// program).
std::string DecodeListing(Session& session, const Bytes& program);

}  // namespace tb
