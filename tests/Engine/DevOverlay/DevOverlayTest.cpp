// The developer overlay, headless: panels drawn over the game, pointer input and claims, failures
// inside panels, the in-game file dialog, and nothing at all without an overlay.
#include <fstream>

#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include "EngineTest.h"
#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Engine/DevOverlay/ImGuiFilePicker.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Display.h"
#include "Platform/FilePicker/FilePicker.h"

namespace {

namespace fs = std::filesystem;
using Engine::DevOverlay;
using Engine::DevPanels;
using Engine::Input;

// Panels are drawn over a headless display cleared to this one colour, and the tests read the
// picture back and count the pixels that differ from it. A test usually starts the overlay, adds
// panels with known regions, steps frames, and injects pointer or key input. The overlay also
// installs its own file dialog, which is driven through its model and through typed keys. The
// overlay is started on the display and must be gone before the display is.
const Engine::Color BACKDROP{0.0f, 0.6f, 0.4f, 1.0f};

// Pixel rectangle with the top-left origin, half-open.
struct Region {
  // The right and bottom edges are exclusive, so width times height is the exact number of pixels.
  int x0, y0, x1, y1;
};

// Opens a display for every test but leaves starting the overlay to the test, so running without
// one can be checked as well.
class DevOverlayTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::DisplayOptions options;
    options.headless = true;
    std::string error;
    display = Engine::Display::Open(options, error);
    ASSERT_TRUE(display) << error;
    display->Device().clearColor = BACKDROP;
    // The choice is virtual so that a derived fixture can switch it off. SetUp runs after
    // construction, so the override is the one called.
    if (DrawsInTheFrameLoop()) display->Device().AttachToFrameLoop();
  }
  // Headless runs of the game draw only the frames they take a picture of, once the frame has ended.
  virtual bool DrawsInTheFrameLoop() const { return true; }
  void TearDown() override {
    // The overlay goes first because it was started on this display, and the display goes last,
    // after the engine's own teardown.
    overlay.reset();
    EngineTest::TearDown();
    display.reset();
  }

  void StartOverlay() {
    std::string error;
    overlay = DevOverlay::Start(*display, error);
    ASSERT_TRUE(overlay) << error;
  }

  int Height() { return display->Device().Height(); }

  // Pixels of the region that are not the backdrop.
  int Drawn(Region r) {
    // The picture is read back once for the whole count, not once per pixel.
    const Engine::Image image = display->Device().ReadPixels();
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) {
        const Engine::Color c = image.At(x, y);
        // The differences of the three colour channels are summed and alpha is ignored. A sum of
        // up to 0.06 still counts as backdrop, which leaves room for rounding in the stored
        // colours.
        const float diff = std::abs(c.r - BACKDROP.r) + std::abs(c.g - BACKDROP.g) + std::abs(c.b - BACKDROP.b);
        count += diff > 0.06f ? 1 : 0;
      }
    }
    return count;
  }
  static int Area(Region r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

  // A press and release at a point given with the top-left origin, as ImGui places things.
  void Click(ImVec2 point) {
    // Injected pointer positions count y from the bottom, so it is flipped here: on a picture 1280
    // pixels high, 900 from the top becomes 380.
    const glm::vec2 screen(point.x, static_cast<float>(Height()) - point.y);
    Input::InjectPointerDown(screen);
    Step();
    // Read between the press and the release, while the touch is still down.
    pressClaimed = Input::IsTouchClaimed(Input::MOUSE_TOUCH_ID);
    Input::InjectPointerUp(screen);
    Step();
  }

  // Declared before the overlay: members are destroyed in reverse order, so the overlay goes first
  // even without TearDown.
  std::unique_ptr<Engine::Display> display;
  std::unique_ptr<DevOverlay> overlay;
  bool pressClaimed = false;
};

constexpr Region PANEL{100, 200, 500, 500};

Engine::DevPanelOptions At(Region r, bool visible = true) {
  // Turns corners into a position and a size: {100, 200, 500, 500} gives position (100, 200) and
  // size (400, 300).
  return {visible, glm::vec2(r.x0, r.y0), glm::vec2(r.x1 - r.x0, r.y1 - r.y0)};
}

