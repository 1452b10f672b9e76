// The file dialog's model: listing through filters, navigation, open and save rules, cancel.
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/FilePicker/FilePickerModel.h"

namespace {

namespace fs = std::filesystem;
using Platform::EFilePickerMode;
using Platform::FilePickerModel;
using Platform::FilePickerRequest;
using State = FilePickerModel::EState;

// A folder of level files and the things a picker must not offer.
class FilePickerModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Results are compared as whole paths, so the root goes through the same normalising as the
    // model's folders. A temp directory spelled differently would fail otherwise.
    root = FilePickerModel::Normalise(fs::temp_directory_path() /
                                      ("tolpa-picker-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "sub" / "deeper");
    fs::create_directories(root / "Another");
    // Each name tests one rule: B.JSON the letter case, notes.txt the filter, level.json.meta the
    // excluded extension and .hidden.json the leading dot. The folder sub must exist before its
    // file is written.
    for (const char* name : {"a.json", "B.JSON", "notes.txt", "level.json.meta", ".hidden.json", "sub/inner.json"}) {
      std::ofstream(root / name) << "{}";
    }
    // The pipe's name passes the JSON filter, so just the check of the file type can keep it out.
    ASSERT_EQ(::mkfifo((root / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink(root / "a.json", root / "link.json");
  }
  void TearDown() override { fs::remove_all(root); }

  // Filter 0 is the JSON filter set here. Filter 1 lies one past the given list and selects the
  // All files entry, which the model adds itself.
  FilePickerRequest Request(EFilePickerMode mode, std::size_t filter = 0) const {
    FilePickerRequest request;
    request.mode = mode;
    request.title = "Select Level JSON";
    request.folder = root;
    request.filters = {{"JSON", {".json"}}};
    request.defaultFilter = filter;
    // The exclusion holds under every filter: level.json.meta stays out of the All files list as
    // well.
    request.excludedExtensions = {".meta"};
    if (mode == EFilePickerMode::Save) request.defaultExtension = ".json";
    return request;
  }

  static std::vector<std::string> Listed(const FilePickerModel& model) {
    std::vector<std::string> names;
    // The slash marks folders, so one comparison checks names, kinds and order together.
    for (const auto& entry : model.Entries()) names.push_back(entry.folder ? entry.name + "/" : entry.name);
    return names;
  }

  fs::path root;
};

TEST_F(FilePickerModelTest, ListsFoldersFirstThenFilesThroughTheFilter) {
  struct Case {
    std::size_t filter;
    std::vector<std::string> listed;
  };
  // Hidden entries, excluded extensions and non-regular files never show; a link to a file does.
  const Case cases[] = {
      {0, {"Another/", "sub/", "a.json", "B.JSON", "link.json"}},
      {1, {"Another/", "sub/", "a.json", "B.JSON", "link.json", "notes.txt"}},
  };
  for (const auto& c : cases) {
    FilePickerModel model(Request(EFilePickerMode::Open, c.filter));
    // Folders come first, and within each group the order ignores case: a.json stands before
    // B.JSON, though a plain byte order would put the capital first.
    EXPECT_EQ(Listed(model), c.listed) << "filter " << c.filter;
    EXPECT_EQ(model.FilterIndex(), c.filter);
    EXPECT_TRUE(model.Error().empty()) << model.Error();
  }
  FilePickerModel model(Request(EFilePickerMode::Open));
  EXPECT_EQ(model.FilterLabels(), (std::vector<std::string>{"JSON (*.json)", "All files (*.*)"}));
  model.SetFilter(99);  // past the end: all files
  EXPECT_EQ(model.FilterIndex(), 1u);
  // The new filter takes effect at once: notes.txt now appears without the folder being opened
  // again.
  EXPECT_EQ(Listed(model).back(), "notes.txt");
}

TEST_F(FilePickerModelTest, NavigatesIntoFoldersAndUp) {
  FilePickerModel model(Request(EFilePickerMode::Open));
  EXPECT_FALSE(model.Enter("a.json"));  // a file is not a folder
  EXPECT_FALSE(model.Enter("missing"));
  ASSERT_TRUE(model.Enter("sub"));
  EXPECT_EQ(model.Folder(), root / "sub");
  EXPECT_EQ(Listed(model), (std::vector<std::string>{"deeper/", "inner.json"}));
  ASSERT_TRUE(model.Up());
  EXPECT_EQ(model.Folder(), root);

  // Typed folders are outside input: relative ones start from the folder shown, ".." is resolved.
  EXPECT_TRUE(model.GoTo("sub/deeper/../deeper/"));
  EXPECT_EQ(model.Folder(), root / "sub" / "deeper");
  // A refused GoTo sets an error but keeps the folder shown, so a mistyped path does not lose the
  // user's place.
  EXPECT_FALSE(model.GoTo(root / "a.json"));
  EXPECT_NE(model.Error().find("is not a folder"), std::string::npos);
  EXPECT_FALSE(model.GoTo(root / "nowhere"));
  EXPECT_EQ(model.Folder(), root / "sub" / "deeper");  // stays where it was

  EXPECT_TRUE(model.GoTo("/"));
  EXPECT_FALSE(model.Up());  // the root has no parent
  EXPECT_EQ(model.Folder(), fs::path("/"));
}

TEST_F(FilePickerModelTest, StartsInTheRequestedOrLastOrNearestExistingFolder) {
  FilePickerRequest request = Request(EFilePickerMode::Open);
  request.folder.clear();
  // With no folder requested, the last used folder is taken, and without that one the current
  // directory.
  EXPECT_EQ(FilePickerModel(request, root / "sub").Folder(), root / "sub");
  EXPECT_EQ(FilePickerModel(request).Folder(), FilePickerModel::Normalise(fs::current_path()));
  // A requested folder that does not exist is climbed from, here over gone to root, the first that
  // does exist. The last folder is not consulted, because a folder was requested.
  request.folder = root / "gone" / "away";
  EXPECT_EQ(FilePickerModel(request, root / "sub").Folder(), root);
}

TEST_F(FilePickerModelTest, OpenAnswersARegularFileOnly) {
  struct Case {
    std::string name;
    std::optional<fs::path> result;
    std::string error;  // part of it
  };
  // The name is checked before the disk is: ../a.json is refused for its slash and not reported as
  // missing. An empty error text means that the error is not checked for that case.
  const Case cases[] = {
      {"a.json", root / "a.json", ""},
      {"notes.txt", root / "notes.txt", ""},  // a typed name need not pass the filter
      {"link.json", root / "a.json", ""},     // links are resolved
      {"missing.json", std::nullopt, "does not exist"},
      {"pipe.json", std::nullopt, "is not a regular file"},
      {"../a.json", std::nullopt, "cannot contain '/'"},
      {"", std::nullopt, "Type a file name"},
  };
  for (const auto& c : cases) {
    // Each case needs its own model, since a confirmed file ends the dialog.
    FilePickerModel model(Request(EFilePickerMode::Open));
    model.SetFileName(c.name);
    model.Confirm();
    EXPECT_EQ(model.IsDone(), c.result.has_value()) << c.name;
    EXPECT_EQ(model.Result(), c.result) << c.name;
    if (!c.error.empty()) {
      EXPECT_NE(model.Error().find(c.error), std::string::npos) << c.name << ": " << model.Error();
    }
  }
}

TEST_F(FilePickerModelTest, OpenOfASelectedFolderEntersIt) {
  FilePickerModel model(Request(EFilePickerMode::Open));
  model.Select("sub");
  EXPECT_EQ(model.Selected(), "sub");
  EXPECT_TRUE(model.FileName().empty());  // a folder is not a file name
  // With a folder selected and no name typed, Confirm goes into the folder and does not ask for a
  // name. The dialog stays open.
  model.Confirm();
  EXPECT_FALSE(model.IsDone());
  EXPECT_EQ(model.Folder(), root / "sub");
  // Selecting a file does fill in the name, so the next Confirm answers with it inside the folder
  // just entered.
  model.Select("inner.json");
  EXPECT_EQ(model.FileName(), "inner.json");
  model.Confirm();
  EXPECT_EQ(model.Result(), root / "sub" / "inner.json");
}

TEST_F(FilePickerModelTest, SaveAddsTheDefaultExtensionToANameWithout) {
  struct Case {
    std::string typed;
    std::string written;
  };
  // The default is added just when a name has no extension at all. A different one is kept, so
  // level.txt does not become level.txt.json, and .json counts as having one.
  const Case cases[] = {
      {"level", "level.json"},
      {"level.txt", "level.txt"},
      {"Level 7", "Level 7.json"},
      {"level.JSON", "level.JSON"},
      {"level.", "level..json"},  // a dot with nothing after it is no extension
      {".json", ".json"},
  };
  for (const auto& c : cases) {
    FilePickerModel model(Request(EFilePickerMode::Save));
    model.SetFileName(c.typed);
    model.Confirm();
    // None of the resulting names exist in root, so no overwrite question comes up and a single
    // Confirm ends the dialog.
    ASSERT_TRUE(model.IsDone()) << c.typed << ": " << model.Error();
    EXPECT_EQ(model.Result(), root / c.written);
  }
}

TEST_F(FilePickerModelTest, SaveOverAnExistingFileAsksFirst) {
  FilePickerRequest request = Request(EFilePickerMode::Save);
  // The name field keeps the bare a. The extension is added on Confirm, and only then does the
  // name meet the existing a.json.
  request.defaultName = "a";
  FilePickerModel model(request);
  EXPECT_EQ(model.FileName(), "a");
  model.Confirm();
  ASSERT_EQ(model.State(), State::ConfirmingOverwrite);
  EXPECT_EQ(model.OverwriteTarget(), root / "a.json");
  // There is no result while the question is open, so a caller cannot take the path before the
  // user agrees.
  EXPECT_FALSE(model.Result());

  // Declining returns to browsing and does not end the dialog, so another name can be tried in the
  // same model.
  model.DeclineOverwrite();
  EXPECT_EQ(model.State(), State::Browsing);
  model.SetFileName("fresh");
  model.Confirm();
  EXPECT_EQ(model.Result(), root / "fresh.json");  // a new name needs no question

  FilePickerModel again(request);
  again.Confirm();
  // Confirm leaves an open question as it is, and just ConfirmOverwrite answers it. Pressing Enter
  // twice therefore cannot replace a file.
  again.Confirm();  // a second confirm is not the answer to the question
  EXPECT_EQ(again.State(), State::ConfirmingOverwrite);
  again.ConfirmOverwrite();
  EXPECT_EQ(again.Result(), root / "a.json");
}

TEST_F(FilePickerModelTest, SaveRefusesFoldersAndSpecialFiles) {
  struct Case {
    std::string typed;
    std::string defaultExtension;
    std::string error;
  };
  // The first case has no default extension on purpose. With .json the typed sub would become
  // sub.json, a free name, and the folder rule would not be reached.
  const Case cases[] = {
      {"sub", "", "is a folder"},
      {"pipe.json", ".json", "is not a regular file"},
      {"..", ".json", "is not a file name"},
      {"sub/x", ".json", "cannot contain '/'"},
      {std::string("bad\nname"), ".json", "control characters"},
      {std::string(300, 'x'), ".json", "too long"},
  };
  for (const auto& c : cases) {
    FilePickerRequest request = Request(EFilePickerMode::Save);
    request.defaultExtension = c.defaultExtension;
    FilePickerModel model(request);
    model.SetFileName(c.typed);
    model.Confirm();
    // A refusal leaves the dialog open, so the user can type another name.
    EXPECT_EQ(model.State(), State::Browsing) << c.typed;
    EXPECT_NE(model.Error().find(c.error), std::string::npos) << c.typed << ": " << model.Error();
  }
}

TEST_F(FilePickerModelTest, CancelAnswersNoneAndEndsTheDialog) {
  FilePickerRequest request = Request(EFilePickerMode::Save);
  request.defaultName = "a";
  FilePickerModel model(request);
  model.Confirm();
  ASSERT_EQ(model.State(), State::ConfirmingOverwrite);
  // Cancel ends the whole dialog even while the question is open, whereas DeclineOverwrite goes
  // back to browsing.
  model.Cancel();
  EXPECT_TRUE(model.IsDone());
  EXPECT_FALSE(model.Result());
  // A closed dialog ignores everything after.
  model.ConfirmOverwrite();
  model.SetFileName("other");
  model.Confirm();
  // The folder exists and would be entered in an open dialog; it is refused here just because the
  // dialog has ended.
  EXPECT_FALSE(model.GoTo(root / "sub"));
  EXPECT_FALSE(model.Result());
  EXPECT_EQ(model.Folder(), root);
}

TEST(FilePickerNames, ExtensionsAreNormalisedAndMatchedWithoutCase) {
  const std::pair<const char*, const char*> normal[] = {
      {"json", ".json"}, {".JSON", ".json"}, {"*.json", ".json"}, {" .Txt ", ".txt"}, {"", ""}, {".", ""}, {"*", ""}};
  // Blanks and a leading star are dropped, a missing dot is added and letters become small. Input
  // with nothing left, such as a lone dot or star, gives an empty text and not a bare dot.
  for (const auto& [given, expected] : normal) EXPECT_EQ(FilePickerModel::NormaliseExtension(given), expected) << given;

  struct Case {
    const char* name;
    std::vector<std::string> extensions;
    bool matches;
  };
  // A match is a suffix that includes the dot and has something in front of it. So a.tar.gz
  // matches both .gz and .tar.gz, while .json alone does not match. An empty list lets every name
  // through.
  const Case cases[] = {
      {"a.json", {".json"}, true},   {"A.JSON", {"json"}, true},        {"a.json.meta", {".json"}, false},
      {"a.tar.gz", {".gz"}, true},   {"a.tar.gz", {".tar.gz"}, true},   {".json", {".json"}, false},
      {"json", {".json"}, false},    {"a.txt", {".json", ".txt"}, true}, {"anything", {}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(FilePickerModel::HasExtension(c.name, c.extensions), c.matches) << c.name;

  // The default extension is normalised first, so json without its dot gives level.json and not
  // leveljson.
  EXPECT_EQ(FilePickerModel::WithDefaultExtension("level", "json"), "level.json");
  EXPECT_EQ(FilePickerModel::WithDefaultExtension("level.", ".json"), "level..json");
  // Just the last part of a path counts, and its dot needs something after it: the dot in
  // dir.d/lvl belongs to the folder.
  const std::pair<const char*, bool> any[] = {{"lvl", false}, {"lvl.", false}, {"lvl.json", true},
                                              {".json", true}, {"a.x", true},  {"dir.d/lvl", false}};
  for (const auto& [name, has] : any) EXPECT_EQ(FilePickerModel::HasAnyExtension(name), has) << name;
  EXPECT_EQ(FilePickerModel::WithDefaultExtension("level", ""), "level");
}

TEST(FilePickerNames, NormalisedPathsAreAbsoluteWithoutDotsOrTrailingSeparators) {
  // Both sides are normalised because /tmp is a link on some systems and would then resolve to
  // another path.
  EXPECT_EQ(FilePickerModel::Normalise("/tmp/../tmp/./"), FilePickerModel::Normalise("/tmp"));
  EXPECT_TRUE(FilePickerModel::Normalise("relative/name").is_absolute());
  EXPECT_EQ(FilePickerModel::Normalise("/"), std::filesystem::path("/"));
  // A path that does not exist can be normalised too: the .. simply removes place. A save needs
  // this, as its target may not exist yet.
  EXPECT_EQ(FilePickerModel::Normalise("/no/such/place/../file"), std::filesystem::path("/no/such/file"));
}

}  // namespace
