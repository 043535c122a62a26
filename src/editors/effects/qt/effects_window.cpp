/*
 * Builds the window for the effect editor model: two unit panels, each with a type list, an on
 * lamp, eight parameter rows and a modulation strip, above a bar with the placement button, two
 * mix sliders and Close. User actions on the controls are passed to the model, and the model sets
 * the controls back through the EffectsView Show methods. Those methods hold an Updating guard on
 * m_updating, so the signals their own setters raise are dropped instead of returning as edits.
 * The constructor registers the window with the model and asks for a full display, the destructor
 * unregisters it, and activation, deactivation and hiding tell the model when the window is in
 * use.
 */
#include "editors/effects/qt/effects_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/effects/effect_text.h"
#include "perform/qt/click_label.h"
#include "gui/record_text.h"

namespace tb {

namespace {

constexpr const char* kTitle = "Effects Editor";
// Height of captions, value labels and the type-list row; sliders are 3 pixels lower.
constexpr int kRowHeight = 19;
constexpr int kValueWidth = 58;
constexpr int kCaptionWidth = 112;
// Page step of the mix sliders: a click in the trough moves 10.
constexpr int kMixStep = 10;
constexpr int kIntensityStep = 6;
// Lamp pixmap size in pixels; the lamp label is 4 pixels larger to leave a margin.
constexpr int kLampSize = 14;

// Converts with QString::fromStdString, which reads the text as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each row keeps its place while hidden, so the rows of a type stand where the module's panel
// shows them.
void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}
// Builds object names such as Name("VS", 3) → "VS_3".
QString Name(const char* base, int index) { return QString("%1_%2").arg(base).arg(index); }

// Draws an 11-pixel circle (kLampSize - 3) at (1,1) on a transparent 14x14 pixmap, bright green
// when on and dark green when off.
QPixmap Lamp(bool on) {
  QPixmap p(kLampSize, kLampSize);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(on ? QColor(40, 230, 40) : QColor(30, 70, 30));
  painter.drawEllipse(1, 1, kLampSize - 3, kLampSize - 3);
  return p;
}

// A sunken, centred, 58x19 clickable label; the callers connect its click to the model's cycle
// methods.
ClickLabel* ValueLabel(const QString& name, QWidget* parent) {
  auto* label = new ClickLabel({}, parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(kValueWidth, kRowHeight);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

QScrollBar* Slider(const QString& name, QWidget* parent) {
  auto* s = new QScrollBar(Qt::Horizontal, parent);
  s->setObjectName(name);
  s->setFixedHeight(kRowHeight - 3);
  s->setFocusPolicy(Qt::NoFocus);
  return s;
}

// The palette and the style sheet both set black and green; the style sheet also colours the popup
// list, which the palette alone may not reach on every style.
QComboBox* GreenList(const QString& name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setFocusPolicy(Qt::NoFocus);
  list->setMaxVisibleItems(24);
  QPalette p = list->palette();
  for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window}) p.setColor(role, Qt::black);
  for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) p.setColor(role, QColor(0, 230, 0));
  list->setPalette(p);
  list->setStyleSheet("QComboBox { background: black; color: #00e600; }"
                      "QComboBox QAbstractItemView { background: black; color: #00e600; selection-background-color: #006000; }");
  return list;
}

// Sets a control from the program's side without the change coming back as an edit.
class Updating {
 public:
  // A counter instead of a flag keeps m_updating raised until the outermost of nested guards ends.
  explicit Updating(int& counter) : m_counter(counter) { ++m_counter; }
  ~Updating() { --m_counter; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

 private:
  int& m_counter;
};

}  // namespace

// Menus are built first so m_paste exists, and SetView and ShowAll come only after every control
// exists, so any Show call reaching the window finds its widgets.
EffectsWindow::EffectsWindow(Session& session, EffectEditorModel& model, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_session(session), m_model(model) {
  setObjectName("FX_K");
  setWindowTitle(kTitle);
  BuildMenus();
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);
  auto* units = new QHBoxLayout;
  units->setSpacing(4);
  units->addWidget(BuildUnit(0));
  units->addWidget(BuildUnit(1));
  column->addLayout(units);
  column->addWidget(BuildBottom());
  setCentralWidget(central);
  m_model.SetView(this);
  m_model.ShowAll();
  // The session's open flag for this window is set here and cleared in the destructor.
  m_session.WindowOpen[kWinFX_K] = 1;
  // Fixed at the laid-out size hint, so the window cannot be resized.
  setFixedSize(sizeHint());
}

EffectsWindow::~EffectsWindow() {
  // Unregistered first, so the model stops calling into a window being destroyed.
  m_model.SetView(nullptr);
  m_session.WindowOpen[kWinFX_K] = 0;
}

void EffectsWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File");
  QAction* exit = file->addAction("E&xit");
  exit->setShortcut(Qt::Key_F1);
  // Exit hides the window like Close does, so it stays loaded.
  connect(exit, &QAction::triggered, this, &QWidget::hide);
  QMenu* edit = menuBar()->addMenu("&Edit");
  QAction* copy = edit->addAction("&Copy FX 1 and 2");
  copy->setObjectName("mnuCopy");
  connect(copy, &QAction::triggered, this, [this] { m_model.Copy(); });
  m_paste = edit->addAction("&Paste FX 1 and 2");
  m_paste->setObjectName("mnuPaste");
  m_paste->setEnabled(false);
  connect(m_paste, &QAction::triggered, this, [this] { m_model.Paste(); });
  // A bare menu-bar action, disabled until SetLibraryOpener gives it something to call.
  m_library = menuBar()->addAction("Effect &Library");
  m_library->setObjectName("mnuLibrary");
  m_library->setEnabled(false);
  connect(m_library, &QAction::triggered, this, [this] {
    if (m_openLibrary) m_openLibrary();
  });
  QMenu* controls = menuBar()->addMenu("&Controls");
  controls->addAction("Joystick")->setShortcut(Qt::Key_F3);
  controls->addAction("Keyboard")->setShortcut(Qt::Key_F4);
}

void EffectsWindow::SetLibraryOpener(std::function<void()> open) {
  m_openLibrary = std::move(open);
  // Passing an empty function disables the command again.
  m_library->setEnabled(static_cast<bool>(m_openLibrary));
}

// Grid columns hold caption, slider and value; row 0 is the header, grid rows 1..7 hold parameter
// rows 0..6, row 8 the modulation caption, row 9 the modulation strip, row 10 parameter row 7, and
// row 11 takes the spare height.
QWidget* EffectsWindow::BuildUnit(int u) {
  UnitControls& c = m_units[static_cast<std::size_t>(u)];
  auto* panel = new QFrame(this);
  panel->setObjectName(Name("SSFXp", u));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  c.panel = panel;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(5, 5, 5, 5);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);

  c.types = GreenList(Name("fxf1", u), panel);
  // The list index equals the type number 0..47, which ChooseType and ShowUnit's setCurrentIndex
  // rely on.
  for (int t = 0; t < kEffectTypeCount; ++t) c.types->addItem(Q(std::string(FindEffectType(t)->listText)));
  // activated fires only on a user choice, also when the same type is chosen again.
  connect(c.types, &QComboBox::activated, this, [this, u](int index) {
    if (!m_updating && index >= 0) m_model.ChooseType(u, index);
  });
  c.lamp = new ClickLabel({}, panel);
  c.lamp->setObjectName(Name("FXS", u));
  c.lamp->setFixedSize(kLampSize + 4, kLampSize + 4);
  c.lamp->setAlignment(Qt::AlignCenter);
  c.lamp->setCursor(Qt::PointingHandCursor);
  c.lamp->setToolTip(QString("FX%1 on / off").arg(u + 1));
  connect(c.lamp, &ClickLabel::clicked, this, [this, u] { m_model.ToggleOn(u); });
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QString("FX %1").arg(u + 1), panel));
  head->addWidget(c.types, 1);
  head->addWidget(c.lamp);
  grid->addLayout(head, 0, 0, 1, 3);

  // Name prefixes differ by unit: unit 0's row 3 slider is "VS_3", unit 1's is "YS_3".
  const char* captionName = u == 0 ? "SC" : "SD";
  const char* sliderName = u == 0 ? "VS" : "YS";
  const char* valueName = u == 0 ? "SV" : "SY";
  const auto addRow = [&](int r, int gridRow) {
    auto* caption = new QLabel(panel);
    caption->setObjectName(Name(captionName, r));
    caption->setFixedSize(kCaptionWidth, kRowHeight);
    caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* slider = Slider(Name(sliderName, r), panel);
    auto* value = ValueLabel(Name(valueName, r), panel);
    // valueChanged fires for drags, clicks and setValue alike; the m_updating check drops those
    // caused by the Show methods.
    connect(slider, &QScrollBar::valueChanged, this, [this, u, r](int v) {
      if (!m_updating) m_model.SetRow(u, r, v);
    });
    connect(value, &ClickLabel::clicked, this, [this, u, r] { m_model.CycleRow(u, r); });
    grid->addWidget(caption, gridRow, 0);
    grid->addWidget(slider, gridRow, 1);
    grid->addWidget(value, gridRow, 2);
    c.captions[static_cast<std::size_t>(r)] = caption;
    c.sliders[static_cast<std::size_t>(r)] = slider;
    c.values[static_cast<std::size_t>(r)] = value;
    // Each row starts hidden but keeps its space; ShowUnit shows the rows the current type uses.
    for (QWidget* part : {static_cast<QWidget*>(caption), static_cast<QWidget*>(slider), static_cast<QWidget*>(value)}) {
      KeepPlaceWhenHidden(part);
      part->hide();
    }
  };
  // Only rows 0..6 go here; row 7 is added below the modulation strip.
  for (int r = 0; r < 7; ++r) addRow(r, r + 1);

  c.modulationCaption = new QLabel(panel);
  c.modulationCaption->setObjectName(Name("dmx", u));
  grid->addWidget(c.modulationCaption, 8, 0, 1, 3);
  auto* strip = new QFrame(panel);
  strip->setObjectName(Name(captionName, 8));
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(0, 0, 0, 0);
  stripRow->setSpacing(3);
  // Gives "VC_0" for unit 0 and "YC_1" for unit 1.
  c.sources = GreenList(Name(u == 0 ? "VC" : "YC", u), strip);
  c.sources->setFixedWidth(kCaptionWidth - 20);
  // The list index equals the source number for each of the kSourceListCount entries.
  for (int s = 0; s < kSourceListCount; ++s) c.sources->addItem(s < kSourceCount ? Q(SourceText(s)) : QString::number(s));  // unnamed: its number
  connect(c.sources, &QComboBox::activated, this, [this, u](int index) {
    if (!m_updating) m_model.SetSource(u, index);
  });
  // The intensity range is fixed here, unlike the rows, whose ranges come from ShowUnit.
  c.intensity = Slider(Name(sliderName, 9), strip);
  c.intensity->setRange(kIntensityMin, kIntensityMax);
  c.intensity->setPageStep(kIntensityStep);
  connect(c.intensity, &QScrollBar::valueChanged, this, [this, u](int v) {
    if (!m_updating) m_model.SetIntensity(u, v);
  });
  c.intensityValue = ValueLabel(Name(valueName, 9), strip);
  connect(c.intensityValue, &ClickLabel::clicked, this, [this, u] { m_model.CycleIntensity(u); });
  stripRow->addWidget(c.sources);
  stripRow->addWidget(c.intensity, 1);
  stripRow->addWidget(c.intensityValue);
  c.modulationStrip = strip;
  KeepPlaceWhenHidden(strip);
  grid->addWidget(strip, 9, 0, 1, 3);
  addRow(7, 10);
  grid->setRowStretch(11, 1);
  grid->setColumnStretch(1, 1);
  // Keeps each panel at least 301x247 pixels.
  panel->setMinimumSize(301, 247);
  return panel;
}

