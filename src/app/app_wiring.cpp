#include "app/app_wiring.h"

#include <QLineEdit>

#include "app/main_window.h"
#include "app/module_connection.h"
#include "app/summary_panel.h"

#ifdef TB_HAVE_PROGRAM_MODEL
#include "editors/program/program_editor_model.h"
#endif
#ifdef TB_HAVE_PERFORM_QT
#include "perform/performance.h"
#include "perform/qt/joystick_window.h"
#include "perform/qt/keyboard_filter.h"
#include "perform/qt/piano_window.h"
#endif

namespace tb {

#ifdef TB_HAVE_PROGRAM_MODEL
namespace {
// The program editor model shows its summary in the main window's panel.
class SummaryAdapter : public ProgramSummaryView {
 public:
  explicit SummaryAdapter(MainWindow& window) : m_window(window) {}
  void ShowProgramSummary(const ProgramSummary& summary) override { m_window.Panel().ShowProgramSummary(summary); }

 private:
  MainWindow& m_window;
};
}  // namespace
#endif

struct AppWiring::Parts {
#ifdef TB_HAVE_PROGRAM_MODEL
  std::unique_ptr<ProgramEditorModel> program;
  std::unique_ptr<SummaryAdapter> summary;
#endif
#ifdef TB_HAVE_PERFORM_QT
  std::unique_ptr<Performance> performance;
  KeyboardFilter* keyboard = nullptr;
  PianoWindow* piano = nullptr;
  JoystickWindow* joystick = nullptr;
#endif
};

namespace {
template <class W>
void ShowWindow(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

AppWiring::AppWiring(Session& session, MainWindow& window)
    : QObject(&window), m_session(session), m_window(window), m_parts(std::make_unique<Parts>()) {
  WindowLinks links;

  // Until a MIDI link is set up the session talks to the built-in virtual module.
  m_connection = new ModuleConnection(session, this);
  session.SetOutput(m_connection);
  links.setMidiEvents = [this](bool on) { m_connection->SetEventsEnabled(on); };

#ifdef TB_HAVE_PROGRAM_MODEL
  m_parts->program = std::make_unique<ProgramEditorModel>(session);
  m_parts->program->InstallHooks();
  m_parts->summary = std::make_unique<SummaryAdapter>(window);
  m_parts->program->SetSummaryView(m_parts->summary.get());
  links.loadEditors = [this] { m_parts->program->DecodeProgram(m_session.store.CurrentProgram()); };
  links.refreshProgramEditor = [this] {
    if (!m_session.EditorStale[0]) return;
    m_parts->program->DecodeProgram(m_session.store.CurrentProgram());
    m_session.EditorStale[0] = false;
  };
  links.programSummary = [this]() -> std::optional<ProgramSummary> { return m_parts->program->ShowProgramSummary(); };
#endif

#ifdef TB_HAVE_PERFORM_QT
  m_parts->performance = std::make_unique<Performance>(session);
  m_parts->keyboard = new KeyboardFilter(m_parts->performance->keyboard, this);
  KeyboardFilter::markNameBox(window.Panel().nameBox);
  links.attachKeyboard = [this](QWidget* w) { m_parts->keyboard->attach(w); };
  links.keyboardLayout = [this] { return m_parts->performance->keyboard.Layout(); };
  links.setKeyboardLayout = [this](int layout) { m_parts->performance->keyboard.SetLayout(layout); };
  links.releaseNotes = [this] { m_parts->performance->ReleaseAll(); };
  links.showPiano = [this] {
    if (!m_parts->piano) {
      m_parts->piano = new PianoWindow(*m_parts->performance, &m_window);
      m_parts->piano->setWindowFlag(Qt::Window);
      m_parts->keyboard->attach(m_parts->piano);
      connect(m_parts->piano, &PianoWindow::joystickRequested, this, [this] {
        if (m_window.Links().showJoystick) m_window.Links().showJoystick();
      });
    }
    ShowWindow(m_parts->piano);
  };
  links.showJoystick = [this] {
    if (!m_parts->joystick) {
      m_parts->joystick = new JoystickWindow(*m_parts->performance, nullptr, &m_window);
      m_parts->joystick->setWindowFlag(Qt::Window);
      m_parts->keyboard->attach(m_parts->joystick);
    }
    ShowWindow(m_parts->joystick);
  };
#endif

  window.SetLinks(std::move(links));
}

AppWiring::~AppWiring() {
  if (m_session.Output() == m_connection) m_session.SetOutput(nullptr);
}

}  // namespace tb
