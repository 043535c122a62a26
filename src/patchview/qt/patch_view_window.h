// The patch view window `PatchView` ("Patch View"): a listing of the names in a bank, a drum kit or
// a library in an editable text area, and printing of that text.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "core/session.h"

class QAction;
class QPlainTextEdit;
class QPagedPaintDevice;
class QTextDocument;
class QPushButton;

namespace tb {

class PrintService;

class PatchView : public QMainWindow {
  Q_OBJECT
 public:
  explicit PatchView(const Session& session, QWidget* parent = nullptr);
  ~PatchView() override;

  // Shows a listing: the caption becomes "Patch View - " + title, the text area's tag the title.
  void ShowListing(const QString& title, const QString& text);
  // A librarian's entries ("P" programs, "C" combinations, "F" effects; any other kind lists only
  // the title); the window is shown and restored if it was minimised.
  void DisplayLibrary(char kind, const std::string& title, const std::vector<Bytes>& entries);
  // The button at index (0, 2 .. 4, 6 .. 11) as if pressed.
  void ShowButton(int index);
  // The title the text area carries (its tag).
  QString Tag() const { return m_tag; }
  QString Text() const;

  // Prints the text area's text in its font on device, as one document.
  void PrintTo(QPagedPaintDevice& device) const;
  // Makes the printing service when a printer is first asked for; null or an empty answer shows
  // that printing is not available.
  using PrintServiceLoader = std::function<std::unique_ptr<PrintService>(QString& why)>;
  void SetPrintServiceLoader(PrintServiceLoader loader) { m_loadPrinting = std::move(loader); }
  // "&Print" writes a PDF file here instead of asking for a printer (on the offscreen platform
  // without a file set: "tonebench-patch-view.pdf" in the temporary folder).
  void SetPdfOutput(const QString& path) { m_pdfPath = path; }
  QString PdfOutput() const;
  void Print();
  void PrintSetup();
  void ChooseFont();

 private:
  // The text area's text in its font, as the printer gets it.
  std::unique_ptr<QTextDocument> MakeDocument() const;
  // The printing service, loaded on first use; null (after a message) when it cannot be.
  PrintService* Printing();

  const Session& m_session;
  QPlainTextEdit* m_text = nullptr;
  std::array<QPushButton*, 12> m_buttons{};
  QAction* m_font = nullptr;
  PrintServiceLoader m_loadPrinting;
  std::unique_ptr<PrintService> m_printing;  // made on first use: printer set-up keeps its settings
  QString m_tag;
  QString m_pdfPath;
};

}  // namespace tb
