// Headless runs of the whole application: screenshots at their times and input scripts.
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Platform/Log.h"
#include "app/Application.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("tolpa-app-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"tolpa", "--headless", "--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return App::Main(static_cast<int>(argv.size()), argv.data());
  }

  std::filesystem::path folder;
};

TEST_F(HeadlessRunTest, WritesAScreenshotOfTheWindowSizeAtItsTime) {
  const auto shot = folder / "shots" / "out.png";
  ASSERT_EQ(Run({"--seconds", "1", "--screenshot", shot.string() + "@0.5"}), 0);
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_TRUE(image) << IMG_GetError();
  EXPECT_EQ(image->w, 720);
  EXPECT_EQ(image->h, 1280);
  SDL_FreeSurface(image);
}

TEST_F(HeadlessRunTest, AScreenshotWhoseTimeNeverComesFailsTheRun) {
  EXPECT_EQ(Run({"--frames", "3", "--screenshot", (folder / "late.png").string() + "@5"}), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "late.png"));
}

TEST_F(HeadlessRunTest, AMalformedInputScriptStopsTheRunBeforeItStarts) {
  const auto script = folder / "input.jsonl";
  std::ofstream(script) << "{\"t\": 0.5, \"type\": \"tap\", \"x\": 360, \"y\": 900}\n{\"t\": 1, \"type\": \"tap\"}\n";
  EXPECT_EQ(Run({"--seconds", "1", "--input-script", script.string()}), 1);
  std::ofstream(script) << "{\"t\": 0.1, \"type\": \"tap\", \"x\": 360, \"y\": 900}\n"
                           "{\"t\": 0.2, \"type\": \"drag\", \"x\": 300, \"y\": 700, \"x2\": 420, \"y2\": 650, \"duration\": 0.3}\n";
  EXPECT_EQ(Run({"--seconds", "1", "--input-script", script.string()}), 0);
}

}  // namespace
