// The receive side: one whole message (or a loaded single-record file) at a time.
#pragma once

#include <filesystem>

#include "core/session.h"

namespace tb {

// What DispatchMessage did with a message (for callers and tests; the user sees the status text).
enum class DispatchResult {
  Ignored, Global, ProgramBank, CombiBank, Program, Combi, DrumKits, Multi, AllData,
  DataFormatError, DataLoadCompleted, DataLoadError, WriteCompleted, WriteError,
  CardDrumNames, CardMultisoundNames, ModeReply
};

// Acts on one message by its function byte and length (the table of the module's answers).
DispatchResult DispatchMessage(Session& s, const Bytes& receiveBuffer);

// The undo step a received record makes ("Receive ORGAN 2"); empty for what replaces no record.
std::string ReceivedStepName(const Session& s, DispatchResult result);

// The receive loop's step for one message from the input: messages of 5 bytes or fewer are
// dropped; a universal (0x7E) message goes to the device inquiry first; then it is dispatched.
DispatchResult ReceiveMessage(Session& s, const Bytes& message);

// Writes the names of a card-name message to the names file, one 10-character name per line
// ending in CR LF. Returns an error text when the file cannot be written.
std::optional<std::string> WritePcmNameFile(const std::filesystem::path& path, const Bytes& message);

}  // namespace tb
