// The combination editor window `Combi` ("Combination Edit"): the eight instrument rows with their
// name panels, ON/OFF buttons, channels, volumes, pans, transposes, detunes and switches; the
// velocity and key zone pictures with their zone labels; the effect area; the name box; the menu
// with the record commands. It shows what the combination editor model tells it.
#pragma once

#include <array>

#include <QWidget>

#include "editors/combination/combi_editor_model.h"
#include "editors/combination/qt/combi_links.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;

namespace tb {

class ClickLabel;
class SliderWindow;
class SwitchLamp;
class ZonePicture;
class ZonesWindow;

class Combi : public QWidget, public CombiEditorView {
  Q_OBJECT

 public:
  // Becomes the model's view and shows the combination the model holds.
  Combi(Session& session, CombiEditorModel& model, CombiLinks links = {}, QWidget* parent = nullptr);
  ~Combi() override;

  CombiLinks& Links() { return m_links; }

  // The window's part of activation: the record decoded when stale, the caption, the name box and
  // every control set from the model (nothing sent).
  void Combi_Activate();

  // CombiEditorView.
  void ShowName(std::string_view name) override;
  void ShowField(int instrument, CombiField field, int value, std::string_view text) override;
  void ShowCurrent(int instrument) override;
  void ShowEffects(const EffectSummary& effects) override;

  QMenu* Menu() const { return m_menu; }
  // The menu with its captions refreshed.
  void RefreshMenu();
  bool Active() const { return m_active; }
  // The zone window, built the first time it is opened (null before).
  ZonesWindow* Zones() const { return m_zones; }
  void OpenZones(ZoneKind kind);
  // The value slider, built the first time a volume or pan label opens it (null before).
  SliderWindow* Slider() const { return m_slider; }

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    ClickLabel* name = nullptr;      // InsNam
    QPushButton* onOff = nullptr;    // mods
    ClickLabel* channel = nullptr;   // InsCh
    QSlider* channelSlider = nullptr;  // ChnV
    std::array<SwitchLamp*, 4> lamps{};  // Cpr, Ccr, Cdp, cat
    QSlider* volume = nullptr;       // volp
    ClickLabel* volumeLabel = nullptr;  // InsVol
    QSlider* pan = nullptr;          // PanV
    ClickLabel* panLabel = nullptr;  // InsPan
    QSlider* transpose = nullptr;    // TrnV
    ClickLabel* transposeLabel = nullptr;  // InsTrn
    QSlider* detune = nullptr;       // DetV
    ClickLabel* detuneLabel = nullptr;  // InsDet
    ClickLabel* velocityBottom = nullptr;  // InsLV
    ClickLabel* velocityTop = nullptr;     // InsHV
    ClickLabel* keyBottom = nullptr;       // InsLK
    ClickLabel* keyTop = nullptr;          // InsHK
  };

  // Building (combi_layout.cpp).
  void BuildLayout();
  QWidget* BuildRows();
  QWidget* BuildZones();
  QWidget* BuildBottom();
  void BuildRow(int i, class QGridLayout* grid, int gridRow);
  QSlider* MakeSlider(const QString& name, int low, int high, QWidget* parent);
  ClickLabel* MakeValueLabel(const QString& name, QWidget* parent, int width);
  QLabel* Heading(const QString& text, QWidget* parent);
  void ConnectRow(int i);
  // Menu (combi_menu.cpp).
  void BuildMenu();
  void Activated();
  void SetSlider(QSlider* slider, int value);
  // The right button on a volume or pan label: the value slider for that value of instrument i.
  void OpenValueSlider(int i, bool pan);
  std::string NameText() const;

  Session& m_session;
  CombiEditorModel& m_model;
  CombiLinks m_links;
  bool m_active = false;
  int m_updating = 0;  // programmatic updates in progress: control changes are not edits

  std::array<Row, kInstrumentCount> m_rows{};
  ZonePicture* m_velocityPicture = nullptr;  // VelPic
  ZonePicture* m_keyPicture = nullptr;       // KbdPic
  std::array<ClickLabel*, 3> m_fxLabels{};   // FXLab
  std::array<SwitchLamp*, 2> m_fxLamps{};    // FXLabI
  std::vector<QWidget*> m_headings;          // right button: the menu
  QLineEdit* m_name = nullptr;               // scnam
  QLabel* m_bankLabel = nullptr;             // BnkLab
  QPushButton* m_write = nullptr;            // WriComC
  QPushButton* m_velocityZones = nullptr;    // SSCommand1
  QPushButton* m_keyZones = nullptr;         // SSCommand2
  QMenu* m_menu = nullptr;
  struct MenuActions {
    QAction *write, *newCombi, *save, *load, *copy, *paste, *receive, *transmit, *exit;
  } m_actions{};
  ZonesWindow* m_zones = nullptr;
  SliderWindow* m_slider = nullptr;  // Slider, tag "Vol" or "Pan"
};

}  // namespace tb