TEST_F(DevOverlayTest, WithoutTheOverlayNothingIsDrawnAndThereIsNoImGui) {
  int drawn = 0;
  auto panel = DevPanels::Add("Test Panel", [&] { ++drawn; }, At(PANEL));
  StepFrames(3);
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  // The panel was registered and visible, yet its function is not called while no overlay runs.
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(Drawn(PANEL), 0);
  EXPECT_FALSE(DevOverlay::WantsPointer());
  EXPECT_EQ(DevOverlay::Current(), nullptr);
}

TEST_F(DevOverlayTest, AVisiblePanelIsDrawnInItsRegionOverTheGame) {
  StartOverlay();
  int drawn = 0;
  auto panel = DevPanels::Add(
      "Test Panel",
      [&] {
        ++drawn;
        Engine::DevWidgets::NameValue("Installation Id", "1234-abcd");
        Engine::DevWidgets::NameValue("Outside text", "%s%n%d");  // shown as given, never a format
        // An empty text must be accepted without upsetting the rest of the panel.
        Engine::DevWidgets::Text("");
        Engine::DevWidgets::Button("Load Level");
      },
      At(PANEL));
  StepFrames(3);
  EXPECT_EQ(drawn, 3);
  // The region holds 400 x 300 = 120000 pixels, and more than 108000 of them must differ from the
  // backdrop.
  EXPECT_GT(Drawn(PANEL), Area(PANEL) * 9 / 10);
  EXPECT_EQ(Drawn({520, 600, 720, 1280}), 0);  // the rest of the game shows through

  DevPanels::Hide("Test Panel");
  StepFrames(2);
  // Still 3: a hidden panel's function is not called, and its pixels return to the backdrop.
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(Drawn(PANEL), 0);
}

TEST_F(DevOverlayTest, APressOnAPanelRunsItsButtonAndIsClaimedFromTheGame) {
  StartOverlay();
  int clicks = 0;
  ImVec2 button[2];
  auto panel = DevPanels::Add(
      "Test Panel",
      [&] {
        // A width of -FLT_MIN stretches the button to the right edge of the panel.
        if (ImGui::Button("Force Win", ImVec2(-FLT_MIN, 0))) ++clicks;
        // The panel reports where its button ended up, so the click below need not assume a
        // layout.
        button[0] = ImGui::GetItemRectMin();
        button[1] = ImGui::GetItemRectMax();
      },
      At(PANEL));
  StepFrames(2);
  // Makes sure that the rectangle has been filled in by a real layout before its middle is
  // clicked.
  ASSERT_GT(button[1].x - button[0].x, 100.0f);
  Click(ImVec2((button[0].x + button[1].x) / 2, (button[0].y + button[1].y) / 2));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(pressClaimed);

  // Right of the panel's edge at x = 500, so neither the button nor the overlay may take this
  // press.
  Click(ImVec2(600, 900));  // the game's part of the screen
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(pressClaimed);
}

TEST_F(DevOverlayTest, AFailingPanelIsLoggedAndTheOthersStillDraw) {
  StartOverlay();
  auto broken = DevPanels::Add(
      "Broken",
      [] {
        // The colour and the child window are still open when the exception leaves. The overlay
        // has to close them itself, or they would carry over into the panels drawn afterwards.
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0, 0, 1));
        ImGui::BeginChild("inner");
        throw std::runtime_error("no data");
      },
      At({20, 20, 300, 150}));
  int drawn = 0;
  auto careless = DevPanels::Add("Careless", [&] {
    ++drawn;
    // This panel returns normally but leaves an ID on ImGui's stack. It still counts as drawn, and
    // the overlay reports the imbalance as a warning.
    ImGui::PushID("never popped");
  }, At({400, 20, 700, 150}));
  auto fine = DevPanels::Add("Fine", [&] { ++drawn; }, At(PANEL));
  StepFrames(3);
  // Two working panels over three frames.
  EXPECT_EQ(drawn, 6);
  // One line per frame, so a panel that fails is tried again on the next one.
  EXPECT_EQ(log.Count(Platform::LogKind::Exception, "Developer panel 'Broken': no data"), 3);
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "Developer overlay: "));
  EXPECT_GT(Drawn(PANEL), Area(PANEL) * 9 / 10);
}

TEST_F(DevOverlayTest, F1ShowsThePanelList) {
  StartOverlay();
  auto panel = DevPanels::Add("Debug Options", [] {});
  EXPECT_FALSE(DevPanels::IsVisible(DevOverlay::PANEL_LIST));
  Input::InjectKeyDown(DevOverlay::PANEL_LIST_KEY);
  Step();
  EXPECT_TRUE(DevPanels::IsVisible(DevOverlay::PANEL_LIST));
  StepFrames(2);
  // A loose bound: it only shows that something sizeable is drawn in the top-left corner, whatever
  // the list's exact size.
  EXPECT_GT(Drawn({0, 0, 300, 200}), 1000);
}

