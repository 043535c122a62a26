// Names parameter changes the way the editors show them, from the editors' own tables: the
// program map and its value texts, the combination editor's rows and texts, the multi set-up's
// fields, the effect window's items and rows, the drum kit window's keys. Program names come from
// bank A of the session's store and the sound names from its tables (card names included), as
// they are when a message is shown. Used on the user-interface thread.
#pragma once

#include "core/session.h"
#include "midi/parameter_namer.h"

namespace tb {

class EditorParameterNamer final : public ParameterNamer {
 public:
  explicit EditorParameterNamer(const Session& session) : m_session(session) {}

  // Program mode: the program's numbers 0..150 and the effect block's 151..179; combination mode:
  // the instruments' 0..111 and the effect block's 112..140; multi mode: the channels' 0..111 and
  // the effect block's 112..140. Nothing in the other modes.
  std::optional<ParameterText> Parameter(const ParameterContext& context, int parameter, int value) const override;
  std::optional<ParameterText> DrumParameter(int entry, int parameter, int value) const override;

 private:
  const Session& m_session;
};

// The session's context now: its mode, the program edit buffer's oscillator mode and the effect
// types of the record the mode edits (none in drum kit mode and before start-up).
ParameterContext CurrentParameterContext(const Session& session);

}  // namespace tb
