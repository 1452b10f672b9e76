// The debug options package and its panel.
#include "Engine/DevOverlay/DebugOptions.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <imgui.h>

#include "Engine/DevOverlay/DevPanelHandle.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Keeps one process-wide list of named options and shows it in a single developer panel. AddOption
// fills the list and makes the panel; each drawing asks Options() for the sorted view and reads
// texts and numbers through the options' own callbacks. Presses and entries are queued and then go
// by name through Invoke and SetValue, the same way other code can trigger them. Empty and
// repeated names are refused, so a name finds at most one option.
struct State {
  std::vector<std::unique_ptr<DebugOption>> options;  // as added
  DevPanelHandle panel;
};

void Draw();

// The reset callback calls TheState() again, so it may only run once this first call has finished;
// re-entering a static's initialisation is undefined.
State& TheState() {
  static State state;
  static Platform::StaticStateRegistration reset("Engine.DebugOptions", [] {
    TheState().panel.Remove();
    TheState().options.clear();
  });
  return state;
}

// Does nothing while the handle is valid and a panel of this name exists, so AddOption and Show
// can both call it repeatedly.
void EnsurePanel() {
  State& state = TheState();
  if (state.panel.Valid() && DevPanels::Exists(DebugOptions::PANEL_NAME)) return;
  state.panel = DevPanels::Add(DebugOptions::PANEL_NAME, [] { Draw(); },
                               {.position = glm::vec2(16.0f, 90.0f), .size = glm::vec2(660.0f, 700.0f)});
}

DebugOption* FindOption(std::string_view name) {
  for (auto& option : TheState().options) {
    if (option->name == name) return option.get();
  }
  return nullptr;
}

// Only exceptions derived from std::exception end here; others go on to the caller.
void RunAction(const DebugOption& option) {
  try {
    option.action();
  } catch (const std::exception& e) {
    Platform::Log::Exception("Debug option '" + option.name + "': " + e.what());
  }
}

void Draw() {
  std::vector<std::function<void()>> clicks;  // after the drawing, since an action may change the options
  const std::string* category = nullptr;
  bool open = false;
  for (const DebugOption* option : DebugOptions::Options()) {
    if (!category || option->category != *category) {
      category = &option->category;
      open = DevWidgets::Header(category->empty() ? "Other" : *category);
    }
    // Under a closed header the text and value callbacks are not called at all.
    if (!open) continue;
    switch (option->kind) {
      case DebugOption::Kind::Action:
        // The click holds a copy of the name and looks the option up again, so one removed by an
        // earlier click is just not found.
        if (DevWidgets::Button(option->name)) clicks.emplace_back([name = option->name] { DebugOptions::Invoke(name); });
        break;
      case DebugOption::Kind::Text: {
        const std::string text = option->text ? option->text() : std::string();
        // With 600 pixels left, a text 299 wide stands beside its name and one of 300 goes below
        // it.
        if (ImGui::CalcTextSize(text.c_str()).x < ImGui::GetContentRegionAvail().x * 0.5f) {
          DevWidgets::NameValue(option->name, text);
        } else {  // a long value gets a line of its own
          DevWidgets::Text(option->name);
          ImGui::Indent();
          DevWidgets::Text(text);
          ImGui::Unindent();
        }
        break;
      }
      case DebugOption::Kind::Integer: {
        int value = option->getValue ? option->getValue() : 0;
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.4f);  // room for the option's name
        if (DevWidgets::IntField(option->name, value)) {
          // The next drawing reads getValue again, so the field then shows what the setter made of
          // the entry.
          clicks.emplace_back([name = option->name, value] { DebugOptions::SetValue(name, value); });
        }
        break;
      }
    }
  }
  for (const auto& click : clicks) click();
}

}  // namespace

namespace {

DebugOption Named(std::string name, std::string category, int sortPriority, DebugOption::Kind kind) {
  DebugOption option;
  option.name = std::move(name);
  option.category = std::move(category);
  option.sortPriority = sortPriority;
  option.kind = kind;
  return option;
}

}  // namespace

