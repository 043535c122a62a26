// The write dialog `writec`: chooses a bank (A, C, D) and a slot and writes the current program
// or combination there, in the module and in the store.
#pragma once

#include <array>

#include <QDialog>

#include "core/session.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tb {

class BankListWidget;

class WriteDialog : public QDialog {
  Q_OBJECT
 public:
  WriteDialog(Session& session, QWidget* parent = nullptr);

  int Bank() const { return m_bank; }
  // A click on bank button A (0), C (2) or D (3).
  void ClickBank(int bank);

  BankListWidget* list() const { return m_list; }
  QLineEdit* nameBox() const { return m_name; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void LineChosen(int row);
  void Write();
  bool Program() const { return m_session.DeviceMode != kModeCombi; }

  Session& m_session;
  int m_bank = kBankA;
  std::array<QPushButton*, 4> m_bankButtons{};  // SSbnk_0, SSbnk_2, SSbnk_3 (index 1 unused)
  BankListWidget* m_list;                       // Combo1
  QLabel* m_target;                             // Label2
  QLineEdit* m_name;                            // scnam
};

}  // namespace tb
