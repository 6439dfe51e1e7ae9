// The window's size kept between runs: read back as written; a damaged, hand-edited or too small entry
// reads as none, so the game opens at its default size instead.
#include "app/desktop/window_size_memory.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/storage.h"
#include "support/temp_folder.h"

namespace desktop {
namespace {

TEST(WindowSizeMemory, KeepsTheSizeAndRefusesWhatCannotBeAWindow) {
  engine::testing::TempFolder dir;
  engine::Storage storage(dir.path());
  EXPECT_FALSE(ReadWindowSize(storage)) << "nothing kept yet";
  ASSERT_TRUE(WriteWindowSize(storage, {900, 700}));
  std::optional<WindowSize> kept = ReadWindowSize(storage);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, 900);
  EXPECT_EQ(kept->height, 700);

  const std::vector<const char*> refused = {"", "900", "900 ", "900x700\n", "-900 700\n", "900 700 1\n",
                                            "300 700\n", "900 500\n", "99999 700\n", "9e2 700\n"};
  for (const char* text : refused) {
    ASSERT_TRUE(storage.Write("window.txt", text));
    EXPECT_FALSE(ReadWindowSize(storage)) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace desktop