DebugOption DebugOption::Action(std::string name, std::string category, std::function<void()> action, int sortPriority) {
  DebugOption option = Named(std::move(name), std::move(category), sortPriority, Kind::Action);
  option.action = std::move(action);
  return option;
}

DebugOption DebugOption::Text(std::string name, std::string category, std::function<std::string()> text, int sortPriority) {
  DebugOption option = Named(std::move(name), std::move(category), sortPriority, Kind::Text);
  option.text = std::move(text);
  return option;
}

DebugOption DebugOption::Integer(std::string name, std::string category, std::function<int()> get,
                                 std::function<void(int)> set, int sortPriority) {
  DebugOption option = Named(std::move(name), std::move(category), sortPriority, Kind::Integer);
  option.getValue = std::move(get);
  option.setValue = std::move(set);
  return option;
}

bool DebugOptions::AddOption(DebugOption option) {
  if (option.name.empty() || FindOption(option.name)) {
    Platform::Log::Error("Debug options: an option needs a name of its own ('" + option.name + "')");
    return false;
  }
  TheState().options.push_back(std::make_unique<DebugOption>(std::move(option)));
  EnsurePanel();
  return true;
}

// Pointers to the option from Find or Options dangle afterwards. An unknown name changes nothing,
// and the panel stays even when the list is empty.
void DebugOptions::RemoveOption(std::string_view name) {
  std::erase_if(TheState().options, [name](const auto& option) { return option->name == name; });
}

// Categories rank by their first option still in the list. Adding A to Audio, B to Video and C to
// Audio, all with priority 0, gives A, C, B.
std::vector<const DebugOption*> DebugOptions::Options() {
  const auto& options = TheState().options;
  std::vector<std::string> categories;
  for (const auto& option : options) {
    if (std::find(categories.begin(), categories.end(), option->category) == categories.end()) {
      categories.push_back(option->category);
    }
  }
  std::vector<const DebugOption*> ordered;
  for (const auto& option : options) ordered.push_back(option.get());
  const auto rank = [&](const DebugOption* option) {
    return std::find(categories.begin(), categories.end(), option->category) - categories.begin();
  };
  // Must be stable: options equal in category and priority keep the order they were added in.
  std::stable_sort(ordered.begin(), ordered.end(), [&](const DebugOption* a, const DebugOption* b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a->sortPriority < b->sortPriority;
  });
  return ordered;
}

const DebugOption* DebugOptions::Find(std::string_view name) { return FindOption(name); }

// True means the action was called, even if it threw and was logged.
bool DebugOptions::Invoke(std::string_view name) {
  const DebugOption* option = FindOption(name);
  if (!option || option->kind != DebugOption::Kind::Action || !option->action) return false;
  RunAction(*option);
  return true;
}

std::optional<std::string> DebugOptions::TextOf(std::string_view name) {
  const DebugOption* option = FindOption(name);
  if (!option || option->kind != DebugOption::Kind::Text || !option->text) return std::nullopt;
  return option->text();
}

std::optional<int> DebugOptions::ValueOf(std::string_view name) {
  const DebugOption* option = FindOption(name);
  if (!option || option->kind != DebugOption::Kind::Integer || !option->getValue) return std::nullopt;
  return option->getValue();
}

// As with Invoke, true means the setter was called, also when it threw a logged exception.
bool DebugOptions::SetValue(std::string_view name, int value) {
  const DebugOption* option = FindOption(name);
  if (!option || option->kind != DebugOption::Kind::Integer || !option->setValue) return false;
  try {
    option->setValue(value);
  } catch (const std::exception& e) {
    Platform::Log::Exception("Debug option '" + option->name + "': " + e.what());
  }
  return true;
}

// Makes the panel first, so it can be shown before any option is added.
void DebugOptions::Show() {
  EnsurePanel();
  DevPanels::Show(PANEL_NAME);
}

void DebugOptions::Hide() { DevPanels::Hide(PANEL_NAME); }

bool DebugOptions::IsShown() { return DevPanels::IsVisible(PANEL_NAME); }

}  // namespace Engine
