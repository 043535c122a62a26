/*
 * Decides which answer each outgoing module message draws, and runs the wait for it on the
 * caller's clock. Begin arms a wait and Sent starts its deadline. Received ends the wait on a
 * matching answer, or revives it when a probed module speaks. Check turns each expired deadline
 * into a resend, a probe or a give-up.
 */
#include "midi/answer_wait.h"

#include <algorithm>

#include "core/sysex_messages.h"

namespace tb {

namespace {

using namespace fn;

// The card name dumps have no fixed length; this bounds their time on the cable.
constexpr std::size_t kCardNamesAnswerLength = 4096;
constexpr std::size_t kShortAnswerLength = 6;
constexpr std::size_t kIdentityReplyLength = 15;
constexpr Byte kDeviceInquiry[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

struct AnswerRow {
  Byte sent;
  Byte answer;
  std::size_t length;
};
// Each request maps to the dump that answers it and to the length that sets that dump's time on
// the cable.
constexpr AnswerRow kRequests[] = {
    {kRequestProgram, kProgramDump, kProgramDumpLength},
    {kRequestCombi, kCombiDump, kCombiDumpLength},
    {kRequestMulti, kMultiDump, kMultiDumpLength},
    {kRequestDrumKits, kDrumKitsDump, kDrumKitsDumpLength},
    {kRequestGlobal, kGlobalDump, kGlobalDumpLength},
    {kRequestAllData, kAllDataDump, kAllDataDumpLength},
    {kRequestProgramBank, kProgramBankDump, kProgramBankDumpLength},
    {kRequestCombiBank, kCombiBankDump, kCombiBankDumpLength},
    {kRequestCardDrumNames, kCardDrumNames, kCardNamesAnswerLength},
    {kRequestCardMultisoundNames, kCardMultisoundNames, kCardNamesAnswerLength},
};
constexpr Byte kDumps[] = {kProgramDump, kCombiDump,  kProgramBankDump, kCombiBankDump,
                           kAllDataDump, kGlobalDump, kDrumKitsDump,    kMultiDump};

// F0 42 3n 30 fn ... F7: a message of the module's own set (any channel).
std::optional<Byte> ModuleFunction(std::span<const Byte> m) {
  // Needs at least six bytes framed as system exclusive, with the manufacturer and model bytes;
  // the low nibble of the third byte, the channel, is ignored.
  if (m.size() < 6 || m[0] != kSysExStart || m[1] != kKorgId || (m[2] & 0xF0) != kFormatBase ||
      m[3] != kModel03RW || m.back() != kSysExEnd)
    return std::nullopt;
  return m[4];
}

}  // namespace

std::span<const Byte> ModuleProbe() { return kDeviceInquiry; }

std::optional<ExpectedAnswer> ExpectedAnswerFor(std::span<const Byte> message) {
  if (std::ranges::equal(message, kDeviceInquiry)) return ExpectedAnswer{{}, true, kIdentityReplyLength};
  const auto function = ModuleFunction(message);
  if (!function) return std::nullopt;
  for (const auto& row : kRequests)
    if (*function == row.sent) return ExpectedAnswer{{row.answer}, false, row.length};
  if (std::ranges::find(kDumps, *function) != std::end(kDumps))
    return ExpectedAnswer{{kDataLoadCompleted, kDataLoadError}, false, kShortAnswerLength};
  if (*function == kWriteProgram || *function == kWriteCombi)
    return ExpectedAnswer{{kWriteCompleted, kWriteError}, false, kShortAnswerLength};
  return std::nullopt;
}

bool IsAnswer(const ExpectedAnswer& expected, std::span<const Byte> received) {
  if (expected.identityReply)
    return received.size() >= 6 && received[0] == kSysExStart && received[1] == kUniversalNonRealtime &&
           received[3] == 0x06 && received[4] == 0x02;
  const auto function = ModuleFunction(received);
  if (!function) return false;
  return *function == kDataFormatError || std::ranges::find(expected.functions, *function) != expected.functions.end();
}

void AnswerWait::Begin(const ExpectedAnswer& expected, std::chrono::milliseconds timeout, int lineRate,
                       int retries) {
  m_expected = expected;
  m_window = std::max(timeout, std::chrono::milliseconds(0));
  if (lineRate > 0)
    m_window += std::chrono::microseconds(expected.answerLength * 10 * 1'000'000 / static_cast<std::size_t>(lineRate));
  m_retries = std::max(retries, 0);
  m_retriesLeft = m_retries;
  m_attempts = 1;
  m_probing = false;
  m_revive = false;
  m_present = false;
  // No deadline until Sent, so Check stays at Waiting while the message is still going out.
  m_deadline = Clock::time_point::max();
  m_step = Step::Waiting;
}

void AnswerWait::Sent(Clock::time_point now) {
  if (m_step == Step::Waiting) m_deadline = now + m_window;
}

bool AnswerWait::Received(std::span<const Byte> message) {
  if (m_step != Step::Waiting) return false;
  if (IsAnswer(m_expected, message)) {
    m_step = Step::Answered;  // a late answer to the message itself ends the wait
    m_silent = false;
    return true;
  }
  // A probed module that answers anything is there again: the message goes out once more.
  static const ExpectedAnswer identity{{}, true, kIdentityReplyLength};
  // Nothing changes when the wait is not probing, or for a message that is neither an identity
  // reply nor one of the module's own.
  if (!m_probing || (!IsAnswer(identity, message) && !ModuleFunction(message))) return false;
  m_present = true;  // still silent to the message itself: not reported again
  Revive();
  return true;
}

void AnswerWait::Revive() {
  if (m_step != Step::Waiting) return;
  m_revive = true;
  // The minimum deadline makes the next Check find the time run out at once and take the revive
  // branch.
  m_deadline = Clock::time_point::min();
}

AnswerWait::Step AnswerWait::Check(Clock::time_point now) {
  if (m_step == Step::Answered) {
    m_step = Step::Idle;
    return Step::Answered;
  }
  if (m_step != Step::Waiting || now < m_deadline) return m_step;
  m_deadline = Clock::time_point::max();  // still waiting, until what is sent next has gone out
  if (m_revive) {
    m_revive = false;
    m_probing = false;
    m_retriesLeft = m_retries;
    ++m_attempts;
    return Step::Resend;
  }
  // Only an answer clears m_silent, and Begin leaves it alone, so one report covers a whole silent
  // stretch.
  if (!m_silent) {
    m_silent = true;
    m_reportDue = true;
  }
  // With retries 2, the expiries give Resend, Resend, then Probe, and the attempts go 1, 2, 3.
  if (!m_probing && m_retriesLeft > 0) {
    --m_retriesLeft;
    ++m_attempts;
    return Step::Resend;
  }
  // Reached only after a probe answer revived the message and its fresh retries ran out again: the
  // module is there but ignores this message.
  if (m_present && !m_probing) {
    m_step = Step::Idle;
    return Step::GiveUp;
  }
  m_probing = true;
  return Step::Probe;
}

bool AnswerWait::TakeReport() {
  const bool due = m_reportDue;
  m_reportDue = false;
  return due;
}

}  // namespace tb
