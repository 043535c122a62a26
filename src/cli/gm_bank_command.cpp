/*
 * Writes the bank built by BuildGmBank, joined into one library image, to the single path
 * argument, then reports the program count and the byte size.
 */
#include "cli/gm_bank_command.h"

#include <filesystem>
#include <stdexcept>

#include "core/gm_bank.h"
#include "files/file_io.h"
#include "library/library_file.h"

namespace tb {

int GmBankCommand(const std::vector<std::string>& args, std::ostream& out) {
  // Exactly one argument is taken, and it may not look like an option.
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) throw std::runtime_error("gm-bank takes OUT");
  const std::filesystem::path path = args[0];
  if (LowerExtension(path) != "3pl") throw std::runtime_error("gm-bank writes a .3pl program library");
  const Bytes bytes = JoinLibraryEntries(BuildGmBank());
  if (const auto error = WriteFileAtomic(path, bytes)) throw std::runtime_error(*error);
  out << "wrote " << path.string() << ", " << kGmBankSize << " programs, " << bytes.size() << " bytes\n";
  return 0;
}

}  // namespace tb