QWidget* EffectsWindow::BuildBottom() {
  auto* bottom = new QFrame(this);
  bottom->setObjectName("SSPanel1");
  bottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(6, 4, 6, 4);
  m_placement = new QPushButton(bottom);
  m_placement->setObjectName("mfxsel");
  m_placement->setFixedWidth(96);
  m_placement->setFocusPolicy(Qt::NoFocus);
  // The button only asks the model to step; its text comes from ShowPlacement.
  connect(m_placement, &QPushButton::clicked, this, [this] { m_model.StepPlacement(); });
  row->addWidget(m_placement);
  for (int i = 0; i < 2; ++i) {
    auto* box = new QFrame(bottom);
    box->setObjectName(i == 0 ? "mix3" : "mix4");
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(4, 2, 4, 2);
    boxRow->addWidget(new QLabel(i == 0 ? "Mix 3" : "Mix 4", box));
    auto* slider = Slider(Name("mix", i), box);
    // The lowest position, kMixOffSlider, is the mix's off position.
    slider->setRange(kMixOffSlider, kMixMax);
    slider->setPageStep(kMixStep);
    connect(slider, &QScrollBar::valueChanged, this, [this, i](int v) {
      if (!m_updating) m_model.SetMix(i, v);
    });
    auto* value = ValueLabel(Name("mixP", i), box);
    // Shown until the model's first ShowMix replaces it.
    value->setText("OFF");
    connect(value, &ClickLabel::clicked, this, [this, i] { m_model.ClickMixLabel(i); });
    // About a pixel for each of the 102 positions, so every one can be reached with the mouse.
    slider->setMinimumWidth(kMixMax - kMixOffSlider + 1 + 2 * slider->sizeHint().height());
    boxRow->addWidget(slider, 1);
    boxRow->addWidget(value);
    m_mix[static_cast<std::size_t>(i)] = slider;
    m_mixValue[static_cast<std::size_t>(i)] = value;
    row->addWidget(box, 1);
  }
  auto* close = new QPushButton("Close", bottom);
  close->setObjectName("SSComma");
  close->setFocusPolicy(Qt::NoFocus);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  row->addWidget(close);
  return bottom;
}

void EffectsWindow::Activate() {
  // Called only on a change of state, so repeated activation events do not activate the model
  // twice.
  if (!m_model.Active()) m_model.Activate();
}

