/*
 * Exercises Library editing and the name filter and duplicate search that read it. Each
 * helper-built program is a record of kProgramRecordSize bytes whose first body byte, at
 * kNameLength, is a counter, so tests can tell entries apart after reordering. WithNames clears
 * the changed flag, so each test sees only what its own operation marks. Names strips the blank
 * padding that display names carry.
 */
#include <gtest/gtest.h>

#include "library/library.h"
#include "library/library_search.h"

namespace tb {
namespace {

// A program whose name is the given text and whose body bytes are all `body`.
Bytes Program(const std::string& name, Byte body = 1) {
  Bytes r(kProgramRecordSize, body);
  SetRecordName(r, name);
  return r;
}

// Bodies run 1, 2, 3 and so on in list order, so the entry built from names[i] has body byte i +
// 1.
Library WithNames(const std::vector<std::string>& names) {
  Library lib(LibraryKind::Program);
  Byte body = 1;
  for (const auto& n : names) {
    const Bytes r = Program(n, body++);
    lib.Append(r);
  }
  lib.SetChanged(false);
  return lib;
}

std::vector<std::string> Names(const Library& lib) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lib.Count(); ++i) {
    std::string n = lib.DisplayNameAt(i);
    // Display names are padded with spaces to their fixed width, so trailing blanks are cut before
    // comparing; for an all-blank name npos + 1 wraps to 0 and erases everything.
    n.erase(n.find_last_not_of(' ') + 1);
    out.push_back(n);
  }
  return out;
}

TEST(Library, SortIgnoresCaseAndKeepsEqualNamesByPositionText) {
  Library lib = WithNames({"b", "A", "C", "a"});
  lib.Sort();
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"A", "a", "b", "C"}));
  EXPECT_TRUE(lib.Changed());

  // Equal names compare their former positions as text: 10 sorts before 9.
  std::vector<std::string> names(11, "z");
  names[9] = "x";
  names[10] = "x";
  Library many = WithNames(names);
  const Byte body9 = many.Entry(9)[kNameLength];
  const Byte body10 = many.Entry(10)[kNameLength];
  many.Sort();
  EXPECT_EQ(many.Entry(0)[kNameLength], body10);
  EXPECT_EQ(many.Entry(1)[kNameLength], body9);
}

TEST(Library, InsertRemoveSwapAndMoveKeepWholeEntries) {
  Library lib = WithNames({"one", "two", "three", "four"});
  // Only whole entries are taken from what is given.
  Bytes twoAndABit = Program("new1");
  const Bytes second = Program("new2");
  twoAndABit.insert(twoAndABit.end(), second.begin(), second.end());
  twoAndABit.push_back(7);
  EXPECT_EQ(lib.Insert(1, twoAndABit), 2u);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"one", "new1", "new2", "two", "three", "four"}));
  EXPECT_EQ(lib.Data().size(), 6 * kProgramRecordSize);

  // The repeated 1 and the out-of-range 99 are ignored, so only positions 1 and 5 ("new1" and
  // "four") go.
  lib.RemoveAt({5, 1, 1, 99});
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"one", "new2", "two", "three"}));
  lib.Remove(3, 2);
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"one", "new2"}));

  struct SwapCase {
    std::size_t a, b;
    bool swaps;
  };
  // A swap of an index with itself, or with one past the end, returns false and leaves the changed
  // flag clear.
  for (const auto& c : {SwapCase{0, 1, true}, SwapCase{1, 1, false}, SwapCase{0, 2, false}, SwapCase{5, 0, false}}) {
    Library l = WithNames({"p", "q"});
    EXPECT_EQ(l.Swap(c.a, c.b), c.swaps) << c.a << "," << c.b;
    EXPECT_EQ(l.Changed(), c.swaps);
    EXPECT_EQ(Names(l), c.swaps ? (std::vector<std::string>{"q", "p"}) : (std::vector<std::string>{"p", "q"}));
  }

  Library m = WithNames({"a", "b", "c", "d"});
  // The entry is taken out and then put in at the target index: moving "a" from 0 to 2 gives b, c,
  // a, d.
  EXPECT_TRUE(m.Move(0, 2));
  EXPECT_EQ(Names(m), (std::vector<std::string>{"b", "c", "a", "d"}));
  EXPECT_TRUE(m.Move(3, 0));
  EXPECT_EQ(Names(m), (std::vector<std::string>{"d", "b", "c", "a"}));
  // With four entries, index 4 is out of range.
  EXPECT_FALSE(m.Move(0, 4));
}

