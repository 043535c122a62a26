/*
 * Builds the texts and pictures the program display shows. ShownText holds a view into a table
 * entry or a number written into its own buffer, and EntryOr chooses between the two. FieldText
 * and the multisound helpers pick the table for a field, and ProgramValueText ties them to a
 * parameter number. MakeEffectSummary decodes an effect block's bytes, and MakeEnvelopePicture
 * lays out the small envelope line drawings.
 */
#include "editors/program/program_display.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tb {

// Ref keeps only a view, so the table it points into must outlive the ShownText.
ShownText ShownText::Ref(std::string_view text) {
  ShownText t;
  t.m_ref = text;
  return t;
}

ShownText ShownText::Number(long long value) {
  ShownText t;
  t.m_owned = true;
  const auto result = std::to_chars(t.m_buffer.data(), t.m_buffer.data() + t.m_buffer.size(), value);
  t.m_length = static_cast<std::size_t>(result.ptr - t.m_buffer.data());
  return t;
}

ShownText ShownText::CardNumber(int number) {
  ShownText t = Number(number);
  // The digits are shifted right by two and " C" is put in front, so card number 5 reads " C5".
  std::memmove(t.m_buffer.data() + 2, t.m_buffer.data(), t.m_length);
  t.m_buffer[0] = ' ';
  t.m_buffer[1] = 'C';
  t.m_length += 2;
  return t;
}

ShownText EntryOr(const TextTable& table, long long index, long long plain) {
  // A negative or past-the-end index falls back to the plain number, so an unnamed value still
  // shows as digits.
  if (index >= 0 && static_cast<unsigned long long>(index) < table.size())
    return ShownText::Ref(table[static_cast<std::size_t>(index)]);
  return ShownText::Number(plain);
}

ShownText FieldText(const ParamField& f, int shown) {
  switch (f.field) {
    case Field::Key: return EntryOr(KeyNames(), shown, shown);
    // Octave names are indexed from shown + 2, so shown -2 takes the first name.
    case Field::Octave: return EntryOr(OctaveNames(), shown + 2LL, shown);
    case Field::Pan: return EntryOr(PanNames(), shown, shown);
    case Field::OscMode: return EntryOr(OscModeNames(), shown, shown);
    case Field::Assign: return EntryOr(AssignNames(), shown, shown);
    case Field::Hold:
    case Field::KeySync: return EntryOr(OffOnNames(), shown, shown);
    case Field::Wave: return EntryOr(WaveNames(), shown, shown);
    case Field::MgOsc: return EntryOr(MgOscNames(), shown, shown);
    case Field::KbdTrackVdf:
    case Field::KbdTrackVda: return EntryOr(KbdTrackModeNames(), shown, shown);
    case Field::SwPolA:
    case Field::SwPolD:
    case Field::SwPolS:
    case Field::SwPolR: return EntryOr(SwPolNames(), shown, shown);
    default: return ShownText::Number(shown);
  }
}

ShownText CardMultisoundText(const TextTable& names, int number) {
  // Card names follow the ROM names in the same table, so card 3 is entry kRomMultisoundCount + 3;
  // an unnamed card shows as " C3".
  const long long index = kRomMultisoundCount + static_cast<long long>(number);
  if (number >= 0 && static_cast<unsigned long long>(index) < names.size())
    return ShownText::Ref(names[static_cast<std::size_t>(index)]);
  return ShownText::CardNumber(number);
}

ShownText RomMultisoundText(const TextTable& names, int number) {
  // Only the ROM part of the table is searched, so a larger number shows as digits rather than as
  // a card name.
  const std::size_t rom = std::min<std::size_t>(names.size(), kRomMultisoundCount);
  if (number >= 0 && static_cast<std::size_t>(number) < rom) return ShownText::Ref(names[static_cast<std::size_t>(number)]);
  return ShownText::Number(number);
}

ShownText MultisoundValueText(const TextTable& names, int oscMode, int value) {
  // In drum mode a ROM value of 0 shows the first drum kit caption and any other value the second.
  if (value >= kRomMultisoundCount) return CardMultisoundText(names, value - kRomMultisoundCount);
  if (oscMode == kOscModeDrums) return ShownText::Ref(kDrumKitCaptions[value == 0 ? 0 : 1]);
  return RomMultisoundText(names, value);
}

