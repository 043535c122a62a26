/*
 * Picks the roots offered for browsing from a mount list and a home folder, and finds which root
 * holds a given path. The root comes first and the home folder second, without its trailing slash.
 * Mounts under /media, /run/media and /mnt follow, sorted and each kept once, while system
 * folders, per-user runtime folders, names holding a newline, relative paths, empty entries and
 * names that only start with /media are dropped.
 */
#include <gtest/gtest.h>

#include "files/drive_roots.h"

namespace tb {
namespace {

using Paths = std::vector<std::string>;

TEST(DriveRoots, RootHomeAndMountedMediaEachOnceInOrder) {
  const Paths mounts = {"/", "/proc", "/sys", "/home", "/media/ann/USB STICK", "/mnt/", "/mnt/nas",
                        "/media/ann/CARD", "/run/media/ann/DVD", "/run/user/1000", "/mnt/nas",
                        "/mediafiles", "/media/bad\nname", "relative/mnt", ""};
  EXPECT_EQ(DriveRoots(mounts, "/home/ann/"),
            (Paths{"/", "/home/ann", "/media/ann/CARD", "/media/ann/USB STICK", "/mnt", "/mnt/nas",
                   "/run/media/ann/DVD"}));
  // Without a usable home and without media only the root is left.
  EXPECT_EQ(DriveRoots({"/", "/boot"}, ""), Paths{"/"});
  // A relative home is unusable. A home equal to the root adds nothing.
  EXPECT_EQ(DriveRoots({}, "home"), Paths{"/"});
  EXPECT_EQ(DriveRoots({}, "/"), Paths{"/"});
}

TEST(DriveRoots, APathBelongsToTheLongestRootHoldingIt) {
  const Paths roots = {"/", "/home/ann", "/mnt", "/mnt/nas"};
  const struct {
    const char* path;
    const char* root;
  } cases[] = {
      {"/home/ann", "/home/ann"},   {"/home/ann/", "/home/ann"}, {"/home/ann/sounds/a", "/home/ann"},
      {"/home/anna", "/"},          {"/mnt/nas/x", "/mnt/nas"},  {"/mnt/nasty", "/mnt"},
      {"/", "/"},                   {"relative/path", ""},       {"", ""},
  };
  // A root only holds a path at a folder boundary, so /home/anna falls to / and /mnt/nasty to
  // /mnt. A relative or empty path belongs to no root.
  for (const auto& c : cases) EXPECT_EQ(DriveOfPath(roots, c.path), c.root) << c.path;
  EXPECT_EQ(DriveOfPath({}, "/home"), "");
}

}  // namespace
}  // namespace tb
