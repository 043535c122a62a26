// The large envelope editors without their windows: where the four handles and the lines of the
// pitch (`PEG`), filter (`VDF`) and amplifier (`VDA`) envelope pictures lie in their user scales,
// how dragging a handle turns the mouse position into times and levels, and what `Send_Env` sends
// when the mouse button is released.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "editors/program/program_layout.h"

namespace tb {

class ProgramEditorModel;
struct ProgramParamStore;

enum class EnvelopeKind { Pitch, Filter, Amp };

inline constexpr int kEnvelopeHandleCount = 4;
inline constexpr int kNoHandle = -1;

// A handle `dxd(n)`: its rectangle in drawing units (origin top-left, y grows downwards).
struct EnvelopeHandle {
  int left = 0;
  int top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const EnvelopeHandle&) const = default;
};

// A line `e1` .. `e6` (number 1..6), or an axis (number 0).
struct EnvelopeSegment {
  int number = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool dotted = false;
  bool operator==(const EnvelopeSegment&) const = default;
};

struct EnvelopeDrawing {
  int scaleWidth = 0;   // PEG 405, VDF and VDA 505
  int scaleHeight = 0;  // PEG and VDF 205, VDA 105
  std::array<EnvelopeHandle, kEnvelopeHandleCount> handles{};
  std::vector<EnvelopeSegment> lines;  // in drawing order
  EnvelopeSegment axisX;               // `enx`, across the drawing at the level-0 height
  EnvelopeSegment axisY;               // `eny`, down the left edge
};

// One value a handle moves: the slot and its value.
struct EnvelopeValue {
  int slot = 0;
  int value = 0;
  bool operator==(const EnvelopeValue&) const = default;
};

class EnvelopeEditor {
 public:
  // osc is the oscillator (0 or 1) of a filter or amplifier envelope; the pitch envelope is common.
  EnvelopeEditor(EnvelopeKind kind, int osc);

  EnvelopeKind Kind() const { return m_kind; }
  // The window serves one oscillator at a time; switching to the other lets go of a held handle.
  void SetOsc(int osc) {
    if ((osc == 1 ? 1 : 0) != m_osc) m_held = kNoHandle;
    m_osc = osc == 1 ? 1 : 0;
  }
  // The oscillator argument of SetProgramParameter: -1 for the pitch envelope.
  int Osc() const { return m_kind == EnvelopeKind::Pitch ? kCommonOsc : m_osc; }
  // The slots the picture is drawn from: PEG common 10..15, VDF 18..25, VDA 32..38.
  std::span<const int> Slots() const;
  bool HasSlot(int slot) const;
  // The lowest and highest level of the envelope's levels (VDA 0..99, the others -99..99).
  int LevelLow() const { return m_kind == EnvelopeKind::Amp ? 0 : -99; }

  // The numbers the value labels show; the picture is drawn from them.
  int Value(int slot) const;
  void SetValue(int slot, int value);
  // Every value from the shown values of the store.
  void Load(const ProgramParamStore& store);

  EnvelopeDrawing Drawing() const;

  // Mouse down with the left button at (x, y) in drawing units: the held handle is the first whose
  // rectangle strictly contains the point, otherwise none. Returns it.
  int Press(double x, double y);
  int Held() const { return m_held; }
  // Lets go of the held handle without sending (the window was hidden or reloaded mid-drag).
  void LetGo() { m_held = kNoHandle; }
  // Mouse move with the left button: the held handle's values from the position. Returns the slots
  // that changed (none when nothing is held).
  std::vector<int> Move(double x, double y);
  // What the held handle moves, in sending order (time first, then level); empty when nothing is held.
  std::vector<EnvelopeValue> HeldValues() const;
  // Mouse up: sends the held handle's values through SetProgramParameter and lets go. Returns what
  // it sent.
  std::vector<EnvelopeValue> SendEnv(ProgramEditorModel& model);

  // Level from y: inside the drawing 100 - y to the nearest whole number, above it 99, below it
  // -99 (VDA 0); limited to the level range.
  int LevelFromY(double y) const;
  // Time from x measured from r: to the nearest whole number, limited to 0..99.
  static int TimeFromX(double x, double r);

 private:
  std::array<int, kEnvelopeHandleCount> Lefts() const;
  std::array<int, kEnvelopeHandleCount> Tops() const;
  // The slots handle n moves and the reference its time is measured from.
  struct HandleRule {
    int timeSlot;   // -1: none
    int levelSlot;  // -1: none
    double reference;
  };
  HandleRule Rule(int handle) const;

  EnvelopeKind m_kind;
  int m_osc;
  std::array<int, 8> m_values{};  // by position in Slots()
  int m_held = kNoHandle;
};

}  // namespace tb
