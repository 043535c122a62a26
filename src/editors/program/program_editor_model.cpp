/*
 * Keeps a decoded copy of the program edit buffer's bytes in m_store, shows them through the
 * editor and summary views, sends a parameter change for each user edit and writes the changed
 * bytes back to the buffer. Loading runs every offset of DecodeOrder through SetByte under a
 * LoadingGuard, so the setters only store bytes. Outside loading, SetByte dispatches by the byte's
 * kind to SetWhole, SetPacked, SetMode or SetMultisoundBank, which recompute shown values, update
 * the views and send; WriteThrough then compares the rebuilt record with m_encoded. The buffer's
 * change notifications come back through Follow, which skips edits tagged with this model.
 */
#include "editors/program/program_editor_model.h"

#include <algorithm>
#include <optional>

#include "midi/message_set.h"

namespace tb {

// Subscribes to the buffer, then stores its bytes in DecodeOrder with the loading flag raised, so
// nothing is shown or sent here; m_encoded is built last so the first WriteThrough compares
// against what was loaded.
ProgramEditorModel::ProgramEditorModel(Session& session) : m_session(session) {
  m_listening = m_session.store.program.Listen([this](const RecordChange& change) { Follow(change); });
  LoadingGuard loading(m_session);
  for (const int offset : DecodeOrder()) SetByte(offset, m_session.store.program.Record()[static_cast<std::size_t>(offset)]);
  m_encoded = BuildRecord(Name());
}

// Unlistens with the token Listen returned, since the registered lambda captures this model.
ProgramEditorModel::~ProgramEditorModel() { m_session.store.program.Unlisten(m_listening); }

void ProgramEditorModel::Follow(const RecordChange& change) {
  // A replaced record is reloaded whichever editor caused it, because this check comes before the
  // own-edit check below.
  if (change.kind == RecordChange::Kind::Replaced) {
    Load();
    return;
  }
  // Edits this model wrote through itself are skipped: its views already show them.
  if (change.editor == this) return;
  // Another editor changed the name (a name box) or the effect block (the effect editor).
  if (change.Touches(0, kNameLength) && m_view) m_view->ShowName(Name());
  if (change.Touches(kProgramEffectOffset, kEffectBlockSize) && m_view) m_view->ShowEffects(Effects());
  // The summary is refilled for any edit from another editor, whether or not it touched the name
  // or the effects.
  if (m_summaryView) ShowProgramSummary();
}

void ProgramEditorModel::DecodeProgram(const Bytes& record) {
  // A full-length record replaces the whole buffer; the bytes reach this model through Load when
  // the buffer reports the replacement to Follow.
  if (record.size() >= kProgramRecordSize) {
    m_session.store.program.Replace(record);
    return;
  }
  // Only the name changes; the stored bytes keep their values.
  m_session.store.program.EditName(RecordName(record), this);
  if (m_view) m_view->ShowName(Name());
  if (m_summaryView) ShowProgramSummary();
}

void ProgramEditorModel::Load() {
  LoadingGuard loading(m_session);
  const Bytes& record = m_session.store.program.Record();
  for (const int offset : DecodeOrder()) SetByte(offset, record[static_cast<std::size_t>(offset)]);
  // With a summary view, ShowProgramSummary also stores a card bank back as 16; without one,
  // RewriteMultisoundBytes runs for each oscillator instead.
  if (m_summaryView) {
    ShowProgramSummary();
  } else {
    RewriteMultisoundBytes(0);
    RewriteMultisoundBytes(1);
  }
  RefreshProgramEditor();
  // Rebuilt after the rewrites and the refresh, so bytes they changed do not count as a user edit
  // in the next WriteThrough.
  m_encoded = BuildRecord(Name());
}

void ProgramEditorModel::WriteThrough() {
  const Bytes now = BuildRecord(Name());
  if (now == m_encoded) return;
  // Only the bytes this edit changed: bytes the editor shows differently (a value out of range,
  // the waveshape bytes it does not edit) stay as the record has them until the user sets them.
  Bytes part(m_session.store.program.Record().begin() + static_cast<std::ptrdiff_t>(kNameLength),
             m_session.store.program.Record().begin() + static_cast<std::ptrdiff_t>(kProgramEffectOffset));
  // Starts from the buffer's own bytes and overlays only indices where the new build differs from
  // the last one. Waveshape bytes are 0 in both builds, so the buffer's waveshape bytes are never
  // replaced; a stored drum kit byte of 5 builds as 1 both times while the mode stays drums, so
  // the buffer keeps 5 until the mode or that byte changes.
  for (std::size_t i = kNameLength; i < kProgramEffectOffset && i < now.size() && i < m_encoded.size(); ++i)
    if (now[i] != m_encoded[i]) part[i - kNameLength] = now[i];
  m_encoded = now;
  // Tagged with this model so Follow skips the resulting change; the name and the effect block are
  // outside the written range.
  m_session.store.program.Edit(kNameLength, part, this);
}

// Unlike BuildRecord, this cuts the stored drum kit byte itself, so m_store holds 1 afterwards;
// nothing is shown or sent for that change.
Bytes ProgramEditorModel::EncodeProgram(std::string_view name) {
  // In mode 2 oscillator 1 plays drum kit 0 or 1.
  Byte& drumKit = m_store.common[kOffsetMultisound[0] - kCommonOffset];
  if (m_store.OscMode() == kOscModeDrums && drumKit > 1) drumKit = 1;
  return BuildRecord(name);
}

Bytes ProgramEditorModel::BuildRecord(std::string_view name) const {
  // Fitted name, common block, both oscillator blocks with offsets kWaveshapeFirst..kWaveshapeLast
  // written as 0, one zero byte, then the buffer's effect block; resize pads with zeros or cuts to
  // kProgramRecordSize.
  Bytes r;
  r.reserve(kProgramRecordSize);
  const std::string fitted = FitName(name);
  r.insert(r.end(), fitted.begin(), fitted.end());
  r.insert(r.end(), m_store.common.begin(), m_store.common.end());
  for (const auto& block : m_store.osc) {
    r.insert(r.end(), block.begin(), block.begin() + kWaveshapeFirst);
    r.insert(r.end(), kWaveshapeLast - kWaveshapeFirst + 1, Byte{0});
    r.insert(r.end(), block.begin() + kWaveshapeLast + 1, block.end());
  }
  r.push_back(0);  // offset 142
  const Bytes fx = m_session.store.program.EffectBlock();
  r.insert(r.end(), fx.begin(), fx.end());
  r.resize(kProgramRecordSize, 0);
  // In mode 2 oscillator 1 plays drum kit 0 or 1 (the editor keeps showing what it holds).
  Byte& drumKit = r[static_cast<std::size_t>(kOffsetMultisound[0])];
  // Only the built copy is cut; m_store keeps the larger value.
  if (m_store.OscMode() == kOscModeDrums && drumKit > 1) drumKit = 1;
  return r;
}

void ProgramEditorModel::SetByte(int offset, Byte value) {
  const ByteInfo& info = ProgramByteInfo(offset);
  // Evaluated only for kinds that have field rows: Multisound and NotDecoded bytes have fieldCount
  // 0, so their firstField does not name one of their own fields.
  const auto field = [&info]() -> const ParamField& {
    return ProgramFields()[static_cast<std::size_t>(info.firstField)];
  };
  switch (info.kind) {
    case ByteKind::NotDecoded: return;
    case ByteKind::Whole: SetWhole(field(), value); break;
    // Pan is stored capped at 15; during a load m_encoded is built from the capped store, so the
    // buffer keeps its own byte until the pan itself is edited.
    case ByteKind::Pan: SetWhole(field(), std::min<Byte>(value, 15)); break;
    case ByteKind::OscMode: SetMode(value); break;
    case ByteKind::Packed: SetPacked(info, offset, value); break;
    case ByteKind::Multisound: m_store.At(offset) = value; break;
    // The bank setter shows, sends and writes through on its own, so the common tail below is
    // skipped.
    case ByteKind::Bank: SetMultisoundBank(info.osc, value); return;  // writes through itself
  }
  // No write-back while loading, since the bytes came from the buffer.
  if (!m_session.LoadingRecord) WriteThrough();
}

void ProgramEditorModel::SetMultisound(int osc, Byte value) {
  if (osc == 0 || osc == 1) SetByte(kOffsetMultisound[osc], value);
}

void ProgramEditorModel::SetOctave(int osc, Byte value) {
  if (osc == 0 || osc == 1) SetByte(kOffsetOctave[osc], value);
}

void ProgramEditorModel::SetOscillatorByte(int osc, int blockOffset, Byte value) {
  // The block offset is checked against kOscBlockSize before it becomes a record offset, so it
  // cannot reach past its oscillator's block.
  if ((osc == 0 || osc == 1) && blockOffset >= 0 && blockOffset < kOscBlockSize)
    SetByte(kOscOffset[osc] + blockOffset, value);
}

void ProgramEditorModel::SetWhole(const ParamField& f, Byte value) {
  m_store.At(f.offset) = value;
  // While loading only the byte is stored; shown values are left to the refresh that follows a
  // load.
  if (m_session.LoadingRecord) return;
  const int shown = ShownValueOf(f, value);
  m_store.SetShown(f.osc, f.slot, shown);
  ShowField(f, shown);
  SendParameterChange(m_session, f.parameter, SentValue(f, shown));
}

void ProgramEditorModel::SetPacked(const ByteInfo& info, int offset, Byte value) {
  const Byte before = m_store.At(offset);
  m_store.At(offset) = value;
  if (m_session.LoadingRecord) return;
  const auto fields = ProgramFields().subspan(static_cast<std::size_t>(info.firstField),
                                              static_cast<std::size_t>(info.fieldCount));
  // Every field of the byte is shown before any change is sent.
  for (const ParamField& f : fields) {
    const int shown = ShownValueOf(f, value);
    m_store.SetShown(f.osc, f.slot, shown);
    ShowField(f, shown);
  }
  for (const ParamField& f : fields) {
    // Segments compare their on/polarity state, others their raw bits rather than shown values, so
    // Hold going from byte 2 to 4 (raw 1 to 2, shown 1 both times) still sends. Example: offset 29
    // going from 0x01 to 0x81 changes only KeySync, so only parameter 16 is sent.
    const bool changed = IsSegment(f.field) ? SegmentState(f.field, before) != SegmentState(f.field, value)
                                            : RawValueOf(f, before) != RawValueOf(f, value);
    if (changed) SendParameterChange(m_session, f.parameter, SentValue(f, ShownValueOf(f, value)));
  }
}

void ProgramEditorModel::SetMode(Byte value) {
  Byte& stored = m_store.common[kOffsetOscMode - kCommonOffset];
  const Byte before = stored;
  stored = value;
  m_store.SetShown(kCommonOsc, 0, value);  // also while loading
  if (m_session.LoadingRecord) return;
  if (m_view) {
    m_view->EnableOsc2Multisound(value == kOscModeDouble);
    m_view->ShowSlot(kCommonOsc, 0, value, EntryOr(OscModeNames(), value, value).View());
  }
  // Parameter 0 is sent on every call, even when the value is unchanged.
  SendParameterChange(m_session, 0, value);
  // Only a real mode change relabels oscillator 1's multisound: in drums mode a byte of 0 shows
  // "Drum Kit 1" and any other byte "Drum Kit 2".
  if (value != before) {
    const Byte ms = m_store.MultisoundByte(0);
    ShowMultisound(0, value == kOscModeDrums ? ShownText::Ref(kDrumKitCaptions[ms == 0 ? 0 : 1])
                                             : MultisoundLabel(0));
  }
}

void ProgramEditorModel::SetMultisoundBank(int osc, Byte value) {
  if (osc != 0 && osc != 1) return;
  Byte& bank = m_store.common[kOffsetBank[osc] - kCommonOffset];
  bank = value;
  if (m_session.LoadingRecord) return;
  const Byte ms = m_store.MultisoundByte(osc);
  ShownText text;
  if (value < kCardBank) {
    text = m_store.OscMode() == kOscModeDrums ? ShownText::Ref(kDrumKitCaptions[ms == 0 ? 0 : 1])
                                              : RomMultisoundText(m_session.tables.MultisoundNames(), ms);
  } else {
    // Any bank value at or above kCardBank is stored as kCardBank itself.
    bank = kCardBank;
    text = CardMultisoundText(m_session.tables.MultisoundNames(), ms);
  }
  ShowMultisound(osc, text);
  // The multisound parameter carries bank and number together (see MultisoundValue); oscillator
  // 2's parameter number is shifted by kOsc2ParameterShift.
  SendParameterChange(m_session, 24 + osc * kOsc2ParameterShift, MultisoundValue(osc));
  // Needed here because SetByte returns before its own write-through for bank bytes.
  WriteThrough();
}

void ProgramEditorModel::AdvanceSegment(int osc, int slot) {
  constexpr int kFirstSegmentSlot = 39;
  constexpr int kFirstSegmentByte = 38;
  if ((osc != 0 && osc != 1) || slot < kFirstSegmentSlot || slot > kFirstSegmentSlot + 15) return;
  // Slots 39..54 form four rows of four segments, row r stored in oscillator block byte 38 + r.
  // Example: slot 45 is row 1, so first is 43, the byte is block offset 39 and the advanced
  // segment is n = 2.
  const int row = (slot - kFirstSegmentSlot) / 4;
  const int first = kFirstSegmentSlot + row * 4;
  int byte = 0;
  for (int n = 0; n < 4; ++n) {
    // Shown states outside 0..2 are clamped. Each segment sets bit n when on and bit n+4 when its
    // state is 2; with states 0, 1, 1, 2 and slot 45 advanced from 1 to 2, the byte becomes
    // 2+4+8+64+128 = 0xCE.
    int state = std::clamp(m_store.Shown(osc, first + n), 0, 2);
    if (first + n == slot) state = (state + 1) % 3;
    if (state > 0) byte |= 1 << n;
    if (state == 2) byte |= 1 << (n + 4);
  }
  // Goes through SetByte as a packed byte, so only segments whose state changed send a parameter
  // change.
  SetOscillatorByte(osc, kFirstSegmentByte + row, static_cast<Byte>(byte));
}

void ProgramEditorModel::SetProgramParameter(int osc, int slot, int value) {
  if (m_session.LoadingRecord) return;
  const int offset = NumericSlotOffset(osc, slot);
  // Slots without a single-field byte (packed, LED, multisound, octave) map to -1 and are ignored.
  if (offset < 0) return;
  // The value is clamped to -255..255 before StoredByteOf turns it into a byte.
  SetByte(offset, StoredByteOf(std::clamp(value, -255, 255)));
  if (!m_view) return;
  std::optional<EnvelopeId> redraw;
  // Common slots 10..15 redraw the pitch envelope; oscillator slots 18..25 that oscillator's
  // filter envelope and 32..38 its amplifier envelope.
  if (osc == kCommonOsc && slot >= 10 && slot <= 15) redraw = EnvelopeId::Pitch;
  if (osc >= 0 && slot >= 18 && slot <= 25) redraw = osc == 0 ? EnvelopeId::Filter1 : EnvelopeId::Filter2;
  if (osc >= 0 && slot >= 32 && slot <= 38) redraw = osc == 0 ? EnvelopeId::Amp1 : EnvelopeId::Amp2;
  if (redraw) m_view->DrawEnvelope(*redraw, Envelope(*redraw));
}

void ProgramEditorModel::ShowField(const ParamField& f, int shown) {
  if (!m_view) return;
  // Hold and KeySync fields go to LED pictures; all others to a slot label with FieldText.
  if (IsLed(f.field))
    m_view->ShowLed(f.osc, f.slot, shown != 0);
  else
    m_view->ShowSlot(f.osc, f.slot, shown, FieldText(f, shown).View());
}

void ProgramEditorModel::ShowMultisound(int osc, ShownText text) {
  // The slot's shown value is the multisound byte alone, never the bank, whatever text is passed.
  const int ms = m_store.MultisoundByte(osc);
  m_store.SetShown(osc, kSlotMultisound, ms);
  if (m_view) m_view->ShowSlot(osc, kSlotMultisound, ms, text.View());
}

int ProgramEditorModel::SentValue(const ParamField& f, int shown) const {
  // The multisound field's sent value comes from the bank and multisound bytes, not from the shown
  // value.
  if (f.field == Field::Multisound) return MultisoundValue(f.osc);
  return SentValueOf(f, shown);
}

int ProgramEditorModel::MultisoundValue(int osc) const {
  const int ms = m_store.MultisoundByte(osc);
  // A card bank adds kRomMultisoundCount: card multisound 3 is sent as kRomMultisoundCount + 3,
  // ROM multisound 3 as 3.
  return m_store.BankByte(osc) >= kCardBank ? kRomMultisoundCount + ms : ms;
}

}  // namespace tb
