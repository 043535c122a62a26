// The remembered file lists, the file list window's "Load" and Delete, and the search window's
// criteria and "&Add".
#include <gtest/gtest.h>

#include <fstream>

#include "core/session.h"
#include "files/file_list_model.h"
#include "files/seek_model.h"
#include "files/unreadable_state.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" line ends exactly as given.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Only the length of the content matters to the loading rules these tests check.
void WriteSized(const fs::path& path, std::size_t size) { WriteText(path, std::string(size, 'x')); }

class RememberedListsTest : public ::testing::Test {
 protected:
  // Each test gets its own folder; the status hook keeps only the latest status text so that tests
  // can check what reading a list reported.
  void SetUp() override {
    m_dir = MakeTestDir("tb-lists-");
    session = std::make_unique<Session>(m_dir);
    session->hooks.SetStatus = [this](int, const std::string& text) { status = text; };
    lists = std::make_unique<RememberedLists>(*session);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string P(const char* name) const { return (m_dir / name).string(); }

  fs::path m_dir;
  std::unique_ptr<Session> session;
  std::unique_ptr<RememberedLists> lists;
  std::string status;
};

TEST_F(RememberedListsTest, AbsurdLinesOfAListFileAreLeftOut) {
  const std::string longLine(5000, 'a');
  WriteText(m_dir / "pr_lib.ini", "C:\\lib\\one.3pl\r\n\r\n/home/u/two.3pl\nbad\x01line\r\n" + longLine +
                                      "\r\nC:\\lib\\one.3pl\r\n/last/no/newline.3pl");
  const ListReadResult read = ReadRememberedList(m_dir / "pr_lib.ini");
  EXPECT_EQ(read.entries, (std::vector<std::string>{"C:\\lib\\one.3pl", "/home/u/two.3pl", "/last/no/newline.3pl"}));
  EXPECT_EQ(read.leftOut, 3u);  // control character, overlong line, repeated path
  EXPECT_EQ(read.unreadLines, (std::vector<int>{4, 5}));
  EXPECT_EQ(read.notice, "pr_lib.ini: lines 4, 5 could not be read; those lines are left out of the list.");

  std::string many;
  // Writes one path more than the cap, so exactly one is cut off the end.
  for (std::size_t i = 0; i <= kMaxRememberedEntries; ++i) many += "/p" + std::to_string(i) + "\r\n";
  WriteText(m_dir / "many.ini", many);
  const ListReadResult cut = ReadRememberedList(m_dir / "many.ini");
  EXPECT_EQ(cut.entries.size(), kMaxRememberedEntries);
  EXPECT_EQ(cut.leftOut, 1u);
  EXPECT_EQ(cut.notice, "") << "old paths dropping off the end is the list's rule, not a fault";
  // A missing list file simply gives an empty list.
  EXPECT_TRUE(ReadRememberedList(m_dir / "missing.ini").entries.empty());
}

// A list file of no use is kept aside before the list is written anew; a missing one is normal.
TEST_F(RememberedListsTest, ListFilesOfNoUseAreKeptAsideWithAWord) {
  // Three list files of no use: pr_lib.ini is a folder, cb_lib.ini holds no usable line, and
  // all_lib.ini is one 5 MiB run of 'x'.
  fs::create_directories(m_dir / "pr_lib.ini" / "inner");
  WriteText(m_dir / "cb_lib.ini", std::string("\x01\x02\x03\n\x04\x05\n", 7));
  WriteText(m_dir / "all_lib.ini", std::string(5 * 1024 * 1024, 'x'));
  // cb_lib.ini.bad is already taken, so cb_lib.ini must be kept under the next free name,
  // cb_lib.ini.1.bad.
  WriteText(m_dir / "cb_lib.ini.bad", "an earlier kept file");
  struct Case {
    const char* file;
    const char* keptAs;
  };
  for (const Case c : {Case{"pr_lib.ini", "pr_lib.ini.bad"}, Case{"cb_lib.ini", "cb_lib.ini.1.bad"},
                       Case{"all_lib.ini", "all_lib.ini.bad"}}) {
    SCOPED_TRACE(c.file);
    // Reading the list must move the file to keptAs and return an empty list with a notice that
    // names both.
    const ListReadResult read = ReadRememberedList(m_dir / c.file);
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(read.notice, std::string(c.file) + " could not be read; it is kept as " + c.keptAs +
                               " and the list starts empty.");
    EXPECT_FALSE(fs::exists(m_dir / c.file));
    EXPECT_TRUE(fs::exists(m_dir / c.keptAs));
  }
  EXPECT_EQ(ReadRememberedList(m_dir / "fx_lib.ini").notice, "") << "a missing list is no fault";

  // Card-name files: a folder is kept aside; lines that are no name are told by number.
  fs::create_directories(m_dir / "multicrd.nam");
  const auto notices = CardFileNotices(
      m_dir, {CardFileProblem{"multicrd.nam", {}, true}, CardFileProblem{"drumcrd.nam", {2, 5}, false}});
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "multicrd.nam could not be read; it is kept as multicrd.nam.bad and the card's names are "
                         "left out until they are received again.",
                         "drumcrd.nam: lines 2, 5 could not be read; those card sounds are shown without a name."}));
  EXPECT_TRUE(fs::is_directory(m_dir / "multicrd.nam.bad"));
}