TEST_F(DevOverlayTest, TheFileDialogIsInstalledDrawnAndAnswersOnTheNextFrame) {
  StartOverlay();
  // The cast succeeds only if the overlay has made its own dialog the current file picker.
  auto* picker = dynamic_cast<Engine::ImGuiFilePicker*>(&Platform::FilePicker::Current());
  ASSERT_NE(picker, nullptr);
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("tolpa-overlay-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the dialog opens.
  std::ofstream(folder / "level.json") << "{}";

  std::vector<std::optional<fs::path>> answers;
  // An empty optional stands for a cancelled dialog, so a cancel adds an entry too.
  auto record = [&](std::optional<fs::path> answer) { answers.push_back(std::move(answer)); };
  Platform::FilePicker::Current().ShowOpen("Select Level JSON", folder, {".json"}, record);
  StepFrames(2);
  const Region middle{100, 500, 620, 780};
  EXPECT_GT(Drawn(middle), Area(middle) * 9 / 10);
  EXPECT_TRUE(DevOverlay::WantsPointer());  // a dialog keeps the game's input

  ASSERT_NE(picker->Model(), nullptr);
  picker->Model()->Select("level.json");
  // Confirming through the model does not answer at once; the callback runs in a later frame, and
  // until then the dialog counts as open.
  picker->Model()->Confirm();
  EXPECT_TRUE(answers.empty());  // never while drawing or asking
  EXPECT_TRUE(picker->IsOpen());
  StepFrames(3);
  ASSERT_EQ(answers.size(), 1u);
  // The answer comes in normalised form, so the expected path is normalised as well before
  // comparing.
  EXPECT_EQ(answers[0], Platform::FilePickerModel::Normalise(folder / "level.json"));
  EXPECT_FALSE(picker->IsOpen());

  // The next dialog starts where the last one ended, and a cancel answers none.
  Platform::FilePicker::Current().ShowSave("Save Level As", {}, "level", ".json", record);
  Step();
  // The empty folder given to ShowSave makes the dialog fall back to the folder of the confirmed
  // file.
  EXPECT_EQ(picker->Model()->Folder(), Platform::FilePickerModel::Normalise(folder));
  picker->Cancel();
  StepFrames(2);
  ASSERT_EQ(answers.size(), 2u);
  // The cancel does call back, once, with an empty optional.
  EXPECT_FALSE(answers[1]);
  StepFrames(2);
  EXPECT_EQ(Drawn(middle), 0);
  fs::remove_all(folder);
}

TEST_F(DevOverlayTest, TheFileDialogsNameFieldEditsAsAnyTextFieldDoes) {
  StartOverlay();
  auto* picker = dynamic_cast<Engine::ImGuiFilePicker*>(&Platform::FilePicker::Current());
  ASSERT_NE(picker, nullptr);
  const fs::path folder = fs::temp_directory_path() / ("tolpa-overlay-name-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::vector<std::optional<fs::path>> answers;
  Platform::FilePicker::Current().ShowSave("Save Level As", folder, "level", ".json",
                                           [&](std::optional<fs::path> answer) { answers.push_back(std::move(answer)); });
  StepFrames(2);
  // Down and up are injected without a Step between them, so both arrive within one frame.
  auto press = [&](Engine::KeyCode key) {
    Input::InjectKeyDown(key);
    Input::InjectKeyUp(key);
  };
  // The frames after the text give the field time to take it in and pass it to the model.
  auto type = [&](const std::string& text) {
    Input::InjectText(text);
    StepFrames(3);
  };
  // The field has the keyboard as the dialog opens, its name selected: typing replaces it, and the game
  // reads no keys meanwhile.
  type("abcdef");
  // The suggested "level" was selected, so the typed text replaces it and is not added to it.
  EXPECT_EQ(picker->Model()->FileName(), "abcdef");
  EXPECT_TRUE(Input::KeyboardTaken());
  // The caret moves with the keys; text goes in where it is; Shift+End selects to the end.
  press(Engine::KeyCode::Home);
  press(Engine::KeyCode::RightArrow);
  press(Engine::KeyCode::RightArrow);
  // ImGui can spread queued key events over several frames, so this runs more frames than there
  // are presses.
  StepFrames(6);
  type("X");
  // Home and two steps right put the caret after "ab", which is where the X goes in.
  EXPECT_EQ(picker->Model()->FileName(), "abXcdef");
  Input::InjectKeyDown(Engine::KeyCode::LeftShift);
  // Shift is held around End, so "cdef" is selected and the Y typed next replaces it.
  press(Engine::KeyCode::End);
  Input::InjectKeyUp(Engine::KeyCode::LeftShift);
  StepFrames(5);
  type("Y");
  EXPECT_EQ(picker->Model()->FileName(), "abXY");
  // Three quick Backspaces, each down and up within one frame, are all heard.
  type("123456789012345678901234567890");
  // The name has 4 + 30 = 34 characters, and three Backspaces leave 31.
  for (int i = 0; i < 3; ++i) press(Engine::KeyCode::Backspace);
  StepFrames(8);
  EXPECT_EQ(picker->Model()->FileName(), "abXY123456789012345678901234567");
  // Backspace held down repeats.
  Input::InjectKeyDown(Engine::KeyCode::Backspace);
  StepSeconds(0.8);
  Input::InjectKeyUp(Engine::KeyCode::Backspace);
  StepFrames(2);
  const std::size_t left = picker->Model()->FileName().size();
  // Starting from 31 characters, more than 8 must be gone, which a single press could not do. The
  // next check sets the other limit: the repeat must not eat nearly the whole name.
  EXPECT_LT(left, 31u - 8u) << "held for 0.8 s, it deleted more than a few";
  EXPECT_GT(left, 4u);
  // Return confirms the name, with its extension added.
  Input::InjectText("Z");
  StepFrames(2);
  // How many characters the repeat removed is not known exactly, so the expected name is taken
  // from the field before Return closes the dialog.
  const std::string name = picker->Model()->FileName();
  press(Engine::KeyCode::Return);
  StepFrames(4);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], Platform::FilePickerModel::Normalise(folder) / (name + ".json"));
  EXPECT_FALSE(Input::KeyboardTaken()) << "the game has its keys back once the dialog closes";
  fs::remove_all(folder);
}

