// The zone window `Zones` ("Keyboard Zones" / "Velocity Zones"): the eight instruments' key or
// velocity zones as lines in `KbdPic` with their lower (`InsLK`) and upper (`InsHK`) panels; the
// selected instrument's panels blink; notes played on the keyboard controller set its zone.
#pragma once

#include <array>

#include <QWidget>

#include "editors/combination/zones_model.h"

class QTimer;

namespace tb {

class ClickLabel;
class ZonePicture;

class ZonesWindow : public QWidget {
  Q_OBJECT

 public:
  ZonesWindow(Session& session, CombiEditorModel& combi, QWidget* parent = nullptr);
  ~ZonesWindow() override;

  // Loads the window for the key ("KEY") or velocity ("VEL") zones and shows it.
  void Open(ZoneKind kind);
  // A note-on from the keyboard controller on the global channel.
  void Set_Kval(int key, int velocity);

  const ZonesModel& Model() const { return m_model; }
  ClickLabel* LowerPanel(int i) const { return m_lower[static_cast<std::size_t>(i)]; }
  ClickLabel* UpperPanel(int i) const { return m_upper[static_cast<std::size_t>(i)]; }
  ZonePicture* Picture() const { return m_picture; }
  QTimer* BlinkTimer() const { return m_timer; }
  // A tick of the 500 ms timer: the selected panels change between grey and white.
  void Blink();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Select(int i, bool upper);
  void ShowZones();
  void ShowSelection();

  Session& m_session;
  ZonesModel m_model;
  ZonePicture* m_picture = nullptr;
  std::array<ClickLabel*, kInstrumentCount> m_lower{};
  std::array<ClickLabel*, kInstrumentCount> m_upper{};
  QTimer* m_timer = nullptr;
  bool m_blinkWhite = true;
};

}  // namespace tb
