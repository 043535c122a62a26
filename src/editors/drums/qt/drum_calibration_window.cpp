/*
 * Builds the Drum Calibration window as a grid with one column per pad and passes every user
 * action to DrumCalibrationModel. The model redraws through the view methods ShowPad, ShowMeter,
 * ShowIncoming and KeyListClosed. All pads share one popup key list and one popup channel list,
 * and m_channelPad remembers which pad the channel list was opened for. An event filter on the
 * note boxes, meters and key list turns right clicks, hovering, presses and the key list's hiding
 * into model calls. Closing the window ends the key list and saves through the model's WriteDK.
 */
#include "editors/drums/qt/drum_calibration_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/value_tables.h"
#include "perform/qt/click_label.h"
#include "perform/qt/keyboard_filter.h"

namespace tb {

namespace {
// Every column's labels and boxes share this width so the pads line up.
constexpr int kColumnWidth = 40;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Makes a sunken, centred, fixed-width label of type L; it is used for both plain labels and
// ClickLabel.
template <class L>
L* Panel(const QString& name, QWidget* parent) {
  auto* l = new L(QString(), parent);
  l->setObjectName(name);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setFixedWidth(kColumnWidth);
  return l;
}

QListWidget* PopupList(const QString& name, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setWindowFlag(Qt::Popup);
  l->setFixedSize(70, 200);
  return l;
}
}  // namespace

DrumCalibrationWindow::DrumCalibrationWindow(DrumCalibrationModel& model, QWidget* parent)
    : QMainWindow(parent), m_model(model) {
  setObjectName("DrmCal");
  setWindowTitle("Drum Calibration");
  menuBar()->addAction("DM EDITOR")->setObjectName("mnuDmEditor");

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(3);
  // Pad i fills grid column i, rows 0..6 from top to bottom: number, channel, name, velocity, note
  // box, note name, meter. Row 7 is left for the two status labels.
  for (int i = 0; i < kPads; ++i) {
    Column& c = m_columns[static_cast<std::size_t>(i)];
    const QString n = QString::number(i);
    c.number = Panel<QLabel>("Label1_" + n, central);
    c.number->setText(Q(DrumCalibrationModel::PadLabel(i)));
    c.number->setToolTip(Q(DrumCalibrationModel::PadTip(i)));
    if (i < DrumCalibrationModel::kComputerKeyPads) c.number->setStyleSheet("color: blue;");
    c.channel = Panel<ClickLabel>("LabCH_" + n, central);
    c.channel->setCursor(Qt::PointingHandCursor);
    c.name = new QLineEdit(central);
    c.name->setObjectName("NoteName_" + n);
    c.name->setFixedWidth(kColumnWidth);
    c.name->setMaxLength(static_cast<int>(kMaxPadNameLength));
    KeyboardFilter::markNameBox(c.name);
    c.velocity = Panel<QLabel>("Nval_" + n, central);
    c.note = new QLineEdit(central);
    c.note->setObjectName("NoteNo_" + n);
    c.note->setFixedWidth(kColumnWidth);
    // The validator lets through up to three digits, so 128..999 can be typed; TypeNote decides
    // what the box then shows.
    c.note->setValidator(new QIntValidator(0, 999, c.note));
    // The default context menu is switched off because the event filter turns a right click on the
    // note box into the key list.
    c.note->setContextMenuPolicy(Qt::NoContextMenu);
    c.note->setMouseTracking(true);
    c.note->installEventFilter(this);
    KeyboardFilter::markNameBox(c.note);
    c.noteName = Panel<ClickLabel>("LabK_" + n, central);
    c.noteName->setCursor(Qt::PointingHandCursor);
    c.meter = new QProgressBar(central);
    c.meter->setObjectName("um_" + n);
    c.meter->setOrientation(Qt::Vertical);
    c.meter->setRange(0, 127);
    c.meter->setValue(0);
    c.meter->setTextVisible(false);
    c.meter->setFixedSize(16, 90);
    // A press on a meter is caught by the event filter and resets all meters.
    c.meter->installEventFilter(this);
    int row = 0;
    grid->addWidget(c.number, row++, i);
    grid->addWidget(c.channel, row++, i);
    grid->addWidget(c.name, row++, i);
    grid->addWidget(c.velocity, row++, i);
    grid->addWidget(c.note, row++, i);
    grid->addWidget(c.noteName, row++, i);
    grid->addWidget(c.meter, row++, i, Qt::AlignHCenter);

    // The lambdas capture the pad index by value, so each column reports its own pad.
    connect(c.channel, &ClickLabel::clicked, this, [this, i] { OpenChannelList(i); });
    connect(c.noteName, &ClickLabel::clicked, this, [this, i] { OpenKeyList(i); });
    connect(c.name, &QLineEdit::textEdited, this, [this, i](const QString& t) { m_model.SetName(i, t.toStdString()); });
    // When TypeNote returns a text, the box is overwritten with it. The note name label is
    // refreshed either way, after the model has taken the typed text.
    connect(c.note, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      if (auto replacement = m_model.TypeNote(i, t.toStdString()))
        m_columns[static_cast<std::size_t>(i)].note->setText(Q(*replacement));
      m_columns[static_cast<std::size_t>(i)].noteName->setText(Q(m_model.NoteName(i)));
    });
  }
  m_sspan = new QLabel(central);
  m_sspan->setObjectName("sspan");
  m_sspan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_sskey = new QLabel(central);
  m_sskey->setObjectName("SSKey");
  m_sskey->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_sskey->setFixedWidth(60);
  m_sskey->setAlignment(Qt::AlignCenter);
  // The incoming-message label spans every column but the last two, which hold the hovered note's
  // name.
  grid->addWidget(m_sspan, 7, 0, 1, kPads - 2);
  grid->addWidget(m_sskey, 7, kPads - 2, 1, 2);
  setCentralWidget(central);

