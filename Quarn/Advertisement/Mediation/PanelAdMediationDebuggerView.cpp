// The ad debug panel's window on Dear ImGui: the show and close buttons, then a table of rows per format.
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "Engine/DevOverlay/DevWidgets.h"
#include "Engine/DevOverlay/RichText.h"
#include "Quarn/Advertisement/Mediation/PanelAdMediationDebugger.h"
#include "Quarn/console/DeveloperAction.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// Draws the ad debug panel's window and turns clicks on it into deferred actions. DrawWindow lays
// out the buttons and calls DrawContainer once per format; both append to one local click list,
// which runs after the last widget is drawn. The entries refer to the panel's own buttons and
// rows, not to copies, so the list must not outlive the call.
ImVec4 ToImGui(const Engine::Color& color) { return ImVec4(color.r, color.g, color.b, color.a); }

}  // namespace

void PanelAdMediationDebugger::DrawWindow() {
  Engine::DevWidgets::OpaqueBackground();
  std::vector<std::function<void()>> clicks;
  bool first = true;
  for (PanelButton* button : {&btnShowInterstitial, &btnShowRewarded, &btnClose}) {
    if (!first) ImGui::SameLine();
    first = false;
    if (Engine::DevWidgets::Button(button->label)) {
      clicks.emplace_back([button] { RunLogged(button->onClick, "Ad debug panel, button " + button->label); });
    }
  }
  ImGui::Separator();
  DrawContainer(interstitialContainer, clicks);
  ImGui::Spacing();
  DrawContainer(rewardedContainer, clicks);
  // After the drawing: closing destroys what was drawn.
  for (const auto& click : clicks) click();
}

void PanelAdMediationDebugger::DrawContainer(Container& container, std::vector<std::function<void()>>& clicks) {
  // The title scopes the widget ids: both containers use "units" and "##row", so equal titles
  // would make their ids clash. Each way out of the method has to pop it.
  ImGui::PushID(container.title.c_str());
  Engine::DevWidgets::RichText("<b>" + container.title + "</b>");
  if (container.rows.empty()) {
    ImGui::TextDisabled("No ad units");
    ImGui::PopID();
    return;
  }
  // EndTable may be called only when BeginTable returned true, while the PopID below is due either
  // way.
  if (ImGui::BeginTable("units", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) {
    ImGui::TableSetupColumn("Unit", ImGuiTableColumnFlags_WidthStretch);
    // Measured from a sample text plus a tenth, so the column follows the font size.
    ImGui::TableSetupColumn("State", ImGuiTableColumnFlags_WidthFixed, ImGui::CalcTextSize("DisplayFailed").x * 1.1f);
    ImGui::TableSetupColumn("eCPM", ImGuiTableColumnFlags_WidthFixed, ImGui::CalcTextSize("$000.00").x * 1.2f);
    for (std::size_t i = 0; i < container.rows.size(); ++i) {
      AdUnitVisualizer& row = container.rows[i];
      // The index keeps the equal "##row" labels of different rows apart.
      ImGui::PushID(static_cast<int>(i));
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      // The whole row is the click target.
      const ImVec2 size(0, ImGui::GetTextLineHeight() * 2);
      if (ImGui::Selectable("##row", false, ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowItemOverlap, size)) {
        clicks.emplace_back([&row] { RunLogged([&row] { row.OnClick(); }, "Ad debug panel, a row"); });
      }
      // Goes back to the start of the selectable, so that the id is drawn over it.
      ImGui::SameLine(0, 0);
      ImGui::TextUnformatted(row.TxtId().text.c_str());
      ImGui::TableSetColumnIndex(1);
      ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(row.TxtState().color));
      ImGui::TextUnformatted(row.TxtState().text.c_str());
      ImGui::PopStyleColor();
      ImGui::TableSetColumnIndex(2);
      ImGui::TextUnformatted(row.TxtRevenue().text.c_str());
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::PopID();
}

}  // namespace Quarn::Advertisement::Mediation
