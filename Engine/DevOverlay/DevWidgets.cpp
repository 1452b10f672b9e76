// Developer panel rows on Dear ImGui.
#include "Engine/DevOverlay/DevWidgets.h"

#include <string>

#include <imgui.h>

namespace Engine::DevWidgets {

// Draws rows straight into the current ImGui window, so a window must be begun before they are
// called. ImGui reads labels up to a terminating zero, which a string_view does not promise, so
// these are copied into a std::string first.
void Text(std::string_view text) {
  if (text.empty()) {
    // An empty view may hold a null pointer, so a literal is passed in its place.
    ImGui::TextUnformatted("");
    return;
  }
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void NameValue(std::string_view name, std::string_view value) {
  // SameLine counts from the window's left edge, so the cursor's position is added: at 8 with 400
  // available, the value starts at 188.
  const float column = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x * 0.45f;
  Text(name);
  ImGui::SameLine(column);
  Text(value);
}

bool Button(std::string_view label) { return ImGui::Button(std::string(label).c_str()); }

bool IntField(std::string_view label, int& value) {
  int edited = value;
  if (!ImGui::InputInt(std::string(label).c_str(), &edited, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
  value = edited;
  return true;
}

bool Header(std::string_view title, bool openAtFirst) {
  return ImGui::CollapsingHeader(std::string(title).c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
}

void Separator() { ImGui::Separator(); }

void OpaqueBackground() {
  ImVec4 color = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  color.w = 1.0f;
  const ImVec2 from = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(from.x, from.y + ImGui::GetFrameHeight()),
                                            ImVec2(from.x + size.x, from.y + size.y), ImGui::GetColorU32(color));
}

}  // namespace Engine::DevWidgets
