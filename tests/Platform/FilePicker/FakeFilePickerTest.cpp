// The scripted file dialog of tests, the installed-dialog slot and the shorthand requests.
#include <gtest/gtest.h>

#include "Platform/FilePicker/FakeFilePicker.h"
#include "Platform/FilePicker/FilePicker.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace {

namespace fs = std::filesystem;
using Platform::EFilePickerMode;
using Platform::FakeFilePicker;
using Answer = std::optional<fs::path>;

// Collects what dialogs answer, cancels included: a cancel is stored as an empty optional, so the
// size of the list is the number of answers. The callback holds a pointer to this object, which
// must therefore stay alive and in place while a dialog can still answer.
struct Answers {
  std::vector<Answer> got;
  Platform::IFilePicker::Callback Record() {
    return [this](Answer answer) { got.push_back(std::move(answer)); };
  }
};

TEST(FakeFilePicker, ClosesWithTheScriptedAnswersInOrderThenCancels) {
  FakeFilePicker picker;
  picker.ScriptAnswer(fs::path("/levels/one.json"));
  picker.ScriptAnswer(std::nullopt);
  Answers answers;
  // Three dialogs meet two scripted answers. The first gets the path, the second the scripted
  // cancel, and the third finds the script empty, which also counts as a cancel.
  for (int i = 0; i < 3; ++i) {
    picker.ShowOpen("Select Level JSON", {}, {".json"}, answers.Record());
    EXPECT_TRUE(picker.IsOpen());
    EXPECT_EQ(answers.got.size(), static_cast<std::size_t>(i));  // nothing answers inside Show
    EXPECT_TRUE(picker.Answer());
    EXPECT_FALSE(picker.IsOpen());
  }
  EXPECT_EQ(answers.got, (std::vector<Answer>{fs::path("/levels/one.json"), std::nullopt, std::nullopt}));
  EXPECT_FALSE(picker.Answer());  // no dialog open
  EXPECT_EQ(picker.Requests().size(), 3u);
}

TEST(FakeFilePicker, RefusesASecondDialogWhileOneIsOpen) {
  Platform::CaptureSink log;
  FakeFilePicker picker;
  picker.ScriptAnswer(fs::path("/a.json"));
  Answers first, second;
  picker.ShowOpen("First", {}, {}, first.Record());
  // The refused dialog is cancelled inside ShowOpen itself. It must not use up the scripted
  // /a.json, which still belongs to the first dialog.
  picker.ShowOpen("Second", {}, {}, second.Record());
  EXPECT_EQ(second.got, (std::vector<Answer>{std::nullopt}));
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "already open"));
  EXPECT_TRUE(picker.Answer());
  EXPECT_EQ(first.got, (std::vector<Answer>{fs::path("/a.json")}));
  // A refused request is recorded too.
  EXPECT_EQ(picker.Requests().size(), 2u);
}

TEST(FakeFilePicker, ACallbackMayOpenTheNextDialog) {
  FakeFilePicker picker;
  picker.ScriptAnswer(fs::path("/a.json"));
  picker.ScriptAnswer(fs::path("/b.json"));
  Answers answers;
  // The fake has to close the first dialog before it runs the callback. Otherwise the ShowSave in
  // here would be refused as a second dialog.
  picker.ShowOpen("First", {}, {}, [&](Answer answer) {
    answers.got.push_back(answer);
    picker.ShowSave("Second", {}, "x", ".json", answers.Record());
  });
  picker.Answer();
  EXPECT_TRUE(picker.IsOpen());
  picker.Answer();
  EXPECT_EQ(answers.got, (std::vector<Answer>{fs::path("/a.json"), fs::path("/b.json")}));
}

TEST(FakeFilePicker, AnswersAtOnceOrWithAGivenAnswerOrCancel) {
  FakeFilePicker picker;
  // With this set the callback runs inside Show, so the dialog is already closed when ShowOpen
  // returns.
  picker.answerAtOnce = true;
  picker.ScriptAnswer(fs::path("/now.json"));
  Answers answers;
  picker.ShowOpen("Now", {}, {}, answers.Record());
  EXPECT_FALSE(picker.IsOpen());
  picker.answerAtOnce = false;
  // This answer is never handed out: AnswerWith brings its own path and Cancel brings none. Of the
  // two scripted answers just /now.json is used, which leaves one.
  picker.ScriptAnswer(fs::path("/kept.json"));
  picker.ShowOpen("Given", {}, {}, answers.Record());
  picker.AnswerWith(fs::path("/given.json"));
  picker.ShowOpen("Cancelled", {}, {}, answers.Record());
  picker.Cancel();
  EXPECT_EQ(answers.got, (std::vector<Answer>{fs::path("/now.json"), fs::path("/given.json"), std::nullopt}));
  EXPECT_EQ(picker.ScriptedLeft(), 1u);  // the given answer left the script alone
}

TEST(FakeFilePicker, ShorthandsBuildTheirRequests) {
  FakeFilePicker picker;
  // A dialog may be shown without a callback, and closing it must then cope with having nobody to
  // tell. Each one is cancelled before the next, since a second open dialog would be refused.
  picker.ShowOpen("Select Level JSON", "/levels", {".json"}, nullptr);
  picker.Cancel();
  picker.ShowSave("Save Level As", "/levels", "level", ".json", nullptr);
  picker.Cancel();
  ASSERT_EQ(picker.Requests().size(), 2u);
  const auto& open = picker.Requests()[0];
  EXPECT_EQ(open.mode, EFilePickerMode::Open);
  EXPECT_EQ(open.title, "Select Level JSON");
  EXPECT_EQ(open.folder, fs::path("/levels"));
  ASSERT_EQ(open.filters.size(), 1u);
  // The shorthand names the filter after its extension, so .json becomes JSON. ShowSave builds the
  // same filter from its default extension.
  EXPECT_EQ(open.filters[0].name, "JSON");
  EXPECT_EQ(open.filters[0].extensions, (std::vector<std::string>{".json"}));
  const auto& save = picker.Requests()[1];
  EXPECT_EQ(save.mode, EFilePickerMode::Save);
  EXPECT_EQ(save.defaultName, "level");
  EXPECT_EQ(save.defaultExtension, ".json");
  ASSERT_EQ(save.filters.size(), 1u);
  EXPECT_EQ(save.filters[0].name, "JSON");
}

TEST(FilePickerSlot, WithoutAnInstalledDialogEveryDialogIsCancelled) {
  // Removes any dialog installed earlier in this process, so Current has to supply its fallback.
  Platform::StaticState::ResetAll();
  Platform::CaptureSink log;
  Answers answers;
  auto& picker = Platform::FilePicker::Current();
  picker.ShowOpen("Select Level JSON", {}, {".json"}, answers.Record());
  EXPECT_FALSE(picker.IsOpen());
  // The fallback cancels inside ShowOpen, so a caller waiting for its callback is not left
  // hanging. The warning carries the title, which tells which dialog was lost.
  EXPECT_EQ(answers.got, (std::vector<Answer>{std::nullopt}));
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "Select Level JSON"));

  auto& fake = Platform::FilePicker::UseFake();
  EXPECT_EQ(&Platform::FilePicker::Current(), &fake);
  Platform::StaticState::ResetAll();
  // The type is asked for and not the address, because the fake may no longer exist after the
  // reset. The cast gives null when the current picker is of another type.
  EXPECT_EQ(dynamic_cast<FakeFilePicker*>(&Platform::FilePicker::Current()), nullptr);
}

}  // namespace