TEST(Library, RenameFitsTheNameAndBlanksControlCharacters) {
  Library lib = WithNames({"old"});
  // The 20-byte input is cut to the 10-character name; the tab, \x01 and newline each become one
  // blank.
  lib.Rename(0, std::string("A\tB\x01\nlonger than ten", 20));
  const auto name = lib.Name(0);
  EXPECT_EQ(std::string(name.begin(), name.end()), "A B  longe");
  EXPECT_EQ(lib.Entry(0)[kNameLength], 1);  // the body is untouched

  Library fx(LibraryKind::Effect);
  fx.Append(Bytes(kEffectClipEntrySize, 'x'));
  fx.Rename(0, "Hall");
  // Effect descriptions are 80 characters wide, so "Hall" is padded with 76 blanks.
  EXPECT_EQ(fx.DisplayNameAt(0), "Hall" + std::string(76, ' '));
  EXPECT_EQ(fx.Entry(0)[kEffectDescriptionLength], 'x');

  // A stored name with control characters shows them as blanks.
  Bytes raw = Program("x");
  raw[1] = 0;
  raw[2] = 0x1B;
  Library shown(LibraryKind::Program);
  shown.Append(raw);
  EXPECT_EQ(shown.DisplayNameAt(0), "x         ");
}

TEST(LibrarySearch, FilterMatchesNamesWithoutCase) {
  Library lib = WithNames({"Grand Pno", "E.Piano", "Strings", "piano pad"});
  EXPECT_EQ(FilterByName(lib, "PIANO"), (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(FilterByName(lib, "").size(), 4u);
  EXPECT_TRUE(FilterByName(lib, "violin").empty());
  EXPECT_TRUE(FilterByName(lib, "much longer than a name").empty());
}

TEST(LibrarySearch, DuplicatesAreEntriesEqualApartFromTheName) {
  Library lib(LibraryKind::Program);
  for (const Bytes& r : {Program("A", 5), Program("B", 6), Program("C", 5), Program("D", 7), Program("E", 6),
                         Program("F", 5)})
    lib.Append(r);
  Bytes nearly = Program("G", 7);
  nearly.back() = 8;  // differs in the last byte only
  lib.Append(nearly);
  const DuplicateMarks marks = FindDuplicates(lib);
  // Group numbers follow first appearance: body 5 (A, C, F) is group 1 and body 6 (B, E) is group
  // 2. D's body 7 has no partner because G differs in its last byte, so both get 0.
  EXPECT_EQ(marks.group, (std::vector<std::uint32_t>{1, 2, 1, 0, 2, 1, 0}));
  EXPECT_EQ(marks.groups, 2u);
  EXPECT_EQ(marks.marked, 5u);

  // Effect entries compare their effect blocks, not their descriptions.
  Library fx(LibraryKind::Effect);
  Bytes e(kEffectClipEntrySize, 3);
  fx.Append(e);
  // Byte 0 lies in the description, so the second entry still matches the first; the last byte
  // lies in the effect block and sets the third apart.
  e[0] = 'z';
  fx.Append(e);
  e[kEffectClipEntrySize - 1] = 4;
  fx.Append(e);
  EXPECT_EQ(FindDuplicates(fx).group, (std::vector<std::uint32_t>{1, 1, 0}));
}

}  // namespace
}  // namespace tb