void EffectsWindow::Deactivate() {
  if (m_model.Active()) m_model.Deactivate();
}

void EffectsWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // ActivationChange arrives both on gaining and on losing activation; isActiveWindow tells which.
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    Activate();
  else
    Deactivate();
}

void EffectsWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Hiding always deactivates, also when the window is hidden while active, as by Exit or Close.
  Deactivate();
}

void EffectsWindow::closeEvent(QCloseEvent* event) {
  // Closing by the user hides the window (which gives the block back); it stays loaded.
  event->ignore();
  hide();
}

// Units outside 0..1 are ignored; one guard covers every setter below, including signals that
// setRange raises by clamping.
void EffectsWindow::ShowUnit(int u, const EffectUnitView& v) {
  if (u < 0 || u > 1) return;
  Updating guard(m_updating);
  UnitControls& c = m_units[static_cast<std::size_t>(u)];
  // Set only when it differs.
  if (c.types->currentIndex() != v.type) c.types->setCurrentIndex(v.type);
  c.lamp->setPixmap(Lamp(v.on));
  for (int r = 0; r < kEffectRowCount; ++r) {
    const EffectRowView& rv = v.rows[static_cast<std::size_t>(r)];
    const auto i = static_cast<std::size_t>(r);
    if (rv.visible) {
      c.captions[i]->setText(Q(rv.label));
      // setRange comes before setValue so the new value is not clamped to the previous type's
      // range; a value still outside min..max leaves the slider at the nearer end while the label
      // shows the true text.
      c.sliders[i]->setRange(rv.min, rv.max);
      c.sliders[i]->setInvertedAppearance(rv.inverted);
      // A tenth of the span, at least 1: 0..127 gives 12, and 0..5 gives 0, raised to 1.
      c.sliders[i]->setPageStep(std::max(1, (rv.max - rv.min) / 10));
      c.sliders[i]->setValue(rv.value);
      c.values[i]->setText(Q(rv.text));
    }
    // A hidden row keeps its earlier label, range and value; only its visibility changes.
    c.captions[i]->setVisible(rv.visible);
    c.sliders[i]->setVisible(rv.visible);
    c.values[i]->setVisible(rv.visible);
  }
  c.modulationCaption->setText(Q(v.modulationCaption));
  c.modulationStrip->setVisible(v.modulationVisible);
  // A source outside the list leaves the list as it was.
  if (v.source >= 0 && v.source < kSourceListCount) c.sources->setCurrentIndex(v.source);
  c.intensity->setValue(v.intensity);
  c.intensityValue->setText(Q(v.intensityText));
}

void EffectsWindow::ShowRow(int u, int row, int value, const std::string& text) {
  if (u < 0 || u > 1 || row < 0 || row >= kEffectRowCount) return;
  Updating guard(m_updating);
  UnitControls& c = m_units[static_cast<std::size_t>(u)];
  c.sliders[static_cast<std::size_t>(row)]->setValue(value);
  c.values[static_cast<std::size_t>(row)]->setText(Q(text));
}

void EffectsWindow::ShowOn(int u, bool on) {
  // No guard is needed: setting the pixmap raises no signal the window connects.
  if (u >= 0 && u <= 1) m_units[static_cast<std::size_t>(u)].lamp->setPixmap(Lamp(on));
}

void EffectsWindow::ShowSource(int u, int source) {
  // A unit outside 0..1 or a source outside the list is ignored.
  if (u < 0 || u > 1 || source < 0 || source >= kSourceListCount) return;
  Updating guard(m_updating);
  m_units[static_cast<std::size_t>(u)].sources->setCurrentIndex(source);
}

void EffectsWindow::ShowIntensity(int u, int value, const std::string& text) {
  if (u < 0 || u > 1) return;
  Updating guard(m_updating);
  m_units[static_cast<std::size_t>(u)].intensity->setValue(value);
  m_units[static_cast<std::size_t>(u)].intensityValue->setText(Q(text));
}

// No guard: changing the button text does not raise clicked.
void EffectsWindow::ShowPlacement(const std::string& text) { m_placement->setText(Q(text)); }

void EffectsWindow::ShowMix(int i, int sliderValue, const std::string& text) {
  if (i < 0 || i > 1) return;
  Updating guard(m_updating);
  m_mix[static_cast<std::size_t>(i)]->setValue(sliderValue);
  m_mixValue[static_cast<std::size_t>(i)]->setText(Q(text));
}

// The model's caption replaces the title set in the constructor.
void EffectsWindow::ShowCaption(const std::string& caption) { setWindowTitle(FromRecordText(caption)); }

void EffectsWindow::EnablePaste(bool enabled) { m_paste->setEnabled(enabled); }

}  // namespace tb
