// What the combination editor sends and shows for each parameter-change number, and the listing
// of `tonebench-cli decode --combination`.
#include <algorithm>

#include "editors/combination/combi_editor_model.h"

namespace tb {

namespace {

// The rows of the parameter-change table in number order (eight numbers each).
constexpr CombiParam kRows[] = {
    CombiParam::Program,   CombiParam::Volume,  CombiParam::Channel, CombiParam::KeyTop,  CombiParam::KeyBottom,
    CombiParam::VelocityTop, CombiParam::VelocityBottom, CombiParam::Transpose, CombiParam::Detune,
    CombiParam::SwitchP,   CombiParam::SwitchD, CombiParam::SwitchA, CombiParam::SwitchC, CombiParam::Pan,
};

std::string Printable(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; },
                  ' ');
  return text;
}

}  // namespace

CombiReading CombiEditorModel::ReadParameter(int parameter) const {
  CombiReading r;
  r.parameter = parameter;
  if (parameter < 0 || parameter > kLastInstrumentParameter) return r;
  const int i = parameter % kInstrumentCount;
  const CombiInstrument& in = m_ins[Index(i)];
  auto number = [&r](int v) {
    r.value = v;
    r.text = std::to_string(v);
  };
  auto onOff = [&r](bool on) {
    r.value = on ? 1 : 0;
    r.text = OnOffText(on);
  };
  switch (kRows[parameter / kInstrumentCount]) {
    case CombiParam::Program:
      r.value = ProgramSendValue(in);
      r.text = ProgramPanelText(m_session.store.ProgramBank(kBankA), in);
      break;
    case CombiParam::Volume: number(in.volume); break;
    case CombiParam::Channel:
      r.value = in.channel;
      r.text = std::to_string(in.channel + 1);
      break;
    case CombiParam::KeyTop:
      r.value = in.keyTop;
      r.text = ZoneKeyText(in.keyTop);
      break;
    case CombiParam::KeyBottom:
      r.value = in.keyBottom;
      r.text = ZoneKeyText(in.keyBottom);
      break;
    case CombiParam::VelocityTop: number(in.velocityTop); break;
    case CombiParam::VelocityBottom: number(in.velocityBottom); break;
    case CombiParam::Transpose: number(in.transpose); break;
    case CombiParam::Detune: number(in.detune); break;
    case CombiParam::SwitchP: onOff(in.Switch(CombiSwitch::P)); break;
    case CombiParam::SwitchD: onOff(in.Switch(CombiSwitch::D)); break;
    case CombiParam::SwitchA: onOff(in.Switch(CombiSwitch::A)); break;
    case CombiParam::SwitchC: onOff(in.Switch(CombiSwitch::C)); break;
    case CombiParam::Pan:
      r.value = in.pan;
      r.text = InstrumentPanText(in.pan);
      break;
  }
  return r;
}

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