  m_keylist = PopupList("keylist", this);
  // The row index equals the note number 0..127, so rows map straight to ChooseKey and to
  // setCurrentRow(note).
  for (int note = 0; note < 128; ++note) m_keylist->addItem(Q(KeyNamesFromMinus2()[static_cast<std::size_t>(note)]));
  connect(m_keylist, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { m_model.ChooseKey(m_keylist->row(item)); });
  // Filtered so that the list's Hide event, however the list closes, reaches the model.
  m_keylist->installEventFilter(this);
  m_channels = PopupList("DRchan", this);
  for (const auto& t : DrumCalibrationModel::ChannelList()) m_channels->addItem(Q(t));
  // Applies the choice to the pad stored by OpenChannelList, then hides the list; a key list click
  // does not hide the key list.
  connect(m_channels, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    m_model.ChooseChannel(m_channelPad, m_channels->row(item));
    m_channels->hide();
  });

  // The view is registered first, then every pad is drawn and the meters are reset; the size is
  // then fixed to the finished layout's hint.
  m_model.SetView(this);
  for (int i = 0; i < kPads; ++i) ShowPad(i);
  m_model.ResetMeters();
  setFixedSize(sizeHint());
}

// Closes the key list and unregisters the view, so the model no longer calls into this window.
DrumCalibrationWindow::~DrumCalibrationWindow() {
  m_model.CloseKeyList();
  m_model.SetView(nullptr);
}

// The name box is rewritten only when its text differs, so redrawing a pad while its name is being
// typed does not reset the cursor.
void DrumCalibrationWindow::ShowPad(int pad) {
  Column& c = m_columns[static_cast<std::size_t>(pad)];
  const QString name = Q(m_model.Pad(pad).name);
  if (c.name->text() != name) c.name->setText(name);
  c.note->setText(Q(m_model.NoteText(pad)));
  c.noteName->setText(Q(m_model.NoteName(pad)));
  c.channel->setText(Q(m_model.ChannelText(pad)));
}

// The meter bar and the number label show the same velocity.
void DrumCalibrationWindow::ShowMeter(int pad, int velocity) {
  Column& c = m_columns[static_cast<std::size_t>(pad)];
  c.meter->setValue(velocity);
  c.velocity->setNum(velocity);
}

void DrumCalibrationWindow::ShowIncoming(const std::string& text) { m_sspan->setText(Q(text)); }

void DrumCalibrationWindow::KeyListClosed() { m_keylist->hide(); }

// The model is told first. The list's current row is then set to the pad's note with the list's
// signals blocked, and the list is opened over the note box and scrolled so that row is centred.
void DrumCalibrationWindow::OpenKeyList(int pad) {
  QLineEdit* box = m_columns[static_cast<std::size_t>(pad)].note;
  m_model.OpenKeyList(pad);
  {
    QSignalBlocker block(m_keylist);
    m_keylist->setCurrentRow(m_model.Pad(pad).note);
  }
  m_keylist->move(box->mapToGlobal(QPoint(0, 0)));
  m_keylist->show();
  m_keylist->scrollToItem(m_keylist->currentItem(), QAbstractItemView::PositionAtCenter);
}

// m_channelPad must be set before the list shows, because the click handler reads it.
void DrumCalibrationWindow::OpenChannelList(int pad) {
  m_channelPad = pad;
  QLabel* label = m_columns[static_cast<std::size_t>(pad)].channel;
  m_channels->setCurrentRow(m_model.Pad(pad).channel);
  m_channels->move(label->mapToGlobal(QPoint(0, 0)));
  m_channels->show();
}

// The key list's Hide returns false, so the list still handles the event itself.
bool DrumCalibrationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_keylist && event->type() == QEvent::Hide) {
    m_model.CloseKeyList();  // losing the focus closes the list and ends its notes
    return false;
  }
  for (int i = 0; i < kPads; ++i) {
    const Column& c = m_columns[static_cast<std::size_t>(i)];
    if (watched == c.note) {
      // A right click on a note box opens the key list and is consumed; entering a note box shows
      // that pad's note name in the status label.
      if (event->type() == QEvent::ContextMenu) {
        OpenKeyList(i);
        return true;
      }
      if (event->type() == QEvent::Enter) m_sskey->setText(Q(m_model.NoteName(i)));
    } else if (watched == c.meter && event->type() == QEvent::MouseButtonPress) {
      m_model.ResetMeters();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// A click on the window's own area also resets the meters before normal handling.
void DrumCalibrationWindow::mousePressEvent(QMouseEvent* event) {
  m_model.ResetMeters();
  QMainWindow::mousePressEvent(event);
}

// The key list is closed first, then the pads are written. A write error is reported only when a
// reporter is set, and the window closes either way.
void DrumCalibrationWindow::closeEvent(QCloseEvent* event) {
  m_model.CloseKeyList();
  if (auto error = m_model.WriteDK(); error && m_report)
    m_report("Could not save the drum keys to " + QString::fromStdU16String(m_model.FilePath().u16string()) + ": " +
             Q(*error));
  QMainWindow::closeEvent(event);
}

}  // namespace tb
