/*
 * Builds the patch view main window: a File menu (font, print setup, print), a column of buttons
 * made from PatchViewButtons, and an editable text area. A button press goes through ButtonListing
 * to ShowListing, which sets the caption, the tag and the text. DisplayLibrary does the same for
 * librarian entries and brings the window forward. Printing copies the text area into a
 * QTextDocument. Print writes a PDF when a path is set or the platform is offscreen, and otherwise
 * goes to a PrintService that is loaded on first use and then kept.
 */
#include "patchview/qt/patch_view_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "patchview/listing.h"
#include "patchview/patch_view_buttons.h"
#include "patchview/qt/print_service.h"

namespace tb {

namespace {
QString Shown(const std::string& listing) {
  // The listing ends its lines CR LF; the text area keeps one line break per line.
  QString text = QString::fromStdString(listing);
  text.replace("\r\n", "\n");
  return text;
}

// True on Qt's offscreen platform, where PdfOutput falls back to a file in the temporary folder.
bool Offscreen() { return QGuiApplication::platformName() == "offscreen"; }
}  // namespace

PatchView::PatchView(const Session& session, QWidget* parent) : QMainWindow(parent), m_session(session) {
  setObjectName("PatchView");
  setWindowTitle(kPatchViewCaption);

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  m_font = file->addAction("Fo&nt");
  m_font->setObjectName("mnuFont");
  // The font item is created but hidden, so ChooseFont is reached only by calling it directly.
  m_font->setVisible(false);
  QAction* setup = file->addAction("Print Setup");
  setup->setObjectName("mnuPrintSetup");
  QAction* print = file->addAction("&Print");
  print->setObjectName("mnuPrint");
  connect(m_font, &QAction::triggered, this, &PatchView::ChooseFont);
  connect(setup, &QAction::triggered, this, &PatchView::PrintSetup);
  connect(print, &QAction::triggered, this, &PatchView::Print);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  for (const PatchViewButton& b : PatchViewButtons()) {
    auto* button = new QPushButton(b.caption, central);
    // Object names carry the button's index; for example, Drum Kit A1 becomes SSCommand1_8.
    button->setObjectName(QString("SSCommand1_%1").arg(b.index));
    button->setAutoDefault(false);
    // m_buttons has 12 slots so that indexes up to 11 fit directly; slots 1 and 5 stay null.
    m_buttons[static_cast<std::size_t>(b.index)] = button;
    const int index = b.index;
    // The index is captured by value, so each button calls ShowButton with its own index.
    connect(button, &QPushButton::clicked, this, [this, index] { ShowButton(index); });
    column->addWidget(button);
  }
  column->addStretch();
  m_text = new QPlainTextEdit(central);
  m_text->setObjectName("Text1");
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // With wrapping off, each listing record stays on one line.
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Arial");
  font.setPointSizeF(8.25);
  m_text->setFont(font);
  auto* layout = new QHBoxLayout(central);
  layout->addLayout(column);
  layout->addWidget(m_text, 1);
  setCentralWidget(central);
  resize(640, 480);
}

PatchView::~PatchView() = default;

QString PatchView::Text() const { return m_text->toPlainText(); }

// The title is kept both in m_tag, which Tag returns, and as a "tag" property on the text area.
void PatchView::ShowListing(const QString& title, const QString& text) {
  setWindowTitle(kPatchViewCaptionPrefix + title);
  m_tag = title;
  m_text->setProperty("tag", title);
  m_text->setPlainText(text);
}

void PatchView::ShowButton(int index) {
  const auto listing = ButtonListing(m_session, index);
  // An index without a button leaves the current listing untouched.
  if (!listing) return;
  // The caption is looked up again here because ButtonListing returns only the text.
  for (const PatchViewButton& b : PatchViewButtons())
    if (b.index == index) ShowListing(b.caption, Shown(*listing));
}

void PatchView::DisplayLibrary(char kind, const std::string& title, const std::vector<Bytes>& entries) {
  ShowListing(QString::fromStdString(title), Shown(LibraryListing(title, kind, entries)));
  // showNormal restores a minimised window; show alone would leave it minimised.
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
}

// The font comes from the text area, so a font chosen with ChooseFont is the one that gets
// printed.
std::unique_ptr<QTextDocument> PatchView::MakeDocument() const {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(m_text->font());
  document->setPlainText(m_text->toPlainText());
  return document;
}

// The document is a temporary and is destroyed once print returns.
void PatchView::PrintTo(QPagedPaintDevice& device) const { MakeDocument()->print(&device); }

QString PatchView::PdfOutput() const {
  // A set path wins over the offscreen default. An empty result means the printer service is used
  // instead of a file.
  if (!m_pdfPath.isEmpty()) return m_pdfPath;
  if (Offscreen()) return QDir::temp().filePath("tonebench-patch-view.pdf");
  return QString();
}

PrintService* PatchView::Printing() {
  // Once loaded, the service is reused, so settings chosen in Print Setup carry over to the next
  // print.
  if (m_printing) return m_printing.get();
  QString why = "no printing module is set up";
  // The loader can replace why with its own reason; without a loader the default reason is shown.
  if (m_loadPrinting) m_printing = m_loadPrinting(why);
  // A failed load is not remembered, so the next call tries the loader again and warns again.
  if (!m_printing) QMessageBox::warning(this, windowTitle(), "Printing is not available: " + why + ".");
  return m_printing.get();
}

void PatchView::Print() {
  const QString pdf = PdfOutput();
  if (!pdf.isEmpty()) {
    // The busy pointer covers only the PDF write, and restoreOverrideCursor below pairs with it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPdfWriter writer(pdf);
    writer.setTitle(windowTitle());
    PrintTo(writer);
    QApplication::restoreOverrideCursor();
    return;
  }
  // This is reached only when no PDF path applies; a null service has already shown its warning.
  if (PrintService* printing = Printing()) printing->PrintWithDialog(this, *MakeDocument(), windowTitle());
}

void PatchView::PrintSetup() {
  if (PrintService* printing = Printing()) printing->PageSetup(this);
}

void PatchView::ChooseFont() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, m_text->font(), this, "Font");
  if (ok) m_text->setFont(font);
}

}  // namespace tb
