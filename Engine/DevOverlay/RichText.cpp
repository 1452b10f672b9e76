// The markup's parser and its drawing on Dear ImGui.
#include "Engine/DevOverlay/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include <imgui.h>

#include "Engine/DevOverlay/DevOverlay.h"

namespace Engine::RichText {
namespace {

// Turns markup into runs of equally styled text and lays them out in the current ImGui window.
// Parse asks ReadTag at each '<' and keeps anything it does not accept as plain text; bold and
// italic are nesting counts, colours a stack. Plain joins the runs without their styles, while
// DevWidgets::RichText passes them to a single RunWriter, whose position carries over so that
// differently styled words share a line. A size tag is taken out of the text but changes nothing
// in the drawing.
struct Tag {
  std::string name;  // lower case, without the '/'
  std::string value;
  bool closing = false;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The tag at the start of `text` ("<b>", "</color>", "<size=14>"); none when it is not one of ours.
std::optional<std::pair<Tag, std::size_t>> ReadTag(std::string_view text) {
  const std::size_t end = text.find('>');
  if (text.size() < 3 || text[0] != '<' || end == std::string_view::npos) return std::nullopt;
  // For "<size=14>" the '>' is at 8, so the body is "size=14" and the length returned is 9.
  std::string_view body = text.substr(1, end - 1);
  Tag tag;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const std::size_t equals = body.find('=');
  // Without an '=' the position is npos, and substr then takes the whole body.
  tag.name = Lower(body.substr(0, equals));
  if (equals != std::string_view::npos) {
    if (tag.closing) return std::nullopt;
    tag.value = std::string(body.substr(equals + 1));
    // Quotes go only as a matching pair. The length test keeps a lone quote from counting as both
    // ends.
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') && tag.value.back() == tag.value.front()) {
      tag.value = tag.value.substr(1, tag.value.size() - 2);
    }
  }
  if (tag.name == "b" || tag.name == "i") {
    if (equals != std::string_view::npos) return std::nullopt;
  } else if (tag.name == "color") {
    // An unknown colour makes the tag plain text. Parse relies on this check when it dereferences
    // ParseColor's result.
    if (!tag.closing && !ParseColor(tag.value)) return std::nullopt;
  } else if (tag.name == "size") {
    if (!tag.closing && tag.value.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return std::make_pair(std::move(tag), end + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Reads "#" with six or eight hex digits, or a colour name in any letter case. "#ff8000" gives
// 255/255, 128/255 and 0, with alpha left at 1 because only the eight-digit form sets it.
std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
  }
  static const std::array<std::pair<std::string_view, Color>, 11> NAMED = {{
      {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  }};
  const std::string name = Lower(text);
  for (const auto& [each, color] : NAMED) {
    if (each == name) return color;
  }
  return std::nullopt;
}

std::vector<Run> Parse(std::string_view markup) {
  std::vector<Run> runs;
  std::vector<Color> colors;
  int bold = 0;
  int italic = 0;
  std::string pending;
  // Closes the text gathered so far under the style in force, so it must run before a tag changes
  // that style. Neighbours of equal style are merged: "<b>a</b><b>b</b>" ends as one bold run
  // "ab".
  const auto flush = [&] {
    if (pending.empty()) return;
    Run run{pending, colors.empty() ? std::nullopt : std::optional<Color>(colors.back()), bold > 0, italic > 0};
    pending.clear();
    if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold && runs.back().italic == run.italic) {
      runs.back().text += run.text;
    } else {
      runs.push_back(std::move(run));
    }
  };
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      if (const auto tag = ReadTag(markup.substr(i))) {
        flush();
        const Tag& t = tag->first;
        // Held at zero so that a stray closing tag does not cancel a later opening one: in
        // "</b><b>x" the x is still bold.
        if (t.name == "b") bold = std::max(0, bold + (t.closing ? -1 : 1));
        if (t.name == "i") italic = std::max(0, italic + (t.closing ? -1 : 1));
        if (t.name == "color") {
          if (!t.closing) colors.push_back(*ParseColor(t.value));
          else if (!colors.empty()) colors.pop_back();
        }
        i += tag->second;
        continue;
      }
    }
    // A '<' that begins no known tag lands here too, so "a < b" comes through unchanged.
    pending += markup[i++];
  }
  flush();
  return runs;
}

std::string Plain(std::string_view markup) {
  std::string text;
  for (const Run& run : Parse(markup)) text += run.text;
  return text;
}

}  // namespace Engine::RichText

namespace Engine::DevWidgets {
namespace {

std::string ExpandTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // A tab becomes four spaces whatever its column, and carriage returns go, so CRLF text breaks
    // lines once.
    if (c == '\t') out += "    ";
    else if (c != '\r') out += c;
  }
  return out;
}

// Lays runs out word by word, a new line where the next piece would pass the right edge.
class RunWriter {
 public:
  // At least 1, so a panel with no room left still gives a positive width to wrap to.
  RunWriter() : _width(std::max(1.0f, ImGui::GetContentRegionAvail().x)) {}

