// The display side of the program editor model: the full refresh, the main window's summary, and
// reading a parameter back as the editor sends and shows it.
#include <algorithm>

#include "editors/program/program_editor_model.h"

namespace tb {

// Rewrites the oscillator's stored bank and multisound bytes in place before anything reads them.
// A bank byte at or above kCardBank is cut down to kCardBank. Otherwise, oscillator 1 in drum mode
// with a multisound above 1 is set to 1, so it names one of the two drum kits. For example, bank
// 20 becomes kCardBank, and oscillator 1 in drums with multisound 5 becomes 1.
void ProgramEditorModel::RewriteMultisoundBytes(int osc) {
  Byte& bank = m_store.common[kOffsetBank[osc] - kCommonOffset];
  Byte& ms = m_store.common[kOffsetMultisound[osc] - kCommonOffset];
  if (bank >= kCardBank)
    bank = kCardBank;
  else if (osc == 1 && m_store.OscMode() == kOscModeDrums && ms > 1)
    ms = 1;
}

// The bank is checked first, so a card bank shows its card name even in drum mode. Drum mode shows
// kit caption 0 for multisound 0 and caption 1 for any other value. Every other case reads the ROM
// name.
ShownText ProgramEditorModel::MultisoundLabel(int osc) const {
  const int ms = m_store.MultisoundByte(osc);
  if (m_store.BankByte(osc) >= kCardBank) return CardMultisoundText(m_session.tables.MultisoundNames(), ms);
  if (m_store.OscMode() == kOscModeDrums) return ShownText::Ref(kDrumKitCaptions[ms == 0 ? 0 : 1]);
  return RomMultisoundText(m_session.tables.MultisoundNames(), ms);
}

// Only oscillators 0 and 1 have a label; any other index gives an empty string.
std::string ProgramEditorModel::MultisoundText(int osc) const {
  return (osc == 0 || osc == 1) ? MultisoundLabel(osc).Str() : std::string();
}

EffectSummary ProgramEditorModel::Effects() const {
  return MakeEffectSummary(m_session.store.program.EffectBlock());
}

// The bytes are rewritten before each label is built and before the field loop reads the store, so
// the two agree. The field loop runs even with no view, because SetShown keeps the store's shown
// values current for later reads.
void ProgramEditorModel::RefreshProgramEditor() {
  const int mode = m_store.OscMode();
  if (m_view) {
    m_view->ShowName(Name());
    m_view->EnableOsc2Multisound(mode == kOscModeDouble);
  }
  for (int osc = 0; osc < 2; ++osc) {
    RewriteMultisoundBytes(osc);
    ShowMultisound(osc, m_view ? MultisoundLabel(osc) : ShownText());
  }
  // Mode, assign/hold, octaves, every other common and oscillator slot, in record order.
  for (const ParamField& f : ProgramFields()) {
    // The multisound was already shown, with its own label, by the loop above.
    if (f.field == Field::Multisound) continue;
    const int shown = ShownValueOf(f, m_store.At(f.offset));
    m_store.SetShown(f.osc, f.slot, shown);
    ShowField(f, shown);
  }
  if (!m_view) return;
  m_view->ShowEffects(Effects());
  for (const EnvelopeId id : {EnvelopeId::Pitch, EnvelopeId::Filter1, EnvelopeId::Filter2, EnvelopeId::Amp1,
                              EnvelopeId::Amp2})
    m_view->DrawEnvelope(id, Envelope(id));
}

// Both oscillators' bytes are normalised first, as in the full refresh. The summary is returned
// even when no summary window is listening.
ProgramSummary ProgramEditorModel::ShowProgramSummary() {
  RewriteMultisoundBytes(0);
  RewriteMultisoundBytes(1);
  ProgramSummary s;
  const int mode = m_store.OscMode();
  s.name = Name();
  s.osc2MultisoundEnabled = mode == kOscModeDouble;
  s.modeText = EntryOr(OscModeNames(), mode, mode).Str();
  for (int osc = 0; osc < 2; ++osc) {
    const auto o = static_cast<std::size_t>(osc);
    s.multisoundText[o] = MultisoundLabel(osc).Str();
    s.levelText[o] = std::to_string(m_store.osc[o][kOscLevel]);
    // Pans above 15 are read as entry 15 of the pan table.
    const int pan = std::min<int>(m_store.osc[o][kOscPan], 15);
    s.panText[o] = EntryOr(PanNames(), pan, pan).Str();
  }
  s.effects = Effects();
  if (m_summaryView) m_summaryView->ShowProgramSummary(s);
  return s;
}

// An unknown parameter returns a reading that has only its number set. A multisound reports its
// combined value and label. Any other field goes from the raw byte to the shown value, then to the
// value the editor sends and its text.
ParameterReading ProgramEditorModel::ReadParameter(int parameter) const {
  ParameterReading r;
  r.parameter = parameter;
  const ParamField* f = FieldOfParameter(parameter);
  if (!f) return r;
  if (f->field == Field::Multisound) {
    r.value = MultisoundValue(f->osc);
    r.text = MultisoundLabel(f->osc).Str();
    return r;
  }
  const int shown = ShownValueOf(*f, m_store.At(f->offset));
  r.value = SentValue(*f, shown);
  r.text = FieldText(*f, shown).Str();
  return r;
}

// The model decodes into the session's program buffer, and the name is read back from there. The
// output is a "name:" line, then one line per parameter from 0 up to kProgramParameterCount - 1:
// its number, the value and the text, separated by tabs.
std::string DecodeListing(Session& session, const Bytes& program) {
  ProgramEditorModel model(session);
  model.DecodeProgram(program);
  // A control character in a name (NUL, line ends) is listed as a space: one line stays one line.
  std::string name = session.store.program.Name();
  std::replace_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
  std::string out = "name: " + name + "\n";
  for (int p = 0; p < kProgramParameterCount; ++p) {
    const ParameterReading r = model.ReadParameter(p);
    out += std::to_string(p);
    out += '\t';
    out += std::to_string(r.value);
    out += '\t';
    out += r.text;
    out += '\n';
  }
  return out;
}

}  // namespace tb
