// The console's two windows on Dear ImGui: the validators and the category panels, and the text dialog.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <imgui.h>

#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Engine/DevOverlay/RichText.h"
#include "Quarn/console/CanvasSdkDebugger.h"
#include "Quarn/console/DeveloperAction.h"

namespace Quarn {
namespace {

// Draws the console's windows anew each frame from the rows the console has already built, without
// running validators or reading categories itself. Clicks in the main window are collected as
// functions while drawing and run once the window is complete, because an action may replace the
// very vectors being walked. The dialog window shows the title and message held by the dialog
// object. Dear ImGui keeps stacks of fonts, colours and IDs, so each push needs its pop on every
// path.
ImVec4 ToImGui(const Engine::Color& color) { return ImVec4(color.r, color.g, color.b, color.a); }

void BoldLine(const std::string& text) {
  ImFont* bold = Engine::DevOverlay::BoldFont();
  // The bold font may be absent; push and pop test the same pointer so that the font stack stays
  // balanced.
  if (bold) ImGui::PushFont(bold);
  ImGui::TextUnformatted(text.c_str());
  if (bold) ImGui::PopFont();
}

}  // namespace

void CanvasSdkDebugger::DrawWindow() {
  Engine::DevWidgets::OpaqueBackground();
  std::vector<std::function<void()>> clicks;
  if (Engine::DevWidgets::Button("Refresh")) clicks.emplace_back([this] { OnBecameVisible(); });
  ImGui::SameLine();
  if (Engine::DevWidgets::Button("Close")) clicks.emplace_back([this] { SetVisible(false); });
  ImGui::Separator();
  DrawValidators();
  ImGui::Spacing();
  for (std::size_t i = 0; i < _categoryGrid.size(); ++i) {
    // The index sets the panels apart, since the header and tables inside use the same ID text in
    // every panel.
    ImGui::PushID(static_cast<int>(i));
    DrawCategoryPanel(_categoryGrid[i], clicks);
    ImGui::PopID();
  }
  // After the drawing: an action may rebuild the rows drawn above.
  for (const auto& click : clicks) RunLogged(click, "SDK console, a button");
}

void CanvasSdkDebugger::DrawValidators() {
  BoldLine("Validators");
  if (_validationGrid.empty()) {
    ImGui::TextDisabled("No validators");
    return;
  }
  // EndTable may be called only when BeginTable answered true, hence the early return.
  if (!ImGui::BeginTable("validators", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) return;
  ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthStretch);
  // Sized from a status word so it follows the font: a text 50 pixels wide gives an 80 pixel
  // column.
  ImGui::TableSetupColumn("Status", ImGuiTableColumnFlags_WidthFixed, ImGui::CalcTextSize("Invalid").x * 1.6f);
  for (const ValidatorElement& row : _validationGrid) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::TextUnformatted(row.Name().c_str());
    ImGui::TableSetColumnIndex(1);
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(row.StatusColor()));
    ImGui::TextUnformatted(row.Status().c_str());
    ImGui::PopStyleColor();
  }
  ImGui::EndTable();
}

void CanvasSdkDebugger::DrawCategoryPanel(const DebuggerCategoryGroup& panel, std::vector<std::function<void()>>& clicks) {
  ImFont* bold = Engine::DevOverlay::BoldFont();
  if (bold) ImGui::PushFont(bold);
  // Dear ImGui takes the ID only from the part starting at "###", so a changed title does not lose
  // the open or closed state.
  const bool open = ImGui::CollapsingHeader((panel.Title() + "###category").c_str(), ImGuiTreeNodeFlags_DefaultOpen);
  if (bold) ImGui::PopFont();
  if (!open) return;
  const auto& rows = panel.Rows();
  std::size_t i = 0;
  while (i < rows.size()) {
    if (std::holds_alternative<DebuggerElementField>(rows[i])) {
      // A run of name and value rows in one two-column table.
      ImGui::PushID(static_cast<int>(i));
      const bool table = ImGui::BeginTable("fields", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp);
      for (; i < rows.size() && std::holds_alternative<DebuggerElementField>(rows[i]); ++i) {
        // When the table is clipped or not begun, the rows are still stepped over; without that
        // the outer loop would meet the same row forever.
        if (!table) continue;
        const auto& field = std::get<DebuggerElementField>(rows[i]);
        ImGui::PushID(static_cast<int>(i));
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(field.TitleText().c_str());
        ImGui::PopTextWrapPos();
        ImGui::TableSetColumnIndex(1);
        // The group makes the whole rich text one item, so the hover and click tests below cover
        // all of it, not just its last piece.
        ImGui::BeginGroup();
        Engine::DevWidgets::RichText(field.ValueText());
        ImGui::EndGroup();
        if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        // Captures a copy of the field: an earlier click in the same frame may have rebuilt the
        // rows by the time this runs.
        if (ImGui::IsItemClicked()) clicks.emplace_back([copy = field] { copy.OnClick(); });
        ImGui::PopID();
      }
      if (table) ImGui::EndTable();
      ImGui::PopID();
      continue;
    }
    // A run of buttons, side by side while they fit.
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    bool first = true;
    for (; i < rows.size() && std::holds_alternative<DebuggerCategoryGroup::ButtonRow>(rows[i]); ++i) {
      const auto& button = std::get<DebuggerCategoryGroup::ButtonRow>(rows[i]);
      const float width = ImGui::CalcTextSize(button.label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
      // With the last button ending at 300, spacing 8 and width 90, the next would end at 398: it
      // stays on the line if `right` is 500 and wraps if it is 390.
      if (!first && ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width < right) ImGui::SameLine();
      first = false;
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Button(button.label.c_str())) {
        // Label and action are copied for the same reason as the field above.
        clicks.emplace_back([action = button.action, label = button.label] { RunLogged(action, "SDK console, button " + label); });
      }
      ImGui::PopID();
    }
  }
  ImGui::Spacing();
}

void CanvasSdkDebugger::DrawDialog() {
  // Has to run inside this window's drawing, as SetWindowFocus without a name acts on the current
  // window.
  if (_dialogStringInfo.TakeFocusRequest()) ImGui::SetWindowFocus();
  Engine::DevWidgets::OpaqueBackground();
  Engine::DevWidgets::RichText("<b>" + _dialogStringInfo.Title() + "</b>");
  ImGui::Separator();
  // Height kept free for the Close button; the negative child height below means "all but this
  // much".
  const float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
  if (ImGui::BeginChild("message", ImVec2(0, -footer))) Engine::DevWidgets::RichText(_dialogStringInfo.Message());
  // Called whatever BeginChild answered, unlike EndTable.
  ImGui::EndChild();
  if (Engine::DevWidgets::Button("Close")) _dialogStringInfo.Hide();
}

}  // namespace Quarn
