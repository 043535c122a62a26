// The status bar's progress model for long transfers: the window ticks it every 50 ms.
#pragma once

namespace tb {

class ProgressModel {
 public:
  // A long request sets the maximum (75 program bank, 50 combination bank, 150 all data) and starts.
  void Start(int maximum) {
    m_maximum = maximum;
    m_value = 0;
    m_running = true;
  }
  // One timer tick: grows by 1 until the maximum, then stops and returns to 0.
  void Tick() {
    if (!m_running) return;
    if (m_value != m_maximum) {
      ++m_value;
    } else {
      Reset();
    }
  }
  // The awaited dump arrived: the timer stops and the bar returns to 0.
  void Reset() {
    m_running = false;
    m_value = 0;
  }
  bool Running() const { return m_running; }
  int Value() const { return m_value; }
  int Maximum() const { return m_maximum; }

 private:
  int m_maximum = 100;
  int m_value = 0;
  bool m_running = false;
};

}  // namespace tb
