/*
 * Models the pitch, filter and amplifier envelope pictures as four handles on a fixed user scale.
 * Handle positions come from the slot values. A press picks the handle under the mouse, each move
 * turns the mouse position back into a time and a level for that handle's slots, and SendEnv
 * limits those values to their ranges and sends them through the program model. Values sit in an
 * array indexed by a slot's position in the kind's slot list, and Move, HeldValues and SendEnv act
 * only after a press has caught a handle.
 */
#include "editors/program/envelope_editor.h"

#include <algorithm>
#include <cmath>

#include "editors/program/program_editor_model.h"
#include "editors/program/program_param_store.h"

namespace tb {
namespace {

// Slots of each picture, in the order of their value labels.
constexpr std::array<int, 6> kPitchSlots = {10, 11, 12, 13, 14, 15};  // SL AT AL DT RT RL
constexpr std::array<int, 8> kFilterSlots = {18, 19, 20, 21, 22, 23, 24, 25};  // AT AL DT BP ST SL RT RL
constexpr std::array<int, 7> kAmpSlots = {32, 33, 34, 35, 36, 37, 38};  // AT AL DT BP ST SL RT

// The drawing areas in twips and their user scales.
struct AreaSize {
  int widthTwips, heightTwips, scaleWidth, scaleHeight;
};
constexpr AreaSize kPitchArea{4005, 2355, 405, 205};
constexpr AreaSize kFilterArea{5000, 2355, 505, 205};
constexpr AreaSize kAmpArea{5000, 1725, 505, 105};
constexpr double kHandleWidthTwips = 105;
constexpr double kHandleHeightTwips = 120;

// A level L puts a handle's top at 96 - L; level 0 is the top 96.
constexpr int kLevelZeroTop = 96;
constexpr int kMaxTime = 99;
constexpr int kMaxLevel = 99;
constexpr int kPitchStartLeft = 5;      // `PEG` start handle; also where VDF/VDA attack times count from
constexpr int kPitchReleaseLeft = 250;  // `PEG` release handle's left at release time 0
constexpr int kPitchReleaseReference = 251;
constexpr int kSustainLength = 97;      // slope handle to release handle at release time 0
constexpr int kSustainReference = 100;  // release time counts from the slope handle's left + 100
constexpr int kDottedLength = 100;      // the sustain line `e4`

// Amp breaks out of the switch so the function reaches a return even for a value outside the enum;
// Slots does the same.
const AreaSize& Area(EnvelopeKind kind) {
  switch (kind) {
    case EnvelopeKind::Pitch: return kPitchArea;
    case EnvelopeKind::Filter: return kFilterArea;
    case EnvelopeKind::Amp: break;
  }
  return kAmpArea;
}

}  // namespace

// Any oscillator other than 1 is taken as 0.
EnvelopeEditor::EnvelopeEditor(EnvelopeKind kind, int osc) : m_kind(kind), m_osc(osc == 1 ? 1 : 0) {}

std::span<const int> EnvelopeEditor::Slots() const {
  switch (m_kind) {
    case EnvelopeKind::Pitch: return kPitchSlots;
    case EnvelopeKind::Filter: return kFilterSlots;
    case EnvelopeKind::Amp: break;
  }
  return kAmpSlots;
}

bool EnvelopeEditor::HasSlot(int slot) const {
  const auto slots = Slots();
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

int EnvelopeEditor::Value(int slot) const {
  const auto slots = Slots();
  const auto it = std::find(slots.begin(), slots.end(), slot);
  // A slot the kind does not use reads as 0, and SetValue ignores it.
  return it == slots.end() ? 0 : m_values[static_cast<std::size_t>(it - slots.begin())];
}

void EnvelopeEditor::SetValue(int slot, int value) {
  const auto slots = Slots();
  const auto it = std::find(slots.begin(), slots.end(), slot);
  if (it != slots.end()) m_values[static_cast<std::size_t>(it - slots.begin())] = value;
}

void EnvelopeEditor::Load(const ProgramParamStore& store) {
  for (const int slot : Slots()) SetValue(slot, store.Shown(Osc(), slot));
}

std::array<int, kEnvelopeHandleCount> EnvelopeEditor::Lefts() const {
  std::array<int, kEnvelopeHandleCount> left{};
  // Pitch lefts start at 5, add AT (slot 11) and then DT (slot 13), and place the release at 250 +
  // RT; for example AT 20, DT 30, RT 10 give 5, 25, 55, 260.
  if (m_kind == EnvelopeKind::Pitch) {
    left[0] = kPitchStartLeft;
    left[1] = left[0] + Value(11);
    left[2] = left[1] + Value(13);
    left[3] = kPitchReleaseLeft + Value(14);
    return left;
  }
  // Here the release handle sits a fixed 97 past the slope handle plus RT; for example AT 10, DT
  // 20, ST 30, RT 5 give lefts 15, 35, 65, 167.
  const int base = m_kind == EnvelopeKind::Filter ? 18 : 32;  // AT, then DT, ST, RT two slots apart
  left[0] = Value(base) + kPitchStartLeft;
  left[1] = left[0] + Value(base + 2);
  left[2] = left[1] + Value(base + 4);
  left[3] = left[2] + kSustainLength + Value(base + 6);
  return left;
}

std::array<int, kEnvelopeHandleCount> EnvelopeEditor::Tops() const {
  switch (m_kind) {
    case EnvelopeKind::Pitch:
      // A top is 96 minus the level, so level 99 sits at -3 and level -99 at 195; the pitch decay
      // handle always sits at level 0.
      return {kLevelZeroTop - Value(10), kLevelZeroTop - Value(12), kLevelZeroTop, kLevelZeroTop - Value(15)};
    case EnvelopeKind::Filter:
      return {kLevelZeroTop - Value(19), kLevelZeroTop - Value(21), kLevelZeroTop - Value(23),
              kLevelZeroTop - Value(25)};
    case EnvelopeKind::Amp: break;
  }
  // The release end stays at level 0.
  return {kLevelZeroTop - Value(33), kLevelZeroTop - Value(35), kLevelZeroTop - Value(37), kLevelZeroTop};
}

EnvelopeDrawing EnvelopeEditor::Drawing() const {
  const AreaSize& area = Area(m_kind);
  EnvelopeDrawing d;
  d.scaleWidth = area.scaleWidth;
  d.scaleHeight = area.scaleHeight;
  const auto left = Lefts();
  const auto top = Tops();
  // The fixed twip size of a handle is scaled into user units; for example the pitch width is 105
  // × 405 / 4005 ≈ 10.6.
  const double w = kHandleWidthTwips * area.scaleWidth / area.widthTwips;
  const double h = kHandleHeightTwips * area.scaleHeight / area.heightTwips;
  for (std::size_t n = 0; n < kEnvelopeHandleCount; ++n) d.handles[n] = {left[n], top[n], w, h};

  // Line ends sit at a handle's left + 3 (the release handle + 6) and its top + 6 (VDA + 3).
  const int down = m_kind == EnvelopeKind::Amp ? 3 : 6;
  const auto x = [&](int n) { return left[static_cast<std::size_t>(n)] + (n == 3 ? 6 : 3); };
  const auto y = [&](int n) { return top[static_cast<std::size_t>(n)] + down; };
  if (m_kind == EnvelopeKind::Pitch) {
    d.lines = {{2, 8, y(0), x(1), y(1)},
               {3, x(1), y(1), x(2), y(2)},
               {5, 256, 102, x(3), y(3)},
               {6, x(3), y(3), 500, y(3)}};
    d.axisX = {0, 0, 102, area.scaleWidth, 102};
    d.axisY = {0, 3, 0, 3, area.scaleHeight};
    return d;
  }
  const int zeroY = m_kind == EnvelopeKind::Amp ? 99 : 102;
  d.lines = {{1, 8, zeroY, x(0), y(0)},
             {2, x(0), y(0), x(1), y(1)},
             {3, x(1), y(1), x(2), y(2)},
             {4, x(2), y(2), x(2) + kDottedLength, y(2), true}};
  if (m_kind == EnvelopeKind::Filter) {
    d.lines.push_back({5, x(2) + kDottedLength, y(2), x(3), y(3)});
    d.lines.push_back({6, x(3), y(3), 5005, y(3)});
    d.axisY = {0, 3, 0, 3, area.scaleHeight};
  } else {
    d.lines.push_back({5, x(2) + kDottedLength, y(2), x(3), zeroY});
    d.axisY = {0, 5, 0, 5, area.scaleHeight};
  }
  d.axisX = {0, 0, zeroY, area.scaleWidth, zeroY};
  return d;
}

int EnvelopeEditor::Press(double x, double y) {
  // Any earlier hold is dropped first, so a press on empty space leaves nothing held.
  m_held = kNoHandle;
  const EnvelopeDrawing d = Drawing();
  for (int n = 0; n < kEnvelopeHandleCount; ++n) {
    const EnvelopeHandle& r = d.handles[static_cast<std::size_t>(n)];
    // The comparisons are strict, so a point on an edge misses the handle; where rectangles
    // overlap, the lower-numbered handle wins.
    if (x > r.left && x < r.left + r.width && y > r.top && y < r.top + r.height) {
      m_held = n;
      break;
    }
  }
  return m_held;
}

EnvelopeEditor::HandleRule EnvelopeEditor::Rule(int handle) const {
  const auto left = Lefts();
  if (m_kind == EnvelopeKind::Pitch) {
    switch (handle) {
      // The start handle moves only SL; the attack handle moves AT and AL from the start handle's
      // left; the decay handle moves only DT from the attack handle's left; the release handle
      // moves RT and RL from 251.
      case 0: return {-1, 10, 0};
      case 1: return {11, 12, static_cast<double>(left[0])};
      case 2: return {13, -1, static_cast<double>(left[1])};
      default: return {14, 15, kPitchReleaseReference};
    }
  }
  // Slots step by two per handle, with the level one slot after the time; for example filter
  // handle 2 moves ST 22 and SL 23, measured from left[1]. The amplifier's release handle has no
  // level.
  const int base = (m_kind == EnvelopeKind::Filter ? 18 : 32) + 2 * handle;
  const int level = (m_kind == EnvelopeKind::Amp && handle == 3) ? -1 : base + 1;
  double reference = kPitchStartLeft;
  if (handle > 0) reference = left[static_cast<std::size_t>(handle - 1)];
  if (handle == 3) reference += kSustainReference;
  return {base, level, reference};
}

int EnvelopeEditor::LevelFromY(double y) const {
  const double bottom = m_kind == EnvelopeKind::Amp ? 100 : 199;
  int level = 0;
  // For example y 30.4 gives level 70; the bottom edge is 199, or 100 for VDA.
  if (y <= 0)
    level = kMaxLevel;
  else if (y >= bottom)
    level = LevelLow();
  else
    level = static_cast<int>(std::lround(100 - y));
  return std::clamp(level, LevelLow(), kMaxLevel);
}

int EnvelopeEditor::TimeFromX(double x, double r) {
  const double t = x - r;
  // For example x 47.6 with r 25 gives 23.
  if (!(t > 0)) return 0;  // left of r (or not a number)
  if (t >= kMaxTime) return kMaxTime;
  return std::clamp(static_cast<int>(std::lround(t)), 0, kMaxTime);
}

std::vector<int> EnvelopeEditor::Move(double x, double y) {
  std::vector<int> changed;
  if (m_held == kNoHandle) return changed;
  const HandleRule rule = Rule(m_held);
  const auto set = [&](int slot, int value) {
    if (slot < 0) return;
    // Only values that really change are stored and reported, so a move that rounds to the same
    // position returns an empty list.
    if (Value(slot) == value) return;
    SetValue(slot, value);
    changed.push_back(slot);
  };
  if (rule.timeSlot >= 0) set(rule.timeSlot, TimeFromX(x, rule.reference));
  set(rule.levelSlot, LevelFromY(y));
  return changed;
}

std::vector<EnvelopeValue> EnvelopeEditor::HeldValues() const {
  std::vector<EnvelopeValue> out;
  if (m_held == kNoHandle) return out;
  // A handle let go without a move still holds what the program showed, which may lie outside
  // the range: what is sent is limited to it.
  const HandleRule rule = Rule(m_held);
  if (rule.timeSlot >= 0) out.push_back({rule.timeSlot, std::clamp(Value(rule.timeSlot), 0, kMaxTime)});
  if (rule.levelSlot >= 0) out.push_back({rule.levelSlot, std::clamp(Value(rule.levelSlot), LevelLow(), kMaxLevel)});
  return out;
}

std::vector<EnvelopeValue> EnvelopeEditor::SendEnv(ProgramEditorModel& model) {
  const std::vector<EnvelopeValue> values = HeldValues();
  // The hold is dropped and the limited values are written back before sending, so the picture
  // holds what the model receives.
  m_held = kNoHandle;
  for (const EnvelopeValue& v : values) SetValue(v.slot, v.value);
  for (const EnvelopeValue& v : values) model.SetProgramParameter(Osc(), v.slot, v.value);
  return values;
}

}  // namespace tb