// Each list is read from its file on its first access; a line with a control character is left
// out, and the notice goes to the status with a leading space.
TEST_F(RememberedListsTest, ListsAreReadOnceFromTheirFilesAndTellWhatWasLeftOut) {
  WriteText(m_dir / "all_lib.ini", "/a.03w\r\n/b.03w\r\n");
  WriteText(m_dir / "fx_lib.ini", "/x.kfx\r\n\x7f\r\n");
  EXPECT_EQ(lists->List(RememberedKind::AllData), (std::vector<std::string>{"/a.03w", "/b.03w"}));
  EXPECT_TRUE(session->AllFileListRead);
  EXPECT_EQ(lists->List(RememberedKind::Effect), std::vector<std::string>{"/x.kfx"});
  EXPECT_EQ(status, " fx_lib.ini: line 2 could not be read; those lines are left out of the list.");
  EXPECT_TRUE(lists->List(RememberedKind::Program).empty());  // no pr_lib.ini

  // Read once: changes in the run are not overwritten by the file.
  lists->List(RememberedKind::Effect).clear();
  EXPECT_TRUE(lists->List(RememberedKind::Effect).empty());
  // A librarian lends its own list.
  std::vector<std::string> librarians{"/lib.3cl"};
  // From now on the Combi list is the librarian's vector, so an add lands there, with the new path
  // in front.
  lists->SetList(RememberedKind::Combi, &librarians);
  AddRememberedPath(lists->List(RememberedKind::Combi), "/new.3cl");
  EXPECT_EQ(librarians, (std::vector<std::string>{"/new.3cl", "/lib.3cl"}));
}

// A new path goes in front and true is returned; a repeated path returns false and leaves the
// order as it was.
TEST_F(RememberedListsTest, AddingRuleAndRemovalByPosition) {
  std::vector<std::string> list;
  EXPECT_TRUE(AddRememberedPath(list, "/a"));
  EXPECT_TRUE(AddRememberedPath(list, "/b"));
  EXPECT_FALSE(AddRememberedPath(list, "/a"));
  EXPECT_EQ(list, (std::vector<std::string>{"/b", "/a"}));
  list = {"/0", "/1", "/2", "/3"};
  // Duplicate and out-of-range positions are ignored: only positions 0 and 2 are removed, leaving
  // "/1" and "/3".
  RemoveRemembered(list, {2, 0, 9, 2});
  EXPECT_EQ(list, (std::vector<std::string>{"/1", "/3"}));
}

