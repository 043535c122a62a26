// Breeding: 100 kids from a mother and a father program by one of the six operations.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "core/records.h"
#include "genetics/gene_table.h"

namespace tb {

// The breeding buttons `SSCommand1(0)` .. `SSCommand1(5)`.
enum class BreedOp { Mix = 0, Morph = 1, Mutate = 2, Generate = 3, FxWiz = 4, Copies = 5 };
inline constexpr int kBreedOpCount = 6;

// The gene switches `Gene(0)` .. `Gene(6)`.
enum Gene : int {
  kGeneChaos = 0,        // the mother's bytes are redrawn inside their ranges (and kept)
  kGeneAlcoholic = 1,    // every kid's effect block from a random program of the mother's list
  kGeneDepression = 2,   // every byte starts from the mother's value
  kGeneBrokenHome = 3,   // Morph steps by the byte's range instead of by 99
  kGeneMadCow = 4,       // the father's bytes are redrawn in -99..99 (and kept)
  kGeneDolly = 5,        // parents are read the same way with or without it
  kGeneDrumToMulti = 6,  // a drum-mode kid becomes double mode
};

using Genes = std::array<bool, kGeneCount>;
using Exclusions = std::array<bool, kBredByteCount>;  // byte 11 counts as excluded whatever it says

struct BreedRequest {
  std::span<const Bytes> motherList;  // `ParentRecords`(0)
  std::span<const Bytes> fatherList;  // `ParentRecords`(1)
  std::optional<std::size_t> mother;  // the selected lines
  std::optional<std::size_t> father;
  BreedOp op = BreedOp::Mix;
  Genes genes{};
  Exclusions excluded{};
};

enum class BreedError { None, NoData, NoSelection };

struct BreedOutcome {
  BreedError error = BreedError::None;
  std::vector<Bytes> kids;  // 100 records of 172 bytes, or none
};

// The message box text of an error ("" for None).
std::string BreedErrorText(BreedError error);

// Whether the request has both parents: None, or the reason nothing is bred (see Breed).
BreedError CheckParents(const BreedRequest& request);

// Breeds 100 kids. Either list empty, or a parent shorter or longer than 172 bytes: NoData; a
// parent not selected (or selected past its list's end): NoSelection. progress gets each kid's
// index as it is made.
BreedOutcome Breed(const BreedRequest& request, RandomSource& random,
                   const std::function<void(int kid)>& progress = {});

// The fixes applied to a kid's values after its 142 bytes are bred.
void FixKidValues(std::array<int, kBredByteCount>& v, bool drumToMulti);

}  // namespace tb
