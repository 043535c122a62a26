// What the combination editor sends and shows for each parameter-change number, and the listing
// of `tonebench-cli decode --combination`.
#include <algorithm>

#include "editors/combination/combi_editor_model.h"

namespace tb {

namespace {

// Control characters and DEL become spaces, so a name or text holding them cannot break a line or
// column of the tab-separated listing.
std::string Printable(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; },
                  ' ');
  return text;
}

}  // namespace

// A number with no table row returns value 0 and an empty text. Instrument numbers run fastest:
// the instrument is parameter modulo kInstrumentCount.
CombiReading CombiEditorModel::ReadParameter(int parameter) const {
  CombiReading r;
  r.parameter = parameter;
  const auto row = CombiParamOfNumber(parameter);
  if (!row) return r;
  const CombiInstrument& in = m_ins[Index(parameter % kInstrumentCount)];
  switch (*row) {
    case CombiParam::Program: r.value = ProgramSendValue(in); break;
    case CombiParam::Volume: r.value = in.volume; break;
    case CombiParam::Channel: r.value = in.channel; break;
    case CombiParam::KeyTop: r.value = in.keyTop; break;
    case CombiParam::KeyBottom: r.value = in.keyBottom; break;
    case CombiParam::VelocityTop: r.value = in.velocityTop; break;
    case CombiParam::VelocityBottom: r.value = in.velocityBottom; break;
    case CombiParam::Transpose: r.value = in.transpose; break;
    case CombiParam::Detune: r.value = in.detune; break;
    case CombiParam::SwitchP: r.value = in.Switch(CombiSwitch::P); break;
    case CombiParam::SwitchD: r.value = in.Switch(CombiSwitch::D); break;
    case CombiParam::SwitchA: r.value = in.Switch(CombiSwitch::A); break;
    case CombiParam::SwitchC: r.value = in.Switch(CombiSwitch::C); break;
    case CombiParam::Pan: r.value = in.pan; break;
  }
  // The same texts the MIDI monitor gives a parameter change carrying this value.
  r.text = CombiValueText(m_session.store.ProgramBank(kBankA), *row, r.value).value_or(std::to_string(r.value));
  return r;
}

// The temporary model decodes into the session's own combination edit buffer, so after the listing
// that buffer holds the decoded record.
std::string CombiDecodeListing(Session& session, const Bytes& combination) {
  CombiEditorModel model(session);
  model.DecodeCombination(combination);
  std::string out = "name: " + Printable(session.store.combination.Name()) + "\n";
  for (int p = 0; p <= kLastInstrumentParameter; ++p) {
    const CombiReading r = model.ReadParameter(p);
    out += std::to_string(p);
    out += '\t';
    out += std::to_string(r.value);
    out += '\t';
    out += Printable(r.text);
    out += '\n';
  }
  return out;
}

}  // namespace tb