// Load judges each entry by kind and length: a Program library of 79 bytes, a missing file and a
// folder are removed, while one of 80 bytes is loaded; an All Data file must be exactly 30890
// bytes, and 30889 or 30891 are ignored but stay listed; Combi has no loader set, so its entry
// stays and nothing is handed over.
TEST_F(RememberedListsTest, LoadHandsEachFileToItsPlaceByLength) {
  WriteSized(m_dir / "short.3pl", 79);
  WriteSized(m_dir / "lib.3pl", 80);
  WriteSized(m_dir / "lib.3cl", 128);
  WriteSized(m_dir / "under.03w", 30889);
  WriteSized(m_dir / "over.03w", 30891);
  WriteSized(m_dir / "exact.03w", 30890);
  fs::create_directory(m_dir / "folder.3pl");

  FileListModel model(*lists);
  std::vector<std::pair<RememberedKind, std::string>> calls;
  for (RememberedKind tag : {RememberedKind::Program, RememberedKind::Effect, RememberedKind::AllData})
    model.SetLoader(tag, [&calls, tag](const fs::path& p) {
      calls.emplace_back(tag, p.string());
      return true;
    });

  struct Case {
    RememberedKind tag;
    const char* file;
    ListLoad outcome;
    bool stays;  // the entry is still listed afterwards
    bool handedOver;
  };
  const Case cases[] = {
      {RememberedKind::Program, "short.3pl", ListLoad::Removed, false, false},
      {RememberedKind::Program, "lib.3pl", ListLoad::Loaded, true, true},
      {RememberedKind::Program, "gone.3pl", ListLoad::Removed, false, false},
      {RememberedKind::Program, "folder.3pl", ListLoad::Removed, false, false},
      {RememberedKind::Combi, "lib.3cl", ListLoad::NoLoader, true, false},
      {RememberedKind::AllData, "under.03w", ListLoad::Ignored, true, false},
      {RememberedKind::AllData, "over.03w", ListLoad::Ignored, true, false},
      {RememberedKind::AllData, "exact.03w", ListLoad::Loaded, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    calls.clear();
    model.SetTag(c.tag);
    auto& list = lists->List(c.tag);
    // The entry under test sits at position 1 between two others, so the checks below can show
    // that only it is removed and the front is untouched.
    list = {P("first"), P(c.file), P("last")};
    const ListLoadResult result = model.Load(1);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(list.size(), c.stays ? 3u : 2u);
    EXPECT_EQ(list.front(), P("first"));
    EXPECT_EQ(calls.size(), c.handedOver ? 1u : 0u);
    if (c.handedOver) {
      EXPECT_EQ(calls[0], std::make_pair(c.tag, P(c.file)));
    }
    if (c.outcome == ListLoad::Removed) {
      // rfind with a start of 0 checks that the message begins with "Can't Find\r\n" followed by
      // the path.
      EXPECT_EQ(result.message.rfind("Can't Find\r\n" + P(c.file), 0), 0u);
    }
    if (c.outcome == ListLoad::Loaded || c.outcome == ListLoad::Ignored) {
      EXPECT_EQ(result.message, "");
    }
  }
  model.SetTag(RememberedKind::Program);
  lists->List(RememberedKind::Program) = {P("gone.3pl")};
  EXPECT_EQ(model.Load(0).message, "Can't Find\r\n" + P("gone.3pl"));
  // Loading with no selection, or with a position past the end of the list, does nothing.
  EXPECT_EQ(model.Load(std::nullopt).outcome, ListLoad::NothingSelected);
  EXPECT_EQ(model.Load(5).outcome, ListLoad::NothingSelected);
}

TEST_F(RememberedListsTest, DeleteKeepsTheSelectionWhereItStillFits) {
  FileListModel model(*lists);
  model.SetTag(RememberedKind::Effect);
  lists->List(RememberedKind::Effect) = {"/0", "/1", "/2", "/3"};
  // After positions 0 and 2 go, two entries remain, so the current row 1 still fits and is
  // returned, now pointing at "/3".
  EXPECT_EQ(model.Remove({0, 2}, 1), std::optional<std::size_t>(1));
  EXPECT_EQ(model.Entries(), (std::vector<std::string>{"/1", "/3"}));
  // Now a single entry remains, so row 1 no longer fits and no row is returned.
  EXPECT_EQ(model.Remove({1}, 1), std::nullopt);
  EXPECT_EQ(model.Entries(), std::vector<std::string>{"/1"});
}

// Pattern is the text before the first space of the chosen criterion, and the caption is "Find: "
// followed by the whole criterion; Program and Combi also offer the All Data pattern as their
// second choice.
TEST_F(RememberedListsTest, SearchCriteriaCaptionsAndPatterns) {
  EXPECT_EQ(FileListModel::SearchCriteria(RememberedKind::Program),
            (std::vector<std::string>{"*.3pl Program Library ", "*.03w 03W All Data File"}));
  EXPECT_EQ(FileListModel::SearchCriteria(RememberedKind::Combi),
            (std::vector<std::string>{"*.3cl Combination Library ", "*.03w 03W All Data File"}));
  EXPECT_EQ(FileListModel::SearchCriteria(RememberedKind::Effect), std::vector<std::string>{"*.kfx A2I Effects File"});
  EXPECT_EQ(FileListModel::SearchCriteria(RememberedKind::AllData), std::vector<std::string>{"*.03w 03W All Data File"});

  SeekModel seek(*lists);
  seek.Setup(RememberedKind::Combi, FileListModel::SearchCriteria(RememberedKind::Combi));
  EXPECT_EQ(seek.Caption(), "Find: *.3cl Combination Library ");
  EXPECT_EQ(seek.Pattern(), "*.3cl");
  seek.ChooseCriterion(1);
  EXPECT_EQ(seek.Caption(), "Find: *.03w 03W All Data File");
  EXPECT_EQ(seek.Pattern(), "*.03w");
  EXPECT_EQ(SeekModel::FoundStatus(12), " 12 Files Found.");
}

TEST_F(RememberedListsTest, AddPutsNewFoundPathsFirstOrHandsOneToTheEffectLibrarian) {
  SeekModel seek(*lists);
  lists->List(RememberedKind::AllData) = {"/old.03w"};
  seek.Setup(RememberedKind::AllData, FileListModel::SearchCriteria(RememberedKind::AllData));
  // Returns how many paths were new: "/old.03w" is already remembered, so nothing is added.
  EXPECT_EQ(seek.Add({"/old.03w"}, std::string("/old.03w")), 0u);
  EXPECT_EQ(lists->List(RememberedKind::AllData), std::vector<std::string>{"/old.03w"});
  // Only "/new.03w" is new; it goes in front of the older entry.
  EXPECT_EQ(seek.Add({"/old.03w", "/new.03w"}, std::string("/new.03w")), 1u);
  EXPECT_EQ(lists->List(RememberedKind::AllData), (std::vector<std::string>{"/new.03w", "/old.03w"}));

  std::vector<std::string> handed;
  seek.SetEffectsLoader([&handed](const fs::path& p) {
    handed.push_back(p.string());
    return true;
  });
  // With AllDataEffects, Add hands just the path given as the second argument to the effects
  // loader, adds nothing, and leaves the All Data list at its two entries.
  seek.Setup(RememberedKind::AllDataEffects, {"*.03w 03W All Data File"});
  EXPECT_EQ(seek.Add({"/a.03w", "/b.03w"}, std::string("/b.03w")), 0u);
  EXPECT_EQ(handed, std::vector<std::string>{"/b.03w"});
  EXPECT_EQ(lists->List(RememberedKind::AllData).size(), 2u);
}

}  // namespace
}  // namespace tb
