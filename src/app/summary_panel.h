// The panel `SSPanel`: the summary of the current program or combination with the name box, the
// command buttons, the bank buttons and the two bank lists.
//
// Controls of a control array carry their name, an underscore and their index as objectName:
// `BankCom_2`, `FXLab_0`, `InsNam_7`, `YTY_26`, `stat_1`.
#pragma once

#include <array>

#include <QFrame>

#include "editors/program/program_display.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tb {

class BankListWidget;

class SummaryPanel : public QFrame {
  Q_OBJECT
 public:
  explicit SummaryPanel(QWidget* parent = nullptr);

  void ShowProgramSummary(const ProgramSummary& summary);
  // The effect labels and lamps alone (they follow every edit in the effect editor).
  void ShowEffectLabels(const EffectSummary& effects);
  // The program or the combination summary, the "Bank G" button and the list of the mode.
  void ShowProgramSide(bool program);
  void ClearEffectLabels();
  void ClearCombiSummary();
  // The combination summary is built the first time it is needed (it is hidden in program mode);
  // until then combiSummary and the instrument labels are null.
  QFrame* EnsureCombiSummary();
  // Bank button captions: all black, the one of bank blue.
  void SetBankFont(int bank);
  int BankFontBank() const { return m_fontBank; }

  QFrame* tile = nullptr;            // TileB: drop target for files and list lines
  QLineEdit* nameBox = nullptr;      // scnam
  QLabel* bankLabel = nullptr;       // BnkLab
  QPushButton* editButton = nullptr; // EditA
  QPushButton* writeButton = nullptr;      // WriComC
  QPushButton* modeButton = nullptr;       // SSCommand2
  std::array<QPushButton*, 2> librarianButtons{};  // SSCommand1_0, SSCommand1_1
  std::array<QPushButton*, 4> bankButtons{};       // BankCom_0 .. BankCom_3
  QFrame* programSummary = nullptr;
  QLabel* oscMode = nullptr;                        // QXQ_0
  std::array<QLabel*, 2> multisound{};              // YTY_100, YTV_100
  std::array<QLabel*, 2> level{};                   // YTY_26, YTV_26
  std::array<QLabel*, 2> pan{};                     // YTY_59, YTV_59
  QLabel* effectCaption = nullptr;                  // " Effect"
  std::array<QLabel*, 3> effectLabels{};            // FXLab_0 .. FXLab_2
  std::array<QLabel*, 2> effectLamps{};             // FXLabI_0, FXLabI_1
  QFrame* combiSummary = nullptr;                   // CombiPan (null until first needed)
  std::array<QLabel*, 8> instrumentNames{};         // InsNam_0 ..
  std::array<QLabel*, 8> instrumentVolumes{};       // InsVol_0 ..
  std::array<QLabel*, 8> instrumentPans{};          // InsPan_0 ..
  QStackedWidget* lists = nullptr;
  BankListWidget* programList = nullptr;  // ProgList
  BankListWidget* combiList = nullptr;    // CombList

 signals:
  void effectLabelClicked();
  void instrumentNameClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* BuildProgramSummary();
  QFrame* BuildCombiSummary();
  void SetLamp(int i, bool on);

  QBoxLayout* m_body = nullptr;  // program summary, combination summary, effects
  int m_fontBank = -1;
};

}  // namespace tb
