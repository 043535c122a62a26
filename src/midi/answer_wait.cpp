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
  if (m.size() < 6 || m[0] != kSysExStart || m[1] != kKorgId || (m[2] & 0xF0) != kFormatBase ||
      m[3] != kModel03RW || m.back() != kSysExEnd)
    return std::nullopt;
  return m[4];
}

}  // namespace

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
  m_retriesLeft = std::max(retries, 0);
  m_attempts = 1;
  m_deadline = Clock::time_point::max();
  m_step = Step::Waiting;
}

void AnswerWait::Sent(Clock::time_point now) {
  if (m_step == Step::Waiting) m_deadline = now + m_window;
}

bool AnswerWait::Received(std::span<const Byte> message) {
  if (m_step != Step::Waiting || !IsAnswer(m_expected, message)) return false;
  m_step = Step::Answered;
  m_silent = false;
  return true;
}

AnswerWait::Step AnswerWait::Check(Clock::time_point now) {
  if (m_step == Step::Answered) {
    m_step = Step::Idle;
    return Step::Answered;
  }
  if (m_step != Step::Waiting || now < m_deadline) return m_step;
  if (!m_silent) {
    m_silent = true;
    m_reportDue = true;
  }
  if (m_retriesLeft > 0) {
    --m_retriesLeft;
    ++m_attempts;
    m_deadline = Clock::time_point::max();  // still waiting, until the resend has gone out
    return Step::Resend;
  }
  m_step = Step::Idle;
  return Step::GiveUp;
}

bool AnswerWait::TakeReport() {
  const bool due = m_reportDue;
  m_reportDue = false;
  return due;
}

}  // namespace tb
