// The disk search over real temporary trees: symbolic-link loops, unreadable folders, folders met
// twice, cancelling and a full found list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <set>

#include "files/file_search.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// The disk, except that the folders named here cannot be read (root reads a chmod 000 folder) and
// the folders mapped here claim another folder's identity.
class FaultyReader : public DiskDirectoryReader {
 public:
  std::set<fs::path> unreadable;
  std::map<fs::path, fs::path> sameAs;
  mutable std::vector<fs::path> listed;

  std::optional<std::vector<DirEntry>> List(const fs::path& folder) const override {
    listed.push_back(folder);
    if (unreadable.count(folder)) return std::nullopt;
    return DiskDirectoryReader::List(folder);
  }
  std::optional<std::string> Identity(const fs::path& folder) const override {
    auto it = sameAs.find(folder);
    return DiskDirectoryReader::Identity(it == sameAs.end() ? folder : it->second);
  }
};

class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = MakeTestDir("tb-search-"); }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_dir / "locked", fs::perms::owner_all, ec);
    fs::remove_all(m_dir);
  }
  void Touch(const fs::path& relative) {
    fs::create_directories((m_dir / relative).parent_path());
    std::ofstream(m_dir / relative) << "x";
  }
  std::string P(const char* relative) const { return (m_dir / relative).string(); }
  fs::path m_dir;
};

TEST_F(FileSearchTest, LinkLoopsAndUnreadableFoldersEndTheWalkWithWhatIsThere) {
  Touch("top.3pl");
  Touch("a/one.3PL");
  Touch("a/note.txt");
  Touch("a/deep/two.3pl");
  Touch("b/three.3pl");
  Touch("locked/hidden.3pl");
  fs::create_directory_symlink(m_dir, m_dir / "a/deep/loop");      // back to the top
  fs::create_directory_symlink(m_dir / "b", m_dir / "a/to_b");     // a folder met again by a link
  fs::create_symlink(m_dir / "b/three.3pl", m_dir / "a/link.3pl");  // a link to a file is a file
  fs::permissions(m_dir / "locked", fs::perms::none);
  FaultyReader reader;
  reader.unreadable.insert(m_dir / "locked");

  std::vector<SearchProgress> seen;
  std::vector<std::string> streamed;
  SearchCallbacks callbacks;
  callbacks.progress = [&seen](const SearchProgress& p) { seen.push_back(p); };
  callbacks.found = [&streamed](const std::string& path) { streamed.push_back(path); };
  const SearchResult result = SearchFiles(m_dir, "*.3pl", callbacks, &reader);

  // Below each folder: its subfolders from the last to the first, then its own files.
  EXPECT_EQ(result.found, (std::vector<std::string>{P("b/three.3pl"), P("a/deep/two.3pl"), P("a/link.3pl"),
                                                     P("a/one.3PL"), P("top.3pl")}));
  EXPECT_EQ(streamed, result.found);
  EXPECT_EQ(result.foldersSkipped, 1u);
  EXPECT_EQ(result.foldersRead, 4u);  // top, b, a, a/deep
  EXPECT_FALSE(result.cancelled);
  EXPECT_FALSE(result.full);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().folder, m_dir.string());
  EXPECT_EQ(seen.back().foldersSkipped, 1u);
  for (const fs::path& folder : reader.listed)
    EXPECT_EQ(folder.string().find("loop"), std::string::npos) << folder;
}

TEST_F(FileSearchTest, AFolderMetUnderASecondPathIsWalkedOnce) {
  Touch("x/one.kfx");
  Touch("y/two.kfx");
  FaultyReader reader;
  reader.sameAs[m_dir / "y"] = m_dir / "x";  // as a bind mount or a junction would show it
  const SearchResult result = SearchFiles(m_dir, "*.kfx", {}, &reader);
  EXPECT_EQ(result.found.size(), 1u);
}

TEST_F(FileSearchTest, CancelAndAFullListKeepWhatWasFound) {
  for (const char* f : {"a/1.03w", "b/2.03w", "c/3.03w", "d/4.03w"}) Touch(f);
  int found = 0;
  SearchCallbacks callbacks;
  callbacks.found = [&found](const std::string&) { ++found; };
  callbacks.cancelled = [&found] { return found >= 2; };
  const SearchResult cancelled = SearchFiles(m_dir, "*.03w", callbacks);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.found, (std::vector<std::string>{P("d/4.03w"), P("c/3.03w")}));

  const SearchResult full = SearchFiles(m_dir, "*.03w", {}, nullptr, 3);
  EXPECT_TRUE(full.full);
  EXPECT_EQ(full.found.size(), 3u);

  const SearchResult none = SearchFiles(m_dir / "missing", "*.03w");
  EXPECT_TRUE(none.startUnreadable);
  EXPECT_TRUE(none.found.empty());
}

TEST(FileSearch, PatternsAndFoundPathTexts) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"lib.3pl", "*.3pl", true},   {"LIB.3PL", "*.3pl", true},  {"lib.3pl.bak", "*.3pl", false},
      {"lib.3cl", "*.3pl", false},  {".3pl", "*.3pl", true},     {"a.03w", "*.0?w", true},
      {"a.b.kfx", "*.kfx", true},   {"kfx", "*.kfx", false},     {"x", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  EXPECT_EQ(FoundPathText("C:\\", "a.03w"), "C:\\a.03w");
  EXPECT_EQ(FoundPathText("/", "a.03w"), "/a.03w");
  EXPECT_EQ(FoundPathText("/abc", "a.03w"), std::string("/abc") + static_cast<char>(fs::path::preferred_separator) + "a.03w");
}

}  // namespace
}  // namespace tb
