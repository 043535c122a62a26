/*
 * Turns a parameter number and value into a name and a value text for the session's mode. The
 * program, combination or multi table is asked first, and the effect block's texts are the
 * fallback. Program names read from records are converted to UTF-8, and CurrentParameterContext
 * gathers what Parameter reads.
 */
#include "editors/parameter_names/editor_parameter_namer.h"

#include "core/records.h"

#include "editors/combination/combi_record.h"
#include "editors/drums/drum_key.h"
#include "editors/effects/effect_text.h"
#include "editors/multi/multi_channel.h"
#include "editors/program/program_display.h"
#include "editors/program/program_parameter_names.h"

namespace tb {

namespace {

// A program's name panel text holds the program's name, one byte a character (Latin-1) as the
// editors show record names; the namer's texts are UTF-8.
std::optional<std::string> FromRecordText(std::optional<std::string> text) {
  // An empty result passes through unchanged.
  if (!text) return text;
  return RecordTextToUtf8(*text);
}

}  // namespace

std::optional<ParameterText> EditorParameterNamer::Parameter(const ParameterContext& context, int parameter,
                                                              int value) const {
  // A known mode whose table has no entry breaks out of the switch, so the number is then tried as
  // an effect parameter; any other mode returns nothing at once.
  switch (context.mode) {
    case kModeProgram:
      if (FieldOfParameter(parameter))
        return ParameterText{ProgramParameterChangeName(parameter),
                             ProgramValueText(m_session.tables.MultisoundNames(), context.oscMode, parameter, value)};
      break;
    case kModeCombi:
      if (const auto row = CombiParamOfNumber(parameter)) {
        auto text = CombiValueText(m_session.store.ProgramBank(kBankA), *row, value);
        // Only the Program row shows a record name, so only its text goes through the Latin-1
        // conversion; the multi Prg field below is handled the same way.
        return ParameterText{CombiParameterName(parameter), *row == CombiParam::Program ? FromRecordText(text) : text};
      }
      break;
    case kModeMulti:
      if (const auto p = MultiParameterOf(parameter)) {
        auto text = MultiValueText(m_session.store, p->field, value);
        return ParameterText{MultiParameterName(parameter), p->field == MultiField::Prg ? FromRecordText(text) : text};
      }
      break;
    default: return std::nullopt;
  }
  const auto effect = EffectParameterChangeText(context.mode, context.effectTypes, parameter, value);
  if (!effect) return std::nullopt;
  return ParameterText{effect->name, effect->value};
}

std::optional<ParameterText> EditorParameterNamer::DrumParameter(int entry, int parameter, int value) const {
  const auto name = DrumParameterName(entry, parameter);
  if (!name) return std::nullopt;
  return ParameterText{*name, DrumValueText(m_session.tables.DrumSoundNames(), parameter, value)};
}

ParameterContext CurrentParameterContext(const Session& session) {
  ParameterContext c;
  c.mode = session.DeviceMode;
  const DeviceStore& store = session.store;
  const Bytes& program = store.program.Record();
  // A program buffer too short to hold the oscillator mode byte counts as mode 0; each missing
  // effect type byte below also counts as 0.
  c.oscMode = program.size() > kOffsetOscMode ? program[kOffsetOscMode] : 0;
  // In any mode other than these three, no record is chosen and the effect types are left as
  // ParameterContext sets them.
  const RecordBuffer* owner = session.DeviceMode == kModeProgram ? &store.program
                              : session.DeviceMode == kModeCombi ? &store.combination
                              : session.DeviceMode == kModeMulti ? &store.multi
                                                                 : nullptr;
  if (owner) {
    const Bytes& record = owner->Record();
    for (std::size_t u = 0; u < 2; ++u) {
      // The two effect types sit in consecutive bytes starting at the record's effect offset.
      const std::size_t at = owner->EffectOffset() + u;
      c.effectTypes[u] = at < record.size() ? record[at] : 0;
    }
  }
  return c;
}

}  // namespace tb
