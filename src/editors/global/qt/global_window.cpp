/*
 * Builds the modal global settings dialog and acts as the model's view. User changes flow from the
 * sliders, lists and buttons into the model's setters and commands. The model fills the controls
 * back through ShowGlobal with the session marked as loading, so the slider signals raised by that
 * filling do not become edits. Each activation redisplays the dialog from the stored record. The
 * user-scale block shows only for User Scale, and the fixed-size layout resizes the dialog around
 * it.
 */
#include "editors/global/qt/global_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "perform/qt/click_label.h"

namespace tb {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

QSlider* Slider(const QString& name, int lo, int hi, QWidget* parent, Qt::Orientation o = Qt::Horizontal) {
  auto* s = new QSlider(o, parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  s->setPageStep(1);
  s->setTickPosition(o == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
  // Each tick is a quarter of the range, at least 1: tune -50..50 gives 25, and curves 1..8 give 7
  // / 4 = 1.
  s->setTickInterval((hi - lo) / 4 ? (hi - lo) / 4 : 1);
  return s;
}

template <class L>
L* ValueLabel(const QString& name, QWidget* parent, int width = 44) {
  auto* l = new L(QString(), parent);
  l->setObjectName(name);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setFixedWidth(width);
  return l;
}

QPushButton* Button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Keyboard positions of the twelve notes: C D E F G A B below, C# D# F# G# A# above.
constexpr std::array<std::pair<int, int>, 12> kNoteCells = {{
    {1, 0}, {0, 1}, {1, 2}, {0, 3}, {1, 4}, {1, 6}, {0, 7}, {1, 8}, {0, 9}, {1, 10}, {0, 11}, {1, 12},
}};
}  // namespace

GlobalWindow::GlobalWindow(GlobalEditorModel& model, Files files, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_model(model),
      m_files(std::move(files)) {
  setObjectName("glbKorg");
  setWindowTitle("Global Settings");
  setModal(true);

  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu("&File");
  QAction* exitItem = file->addAction("Exit");
  exitItem->setObjectName("mnuExit");
  exitItem->setShortcut(Qt::Key_F1);
  connect(exitItem, &QAction::triggered, this, &QDialog::close);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  // m_mtc[0] is master tune and m_mtc[1] is transpose; both feed TuneChanged.
  m_mtc[0] = Slider("mtc_0", global::kTuneMin, global::kTuneMax, this);
  m_mtc[1] = Slider("mtc_1", global::kTransposeMin, global::kTransposeMax, this);
  m_mtp = ValueLabel<ClickLabel>("mtp", this);
  m_tpp = ValueLabel<ClickLabel>("tpp", this);
  m_mtp->setToolTip("Master tune 0");
  m_tpp->setToolTip("Transpose 0");
  m_ssmst = ValueLabel<QLabel>("SSMst", this, 84);
  grid->addWidget(new QLabel("Master Tune", this), 0, 0);
  grid->addWidget(m_mtc[0], 0, 1);
  grid->addWidget(m_mtp, 0, 2);
  grid->addWidget(m_ssmst, 0, 3);
  grid->addWidget(new QLabel("Transpose", this), 1, 0);
  grid->addWidget(m_mtc[1], 1, 1);
  grid->addWidget(m_tpp, 1, 2);

  m_st = new QComboBox(this);
  m_st->setObjectName("st");
  for (const auto& t : ScaleTypeNames()) m_st->addItem(Q(t));
  m_stk = new QComboBox(this);
  m_stk->setObjectName("stk");
  for (const auto& t : ScaleKeyNames()) m_stk->addItem(Q(t));
  grid->addWidget(new QLabel("Scale", this), 2, 0);
  grid->addWidget(m_st, 2, 1);
  grid->addWidget(m_stk, 2, 2, 1, 2);

  m_vcr = Slider("vcr", global::kCurveMin, global::kCurveMax, this);
  m_vat = Slider("vat", global::kCurveMin, global::kCurveMax, this);
  m_vcp = ValueLabel<QLabel>("vcp", this);
  m_vap = ValueLabel<QLabel>("vap", this);
  grid->addWidget(new QLabel("Velocity Curve", this), 3, 0);
  grid->addWidget(m_vcr, 3, 1);
  grid->addWidget(m_vcp, 3, 2);
  grid->addWidget(new QLabel("After Touch Curve", this), 4, 0);
  grid->addWidget(m_vat, 4, 1);
  grid->addWidget(m_vap, 4, 2);

  // The user scale: one octave of labels and the slider that sets the selected note.
  m_userScale = new QWidget(this);
  auto* scaleRow = new QHBoxLayout(m_userScale);
  scaleRow->setContentsMargins(0, 0, 0, 0);
  auto* keys = new QGridLayout;
  keys->setSpacing(1);
  for (int i = 0; i < global::kNotes; ++i) {
    auto* l = ValueLabel<ClickLabel>(QString("us_%1").arg(i), m_userScale, 30);
    l->setToolTip(Q(ScaleKeyNames()[static_cast<std::size_t>(i)]));
    l->setAutoFillBackground(true);
    const auto [row, col] = kNoteCells[static_cast<std::size_t>(i)];
    // Each key spans two columns, so a black key at an odd column sits over the gap between two
    // white keys; column 5 of the upper row stays empty because E and F have no key between them.
    keys->addWidget(l, row, col, 1, 2);
    connect(l, &ClickLabel::clicked, this, [this, i] { NoteClicked(i); });
    m_us[static_cast<std::size_t>(i)] = l;
  }
  scaleRow->addLayout(keys);
  m_hus = Slider("hus", global::kUserScaleMin, global::kUserScaleMax, m_userScale, Qt::Vertical);
  m_hus->setInvertedAppearance(false);
  m_hus->setFixedHeight(64);
  scaleRow->addWidget(m_hus);
  grid->addWidget(m_userScale, 5, 0, 1, 4);

  auto* buttons = new QHBoxLayout;
  auto* get = Button("Get", "Command1", this);
  auto* send = Button("Send", "gsen", this);
  auto* save = Button("Save as", "gsav", this);
  auto* open = Button("Open", "glod", this);
  m_res = Button("Restore", "res", this);
  // Stays off until the model's first Glob_Change, which keeps the copy that Restore uses.
  m_res->setEnabled(false);
  auto* def = Button("Default", "Command2", this);
  auto* exit = Button("Exit", "gcex", this);
  for (auto* b : {get, send, save, open, m_res, def, exit}) buttons->addWidget(b);

  auto* root = new QVBoxLayout(this);
  // The dialog takes the size its contents need whenever they change (the user scale shown or
  // hidden); the user cannot resize it.
  root->setSizeConstraint(QLayout::SetFixedSize);
  root->setMenuBar(menu);
  root->addLayout(grid);
  root->addLayout(buttons);

  connect(m_mtc[0], &QSlider::valueChanged, this, &GlobalWindow::TuneChanged);
  connect(m_mtc[1], &QSlider::valueChanged, this, &GlobalWindow::TuneChanged);
  // Clicking the value label moves the slider to 0, and valueChanged then writes it through
  // TuneChanged.
  connect(m_mtp, &ClickLabel::clicked, this, [this] { m_mtc[0]->setValue(0); });
  connect(m_tpp, &ClickLabel::clicked, this, [this] { m_mtc[1]->setValue(0); });
  // activated fires only on a user's choice, not on setCurrentIndex, so ShowGlobal setting the
  // lists writes nothing.
  connect(m_st, &QComboBox::activated, this, &GlobalWindow::ScaleTypeChosen);
  connect(m_stk, &QComboBox::activated, this, [this](int position) { m_model.SetScaleKey(position); });
  // valueChanged also fires on setValue from ShowGlobal; the model drops that call while loading,
  // but the label still updates.
  connect(m_vcr, &QSlider::valueChanged, this, [this](int v) {
    m_vcp->setNum(v);
    m_model.SetVelocityCurve(v);
  });
  connect(m_vat, &QSlider::valueChanged, this, [this](int v) {
    m_vap->setNum(v);
    m_model.SetAfterTouchCurve(v);
  });
  connect(m_hus, &QSlider::valueChanged, this, &GlobalWindow::UserScaleMoved);
  connect(get, &QPushButton::clicked, this, [this] { m_model.Get(); });
  connect(send, &QPushButton::clicked, this, [this] { m_model.Send(); });
  connect(save, &QPushButton::clicked, this, &GlobalWindow::SaveAs);
  connect(open, &QPushButton::clicked, this, &GlobalWindow::Open);
  connect(m_res, &QPushButton::clicked, this, [this] { m_model.Restore(); });
  connect(def, &QPushButton::clicked, this, [this] { m_model.Default(); });
  connect(exit, &QPushButton::clicked, this, &QDialog::close);

  // The view is set before Glob_Change, so the first showing fills the controls and enables
  // Restore.
  m_model.SetView(this);
  m_model.Glob_Change();
  MarkSelectedNote();
}

// Detaches the view so the model stops calling a window that no longer exists.
GlobalWindow::~GlobalWindow() { m_model.SetView(nullptr); }

void GlobalWindow::changeEvent(QEvent* event) {
  // Each time the dialog becomes active it is redisplayed from the stored record, so a dump
  // received meanwhile shows here.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_model.Glob_Change();
  QDialog::changeEvent(event);
}

void GlobalWindow::ShowGlobal(const GlobalSettings& g) {
  m_mtc[0]->setValue(g.masterTune);
  m_mtc[1]->setValue(g.transpose);
  // Called directly because setValue emits nothing when a slider already holds the value, and the
  // Hz text and number labels must still follow; its model writes are dropped while loading.
  TuneChanged();
  m_st->setCurrentIndex(g.scaleType);
  ShowUserScale(g.scaleType == global::kScaleTypeUser);
  m_stk->setCurrentIndex(g.scaleKey);
  m_vcr->setValue(g.velocityCurve);
  m_vcp->setNum(g.velocityCurve);
  m_vat->setValue(g.afterTouchCurve);
  m_vap->setNum(g.afterTouchCurve);
  for (std::size_t i = 0; i < m_us.size(); ++i) m_us[i]->setNum(g.userScale[i]);
  // The slider shows the selected note's value; UserScaleMoved ignores this while loading.
  m_hus->setValue(g.userScale[static_cast<std::size_t>(m_model.SelectedNote())]);
}

void GlobalWindow::SetRestoreEnabled(bool enabled) { m_res->setEnabled(enabled); }

void GlobalWindow::TuneChanged() {
  const int tune = m_mtc[0]->value();
  const int transpose = m_mtc[1]->value();
  m_ssmst->setText(Q(MasterTuneText(tune)));
  m_mtp->setNum(tune);
  m_tpp->setNum(transpose);
  // Both bytes are written whenever either slider moves, each through its own edit.
  m_model.SetMasterTune(tune);
  m_model.SetTranspose(transpose);
}

void GlobalWindow::ScaleTypeChosen(int position) {
  m_model.SetScaleType(position);
  ShowUserScale(position == global::kScaleTypeUser);
}

void GlobalWindow::ShowUserScale(bool visible) { m_userScale->setVisible(visible); }

void GlobalWindow::NoteClicked(int note) {
  const int value = m_model.SelectNote(note);
  {
    // Moving the slider to the chosen note's value is display, not an edit: without the guard,
    // UserScaleMoved would write it back and touch undo.
    LoadingGuard loading(m_model.GetSession());
    m_hus->setValue(value);
  }
  MarkSelectedNote();
}

void GlobalWindow::MarkSelectedNote() {
  for (int i = 0; i < global::kNotes; ++i) {
    // The Window colour shows because each label fills its background (set in the constructor);
    // the selected note is white with black text, and the others are the reverse.
    QPalette p = m_us[static_cast<std::size_t>(i)]->palette();
    const bool selected = i == m_model.SelectedNote();
    p.setColor(QPalette::Window, selected ? Qt::white : Qt::black);
    p.setColor(QPalette::WindowText, selected ? Qt::black : Qt::white);
    m_us[static_cast<std::size_t>(i)]->setPalette(p);
  }
}

void GlobalWindow::UserScaleMoved(int value) {
  // Set while ShowGlobal or NoteClicked moves the slider.
  if (m_model.GetSession().LoadingRecord) return;
  m_model.SetUserScaleValue(value);
  // The selected note's label follows the slider at once.
  m_us[static_cast<std::size_t>(m_model.SelectedNote())]->setNum(value);
}

void GlobalWindow::SaveAs() {
  // With no chooser, or an empty (cancelled) path, nothing is written.
  if (!m_files.chooseSave) return;
  const QString path = m_files.chooseSave();
  if (path.isEmpty()) return;
  // The QString path is handed over as UTF-16 for std::filesystem::path; an error text is shown
  // only when a report callback is set.
  if (auto error = m_model.SaveFile(path.toStdU16String()))
    if (m_files.report) m_files.report("Could not save " + path + ": " + Q(*error));
}

void GlobalWindow::Open() {
  if (!m_files.chooseOpen) return;
  const QString path = m_files.chooseOpen();
  if (path.isEmpty()) return;
  const GlobalFileResult result = m_model.LoadFile(path.toStdU16String());
  // Wrong-length, unreadable and non-global files all get the same message.
  if (result != GlobalFileResult::Loaded && m_files.report) m_files.report("Not a global settings file: " + path);
}

}  // namespace tb