std::optional<std::string> ProgramValueText(const TextTable& multisoundNames, int oscMode, int parameter, int value) {
  const ParamField* f = FieldOfParameter(parameter);
  if (!f) return std::nullopt;
  if (f->field == Field::Multisound) {
    if (value < 0) return std::nullopt;
    return MultisoundValueText(multisoundNames, oscMode, value).Str();
  }
  const std::optional<int> shown = ShownValueOfSent(*f, value);
  if (!shown) return std::nullopt;
  return FieldText(*f, *shown).Str();
}

EffectSummary MakeEffectSummary(const Bytes& fx) {
  const auto at = [&fx](std::size_t i) -> int { return i < fx.size() ? fx[i] : 0; };
  EffectSummary e;
  e.type1 = at(0);
  e.type2 = at(1);
  // Byte 8: bit 0 turns effect 1 on, bit 2 turns effect 2 on, and bits 4–5 hold the placement; for
  // example 0x25 gives both effects on and placement 2.
  const int flags = at(8);
  e.placement = (flags >> 4) & 3;
  e.effect1Text = EntryOr(EffectTypeNames(), e.type1, e.type1).Str();
  e.effect2Text = EntryOr(EffectTypeNames(), e.type2, e.type2).Str();
  e.placementText = EntryOr(EffectPlacementNames(), e.placement, e.placement).Str();
  e.effect1On = (flags & 1) != 0;
  e.effect2On = (flags & 4) != 0;
  return e;
}

EnvelopePicture MakeEnvelopePicture(const ProgramParamStore& s, EnvelopeId id) {
  EnvelopePicture p;
  int n = 0;
  // Each call fills the next line slot: five lines for pitch, six for filter and five for amp,
  // counted into lineCount.
  const auto line = [&p, &n](int x1, int y1, int x2, int y2) { p.lines[static_cast<std::size_t>(n++)] = {x1, y1, x2, y2}; };
  if (id == EnvelopeId::Pitch) {
    const auto v = [&s](int slot) { return s.Shown(kCommonOsc, slot); };
    p.scaleHeight = 210;
    p.zeroLineY = 105;
    const int sl = v(10), at = v(11), al = v(12), dt = v(13), rt = v(14), rl = v(15);
    // Levels are drawn at 100 minus the level, and the release part starts at a fixed x: 300 for
    // pitch, 400 for filter and amp.
    line(0, 100 - sl, at, 100 - al);
    line(at, 100 - al, at + dt, 100);
    line(at + dt, 100, 300, 100);
    line(300, 100, 300 + rt, 100 - rl);
    line(300 + rt, 100 - rl, 500, 100 - rl);
  } else if (id == EnvelopeId::Filter1 || id == EnvelopeId::Filter2) {
    const int osc = id == EnvelopeId::Filter1 ? 0 : 1;
    const auto v = [&s, osc](int slot) { return s.Shown(osc, slot); };
    p.scaleHeight = 210;
    p.zeroLineY = 98;
    const int at = v(18), al = v(19), dt = v(20), bp = v(21), st = v(22), sl = v(23), rt = v(24), rl = v(25);
    line(0, 100, at, 100 - al);
    line(at, 100 - al, at + dt, 100 - bp);
    line(at + dt, 100 - bp, at + dt + st, 100 - sl);
    line(at + dt + st, 100 - sl, 400, 100 - sl);
    line(400, 100 - sl, 400 + rt, 100 - rl);
    line(400 + rt, 100 - rl, 600, 100 - rl);
  } else {
    // Any other id is drawn as an amplifier envelope: Amp1 from oscillator 0 and the rest from
    // oscillator 1.
    const int osc = id == EnvelopeId::Amp1 ? 0 : 1;
    const auto v = [&s, osc](int slot) { return s.Shown(osc, slot); };
    p.scaleHeight = 110;
    const int at = v(32), al = v(33), dt = v(34), bp = v(35), st = v(36), sl = v(37), rt = v(38);
    line(0, 100, at, 100 - al);
    line(at, 100 - al, at + dt, 100 - bp);
    line(at + dt, 100 - bp, at + dt + st, 100 - sl);
    line(at + dt + st, 100 - sl, 400, 100 - sl);
    line(400, 100 - sl, 400 + rt, 100);
  }
  p.lineCount = n;
  return p;
}

}  // namespace tb
