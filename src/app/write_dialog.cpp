/*
 * A modal dialog for choosing a bank (A, C or D) and a slot to write the current program or
 * combination to, with its name editable first. Program() decides whether each step uses the
 * program or the combination data. The constructor preselects the session's current bank through
 * ClickBank, which refills the list. showEvent puts the current record's name into the box,
 * LineChosen shows the chosen target, and Write renames if needed, writes to the module and
 * accepts.
 */
#include "app/write_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/bank_list_widget.h"
#include "app/qt_paths.h"
#include "core/bank_list.h"
#include "gui/name_box_typing.h"
#include "midi/message_set.h"

namespace tb {

namespace {
// The box accepts up to 16 characters, while the trailing-blank typing uses kNameLength.
constexpr int kWriteNameLength = 16;
// Indexed by bank constant. Buttons are made only for kBankA, kBankC and kBankD, so the other
// entries are never used as captions.
constexpr std::array<const char*, 4> kWriteBankCaptions = {"A", "", "C", "D"};
}  // namespace

WriteDialog::WriteDialog(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
  setObjectName("writec");
  setModal(true);
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);

  auto* banks = new QHBoxLayout;
  // Slots of m_bankButtons for other banks stay null; ClickBank skips them.
  for (int b : {kBankA, kBankC, kBankD}) {
    auto* button = new QPushButton(kWriteBankCaptions[static_cast<std::size_t>(b)], this);
    button->setObjectName(QString("SSbnk_%1").arg(b));
    button->setToolTip("Bank");
    button->setCheckable(true);
    button->setFixedWidth(36);
    connect(button, &QPushButton::clicked, this, [this, b] { ClickBank(b); });
    m_bankButtons[static_cast<std::size_t>(b)] = button;
    banks->addWidget(button);
  }
  banks->addStretch();

  m_name = new QLineEdit(this);
  m_name->setObjectName("scnam");
  m_name->setToolTip("Rename");
  m_name->setMaxLength(kWriteNameLength);
  LetTypingUseTrailingBlanks(m_name, static_cast<int>(kNameLength));
  // The title follows each edit the user types; setText in showEvent does not emit textEdited.
  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& t) { setWindowTitle("Write " + t); });

  auto* select = new QLabel("Select New Location:", this);
  select->setObjectName("Label1");
  m_target = new QLabel(this);
  m_target->setObjectName("Label2");
  m_list = new BankListWidget("Combo1", this);
  m_list->SetSingleScrollingColumn();
  m_list->setMinimumHeight(180);
  connect(m_list, &BankListWidget::lineChosen, this, &WriteDialog::LineChosen);

  auto* write = new QPushButton("&Write", this);
  write->setObjectName("Command2");
  write->setDefault(true);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command1");
  connect(write, &QPushButton::clicked, this, &WriteDialog::Write);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(write);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_name);
  layout->addLayout(banks);
  layout->addWidget(select);
  layout->addWidget(m_target);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  setFixedSize(280, 360);

  // A current bank that is G or out of range falls back to A, since only A, C and D have buttons;
  // e.g. kBankG gives kBankA.
  int bank = Program() ? m_session.CurrentProgramBank : m_session.CurrentCombiBank;
  if (bank == kBankG || bank < 0 || bank >= kBankCount) bank = kBankA;
  ClickBank(bank);
}

// Ignores banks without a button. Only the clicked bank's button ends up checked and red. Then the
// list is refilled from the store for that bank, and the session's current number is selected and,
// when above 0, scrolled to the top.
void WriteDialog::ClickBank(int bank) {
  if (bank != kBankA && bank != kBankC && bank != kBankD) return;
  for (QPushButton* b : m_bankButtons) {
    if (!b) continue;
    b->setChecked(b == m_bankButtons[static_cast<std::size_t>(bank)]);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, b->isChecked() ? Qt::red : Qt::black);
    b->setPalette(p);
  }
  m_bank = bank;
  if (Program())
    FillProgramList(m_session.store, bank, *m_list);
  else
    FillCombiList(m_session.store, bank, *m_list);
  m_list->SetListVisible(true);
  const int number = Program() ? m_session.CurrentProgramNumber : m_session.CurrentCombiNumber;
  m_list->SelectQuietly(number);
  if (number > 0) m_list->ScrollToTop(number);
}

void WriteDialog::showEvent(QShowEvent* event) {
  const Bytes& current = Program() ? m_session.store.CurrentProgram() : m_session.store.CurrentCombi();
  const QString name = FromRecordText(RecordName(current));
  m_name->setText(name);
  setWindowTitle("Write " + name);
  QDialog::showEvent(event);
  // Only now does the list know its height: the preselected slot goes to the top again.
  const int number = Program() ? m_session.CurrentProgramNumber : m_session.CurrentCombiNumber;
  if (number > 0) m_list->ScrollToTop(number);
}

// e.g. with bank C it shows "  >>> C: " followed by the row's text.
void WriteDialog::LineChosen(int row) {
  const QString caption = m_bankButtons[static_cast<std::size_t>(m_bank)]->text();
  m_target->setText("  >>> " + caption + ": " + m_list->Text(row));
}

// Does nothing when no row is selected. The name is fitted and compared with the buffer's. Only a
// differing name is applied, and it is reported to the edit recorder when one is attached. The
// record is then written to the chosen bank and slot, and the dialog closes.
void WriteDialog::Write() {
  const int slot = m_list->currentRow();
  if (slot < 0) return;
  const std::string name = FitName(ToRecordText(m_name->text()));
  RecordBuffer& buffer = Program() ? m_session.store.program : m_session.store.combination;
  if (buffer.Name() != name) {
    // The new name is an edit of its own, before the write.
    buffer.EditName(name, this);
    if (m_session.edits) m_session.edits->Touched();
  }
  WriteToModule(m_session, m_bank, slot);
  accept();
}

}  // namespace tb