  void Write(const RichText::Run& run) {
    // Without a bold font the run is drawn in the current face.
    ImFont* bold = run.bold ? DevOverlay::BoldFont() : nullptr;
    if (bold) ImGui::PushFont(bold);
    if (run.color) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(run.color->r, run.color->g, run.color->b, run.color->a));
    const std::string text = ExpandTabs(run.text);
    std::string_view rest = text;
    while (!rest.empty()) {
      // Each newline ends one line: "a\n\nb" draws a, an empty row and b.
      const std::size_t newline = rest.find('\n');
      WriteLine(rest.substr(0, newline));
      if (newline == std::string_view::npos) break;
      EndLine();
      rest.remove_prefix(newline + 1);
    }
    if (run.color) ImGui::PopStyleColor();
    if (bold) ImGui::PopFont();
  }

  void Finish() {
    // Gives empty markup, or markup ending in a newline, a row of its own height.
    if (!_onLine) ImGui::TextUnformatted("");
  }

 private:
  void WriteLine(std::string_view line) {
    ImFont* font = ImGui::GetFont();
    const float scale = ImGui::GetFontSize() / font->FontSize;
    const char* start = line.data();
    const char* end = line.data() + line.size();
    while (start < end) {
      if (_onLine) {
        // A word that does not fit after what the line holds starts the next line rather than being split.
        const char* wordEnd = start;
        while (wordEnd < end && *wordEnd != ' ') ++wordEnd;
        // With a width of 100, 80 used and a word of 30, only 20 is left, so the word moves down
        // whole. At the start of a line this test is skipped, and a word too long for the panel is
        // split below.
        if (ImGui::CalcTextSize(start, wordEnd).x > _width - _x) {
          NewLine();
          continue;
        }
      }
      const char* cut = font->CalcWordWrapPositionA(scale, start, end, _width - _x);
      if (cut == start) {
        if (_onLine) {  // nothing more fits here: go on at the start of the next line
          NewLine();
          continue;
        }
        // Taking one character regardless keeps the loop moving. The bytes that continue a UTF-8
        // character go with it: for C3 A9 the cut lands after A9.
        cut = start + 1;  // one character wider than the panel
        while (cut < end && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
      }
      Emit(start, cut);
      start = cut;
      if (start < end) {
        // The rest goes on below, without the spaces at the break, so wrapped lines start flush
        // left.
        NewLine();
        while (start < end && *start == ' ') ++start;
      }
    }
  }

  void Emit(const char* start, const char* end) {
    // Zero spacing joins this piece to the one before it. The width is measured in the font now
    // pushed, so bold text advances the position by its own width.
    if (_onLine) ImGui::SameLine(0.0f, 0.0f);
    ImGui::TextUnformatted(start, end);
    _x += ImGui::CalcTextSize(start, end).x;
    _onLine = true;
  }
  void NewLine() {
    // No ImGui call is needed: the next Emit leaves out SameLine, and ImGui then places its text
    // on a new row.
    _x = 0;
    _onLine = false;
  }
  void EndLine() {
    if (!_onLine) ImGui::TextUnformatted("");  // an empty line keeps its height
    NewLine();
  }

  float _width;
  float _x = 0;
  bool _onLine = false;
};

}  // namespace

void RichText(std::string_view markup) {
  RunWriter writer;
  for (const auto& run : Engine::RichText::Parse(markup)) writer.Write(run);
  writer.Finish();
}

}  // namespace Engine::DevWidgets