TEST_F(DevOverlayTest, OnlyOneOverlayRunsAndNothingIsLeftWhenItGoes) {
  StartOverlay();
  std::string error;
  // A second start gives no overlay and explains itself in the error text, while the first one
  // stays current.
  EXPECT_FALSE(DevOverlay::Start(*display, error));
  EXPECT_NE(error.find("runs already"), std::string::npos);
  EXPECT_EQ(DevOverlay::Current(), overlay.get());

  overlay.reset();
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  EXPECT_EQ(DevOverlay::Current(), nullptr);
  // The overlay takes its file dialog away with it, so the current picker is no longer the ImGui
  // one.
  EXPECT_EQ(dynamic_cast<Engine::ImGuiFilePicker*>(&Platform::FilePicker::Current()), nullptr);
  StepFrames(2);  // its frame hooks are gone with it
  // Starting again on the same display must work in full, which the drawn panel below confirms.
  StartOverlay();
  auto panel = DevPanels::Add("Test Panel", [] {}, At(PANEL));
  StepFrames(2);
  EXPECT_GT(Drawn(PANEL), Area(PANEL) * 9 / 10);
}

class DevOverlayAfterTheFrameTest : public DevOverlayTest {
 protected:
  // Keeps the display from attaching to the frame loop in SetUp, so stepping a frame paints
  // nothing.
  bool DrawsInTheFrameLoop() const override { return false; }
};

TEST_F(DevOverlayAfterTheFrameTest, APictureTakenAfterTheFrameShowsThePanels) {
  StartOverlay();
  int drawn = 0;
  auto panel = DevPanels::Add("Test Panel", [&] { ++drawn; Engine::DevWidgets::Button("Preview"); }, At(PANEL));
  StepFrames(2);
  EXPECT_EQ(drawn, 2) << "each frame's panels are laid out though nothing painted the frame";
  // Paints what the last frame laid out without calling the panel's function again, so the count
  // stays at 2 while the picture shows the panel.
  display->Device().RenderFrame();
  EXPECT_EQ(drawn, 2);
  EXPECT_GT(Drawn(PANEL), Area(PANEL) * 9 / 10);
}

}  // namespace
