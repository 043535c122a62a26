/*
 * Keeps the sixteen channel settings in the model and the effect block in the session's store, and
 * sends every channel edit through SetMultiChannel, which limits, shows and sends it. Views
 * register with AddView and receive channel rows, the current channel and the effect summary. A
 * single Chn16View gets slider updates for whichever of the five parameters is chosen. The store
 * listener re-shows the effects whenever the block changes, while RestoreChannels and Activate
 * decide through m_channelsBehind whether the module hears of a change now or later. Work that
 * only refreshes widgets runs under LoadingGuard so that widget callbacks do not come back as
 * edits.
 */
#include "editors/multi/multi_model.h"

#include <algorithm>

#include "core/sysex_messages.h"
#include "editors/multi/multi_setup_file.h"
#include "files/device_files.h"
#include "files/file_io.h"
#include "midi/message_set.h"

namespace tb {

namespace {
// The index here is the sixteen-channel list index, and each tag must be one that FieldFromTag
// knows, since Chn16Field dereferences its result unchecked. Reset is the value Chn16Reset writes
// to all sixteen channels.
constexpr std::array<Chn16Parameter, kChn16ParameterCount> kChn16 = {{
    {"Level", "Vol", 0, 127, 100},
    {"Pan", "Pan", 0, 15, 15},
    {"Transpose", "Trn", -24, 24, 0},
    {"Detune", "Det", -50, 50, 0},
    {"Pitch Bend", "Bn", -12, 12, 2},
}};
// Same order as MultiChannelView::values, so values[i] holds the text of kValueFields[i].
constexpr std::array<MultiField, 5> kValueFields = {MultiField::Vol, MultiField::Pan, MultiField::Trn, MultiField::Det,
                                                    MultiField::Bn};
// Choice reads a program above bank A as GM row program - 101, so for example program 105 is GM
// row 4.
constexpr int kGmProgramBase = 100;

bool ValidChannel(int c) { return c >= 0 && c < kMultiChannelCount; }

// Maps a sixteen-channel list index to its MultiField; at() throws on an index outside 0 to 4.
MultiField Chn16Field(int index) { return *FieldFromTag(kChn16.at(static_cast<std::size_t>(index)).tag); }
}  // namespace

const std::array<Chn16Parameter, kChn16ParameterCount>& Chn16Parameters() { return kChn16; }

// The channels start at their initial values; the listener id is kept so the destructor can remove
// exactly that listener.
MultiModel::MultiModel(Session& session) : m_session(session), m_channels(InitMultiChannels()) {
  // The block is shown whenever it changes: a received dump, a file, the effect editor, undo.
  m_listening = m_session.store.multi.Listen([this](const RecordChange&) { ShowEffects(); });
}

MultiModel::~MultiModel() { m_session.store.multi.Unlisten(m_listening); }

void MultiModel::AddView(MultiView* view) {
  // A null or already registered view is ignored, so each registered view is shown a change once.
  if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void MultiModel::RemoveView(MultiView* view) { std::erase(m_views, view); }

void MultiModel::EnsureBlock() {
  // A block of any other size, an empty one included, is replaced by the initial effects, so later
  // summaries and dumps read a full block.
  if (m_session.store.MultiRecord().size() != kMultiRecordSize) m_session.store.SetMultiRecord(MakeInitEffects());
}

void MultiModel::Load() {
  // The block is made whole before ShowEffects reads it, and Replaced runs last so outside windows
  // see the reset channels.
  EnsureBlock();
  m_session.WindowOpen[kWinMulti] = 1;
  ResetChannels();
  ShowEffects();
  if (Replaced) Replaced();
}

void MultiModel::Unload() { m_session.WindowOpen[kWinMulti] = 0; }

void MultiModel::ResetChannels() {
  m_channels = InitMultiChannels();
  ShowAllChannels();
  for (MultiView* v : m_views) v->ShowCurrentChannel(m_current);
}

void MultiModel::InitChannels() {
  ResetChannels();
  // Only the user's Init counts as an edit: while a record loads, or without an edit history,
  // nothing is told.
  if (m_session.edits && !m_session.LoadingRecord) m_session.edits->Touched();
}

void MultiModel::RestoreChannels(const std::array<MultiChannel, kMultiChannelCount>& to) {
  // The same parameter numbers edit the program or the combination in another mode.
  const bool moduleHolds = m_session.DeviceMode == kModeMulti;
  // Only a real difference marks the module as behind; Activate later sends the whole set-up and
  // clears the flag.
  if (!moduleHolds && to != m_channels) m_channelsBehind = true;
  for (int c = 0; c < kMultiChannelCount; ++c) {
    const MultiChannel& want = to[static_cast<std::size_t>(c)];
    MultiChannel& ch = m_channels[static_cast<std::size_t>(c)];
    if (want == ch) continue;
    // Field by field, so only the fields that differ are stored and, in multi mode, sent, each as
    // its own parameter change.
    for (int f = 0; f < kMultiFieldCount; ++f) {
      const auto field = static_cast<MultiField>(f);
      if (FieldValue(want, field) == FieldValue(ch, field)) continue;
      SetFieldValue(ch, field, FieldValue(want, field));
      if (moduleHolds) SendParameterChange(m_session, MultiParameterNumber(field, c), FieldValue(ch, field));
    }
  }
  // Raised only after the sends, so the sixteen-channel window's slider updates are not taken as
  // user moves.
  LoadingGuard loading(m_session);
  ShowAllChannels();
  if (m_chn16) m_chn16->ShowParameter(MakeChn16Shown(m_chn16Parameter));
  if (Restored) Restored();
}

void MultiModel::Activate() {
  // The window's activation makes multi the mode; in multi mode already the module was told so
  // when the mode began, and is not asked again.
  if (m_session.DeviceMode != kModeMulti) m_session.ChangeKMode(kModeMulti);
  // The mode change comes first so the whole set-up reaches the module in multi mode; both flags
  // are cleared before SendAllMulti runs.
  if (m_channelsBehind || m_session.store.multi.ModuleBehind()) {
    m_channelsBehind = false;
    m_session.store.multi.SetModuleBehind(false);
    SendAllMulti();
  }
  LoadingGuard loading(m_session);
  EnsureBlock();
  ShowEffects();
}

void MultiModel::ShowChannel(int c) const {
  const MultiChannel& ch = Channel(c);
  MultiChannelView view;
  view.name = ProgramPanelText(ch.program, m_session.store);
  for (std::size_t i = 0; i < kValueFields.size(); ++i) view.values[i] = FieldText(kValueFields[i], FieldValue(ch, kValueFields[i]));
  view.pOn = ch.pSwitch != 0;
  for (MultiView* v : m_views) v->ShowChannel(c, view);
}

void MultiModel::ShowAllChannels() const {
  for (int c = 0; c < kMultiChannelCount; ++c) ShowChannel(c);
}

void MultiModel::ShowEffects() const {
  const EffectSummary summary = MakeEffectSummary(m_session.store.MultiRecord());
  for (MultiView* v : m_views) v->ShowEffects(summary);
}

void MultiModel::SetMultiChannel(MultiField field, int channel, int value) {
  // Views fire this while being filled; returning then stops a display update from turning into a
  // send. An invalid channel is dropped before m_channels is indexed.
  if (m_session.LoadingRecord || !ValidChannel(channel)) return;
  MultiChannel& ch = m_channels[static_cast<std::size_t>(channel)];
  SetFieldValue(ch, field, value);
  ShowChannel(channel);
  // The slider is moved only when the window shows this very field; the guard keeps its
  // valueChanged handler from calling back here.
  if (m_chn16 && field == Chn16Field(m_chn16Parameter)) {
    LoadingGuard loading(m_session);
    m_chn16->ShowSlider(channel, FieldValue(ch, field), FieldText(field, FieldValue(ch, field)));
  }
  // The value sent is read back after SetFieldValue, so it is the limited one, not the raw
  // argument.
  SendParameterChange(m_session, MultiParameterNumber(field, channel), FieldValue(ch, field));
}

void MultiModel::SetMultiChannel(std::string_view tag, int channel, int value) {
  // An unknown tag does nothing.
  if (const auto field = FieldFromTag(tag)) SetMultiChannel(*field, channel, value);
}

void MultiModel::TogglePSwitch(int channel) {
  if (!ValidChannel(channel)) return;
  // Flips between 0 and 1 through the common setter, so the lamp is shown and the change sent.
  SetMultiChannel(MultiField::P, channel, Channel(channel).pSwitch ? 0 : 1);
}

void MultiModel::ChooseChn16For(int channel, MultiField field) {
  SetCurrentChannel(channel);
  // Program and P have no entry in the list; for them the chosen parameter stays as it was.
  for (int i = 0; i < kChn16ParameterCount; ++i)
    if (Chn16Field(i) == field) m_chn16Parameter = i;
}

bool MultiModel::LoadMultiSetup(std::span<const Byte> data) {
  const auto setup = DecodeMultiSetup(data);
  if (!setup) return false;
  LoadingGuard loading(m_session);
  // Replacing the block fires the store listener, which shows the effects; the guard covers this
  // so no view callback becomes an edit or a send.
  m_session.store.multi.Replace(setup->block);
  m_channels = setup->channels;
  ShowAllChannels();
  if (m_chn16) m_chn16->ShowParameter(MakeChn16Shown(m_chn16Parameter));
  return true;
}

MultiFileResult MultiModel::LoadFile(const std::filesystem::path& path) {
  const ReadResult read = ReadFileBytes(path);
  // A file too large to read counts as a wrong length, like any other size but 141; every other
  // read failure is reported as unreadable.
  if (!read.data) return read.error == ReadError::TooLarge ? MultiFileResult::WrongLength : MultiFileResult::Unreadable;
  if (!LoadMultiSetup(*read.data)) return MultiFileResult::WrongLength;
  m_session.NoteLoaded("Load " + path.filename().string());
  return MultiFileResult::Loaded;
}

Bytes MultiModel::SetupBytes() const { return EncodeMultiSetup(m_session.store.MultiRecord(), m_channels); }

std::optional<std::string> MultiModel::SaveMultiSetup(const std::filesystem::path& path) const {
  return WriteFileAtomic(path, SetupBytes());
}

bool MultiModel::IsSetupFile(const std::filesystem::path& path) {
  const auto length = FileLength(path);
  // A path whose length cannot be read is not a set-up file.
  return length && *length == kMultiSetupFileSize;
}

std::string MultiModel::DragCaption(const std::filesystem::path& path) {
  return IsSetupFile(path) ? path.string() : std::string("MULTI");
}

void MultiModel::SendAllMulti() {
  BusyScope busy(m_session);
  // Every field of every channel goes out through SetMultiChannel, sixteen times seven parameter
  // changes, before the block's dump.
  for (int c = 0; c < kMultiChannelCount; ++c)
    for (int f = 0; f < kMultiFieldCount; ++f) {
      const auto field = static_cast<MultiField>(f);
      // Writing each value back onto itself re-shows and re-sends it without changing it.
      SetMultiChannel(field, c, FieldValue(Channel(c), field));
    }
  // The dump is built only after the block is made a full record.
  EnsureBlock();
  ResendCurrentDump(m_session, BuildMultiDump(m_session.GlobalChannel, m_session.store.MultiRecord()));
}

void MultiModel::RequestMulti() {
  // Off-line, only the status line changes and nothing is sent.
  if (m_session.EditOffline) {
    m_session.SetStatus(kStatMain, " OFF - LINE");
    return;
  }
  m_session.Send(BuildRequest(Request::Multi, m_session.GlobalChannel));
  m_session.SetStatus(kStatMain, " Requesting Multi");
}


// Gathers everything the window needs for one parameter: captions, range and each channel's value
// and text.
Chn16Shown MultiModel::MakeChn16Shown(int index) const {
  const Chn16Parameter& p = kChn16.at(static_cast<std::size_t>(index));
  const MultiField field = Chn16Field(index);
  Chn16Shown s;
  s.parameter = index;
  s.caption = p.name;
  s.resetCaption = std::string("Reset ") + p.tag;
  s.min = p.min;
  s.max = p.max;
  for (int c = 0; c < kMultiChannelCount; ++c) {
    const int v = FieldValue(Channel(c), field);
    s.values[static_cast<std::size_t>(c)] = v;
    s.texts[static_cast<std::size_t>(c)] = FieldText(field, v);
  }
  return s;
}

void MultiModel::ChooseChn16Parameter(int index) {
  // An index outside the five entries leaves the choice and the window as they were.
  if (index < 0 || index >= kChn16ParameterCount) return;
  m_chn16Parameter = index;
  // The guard covers the window filling its sliders, so setting their values does not send.
  LoadingGuard loading(m_session);
  if (m_chn16) m_chn16->ShowParameter(MakeChn16Shown(index));
}

void MultiModel::ActivateChn16() { ChooseChn16Parameter(m_chn16Parameter); }

void MultiModel::MoveChn16Slider(int channel, int value) {
  // Slider moves made while the window is being filled are ignored here as well as in the window.
  if (m_session.LoadingRecord || !ValidChannel(channel)) return;
  SetMultiChannel(Chn16Field(m_chn16Parameter), channel, value);
}

void MultiModel::Chn16Reset() {
  // For example, with Pan chosen every channel goes to 15; each goes through MoveChn16Slider and
  // so is sent.
  const int reset = kChn16.at(static_cast<std::size_t>(m_chn16Parameter)).reset;
  for (int c = 0; c < kMultiChannelCount; ++c) MoveChn16Slider(c, reset);
}

void MultiModel::Chn16ResetAll() {
  // Each parameter is chosen, shown and reset in turn. ChooseChn16Parameter's guard ends before
  // Chn16Reset runs, which would do nothing under it. The window is left showing Pitch Bend.
  for (int i = 0; i < kChn16ParameterCount; ++i) {
    ChooseChn16Parameter(i);
    Chn16Reset();
  }
}

std::string MultiModel::ChannelName(int channel) const {
  if (!ValidChannel(channel)) return std::string();
  return ProgramPanelText(Channel(channel).program, m_session.store);
}

void MultiModel::SetCurrentChannel(int channel) {
  if (!ValidChannel(channel)) return;
  m_current = channel;
  for (MultiView* v : m_views) v->ShowCurrentChannel(channel);
}

ProgramChoice MultiModel::Choice(int channel) const {
  ProgramChoice choice;
  if (!ValidChannel(channel)) return choice;
  const int program = Channel(channel).program;
  if (program == kMultiProgramOff) return choice;
  choice.on = true;
  // Program 1 is bank A row 0; programs above the last bank A number are GM rows counted from 101.
  if (program <= kMultiLastBankAProgram) {
    choice.list = ProgramList::BankA;
    choice.row = program - 1;
  } else {
    choice.list = ProgramList::Gm;
    choice.row = program - kGmProgramBase - 1;
  }
  return choice;
}

int MultiModel::Volume(int channel) const { return ValidChannel(channel) ? Channel(channel).volume : 0; }

void MultiModel::ChooseProgram(ProgramList list, int row) {
  // The row must lie inside the chosen list's size.
  const int perList = list == ProgramList::Gm ? static_cast<int>(kGmBankSize) : static_cast<int>(kBankSize);
  if (row < 0 || row >= perList) return;
  // The inverse of Choice: row + 1, plus 100 times the list's enum value.
  SetMultiChannel(MultiField::Prg, m_current, row + kGmProgramBase * static_cast<int>(list) + 1);
}

bool MultiModel::ToggleOn() {
  // Off turns on with bank A's first program and reports true; any program turns off and reports
  // false.
  if (Channel(m_current).program == kMultiProgramOff) {
    ChooseProgram(ProgramList::BankA, 0);
    return true;
  }
  SetMultiChannel(MultiField::Prg, m_current, kMultiProgramOff);
  return false;
}

void MultiModel::SetVolume(int value) { SetMultiChannel(MultiField::Vol, m_current, value); }

}  // namespace tb
