// Theme: the game's one visual vocabulary (palette, type scale, radii, spacing, durations and the
// sprites the screens draw with their slice borders), so every screen looks like the same game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace TolpaArrow::Theme {

// An sRGB colour as bytes, constexpr so screens can keep colours in tables.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // 0xRRGGBB, opaque unless an alpha is given.
  static constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF), alpha};
  }
  constexpr Rgba WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  // Channels in 0..1, as sprite and text colours take them.
  glm::vec4 ToVec4() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  constexpr bool operator==(const Rgba&) const = default;
};

// "#RRGGBB" or "#RRGGBBAA" (the form the settings assets use); none for anything else.
constexpr std::optional<Rgba> ParseHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int value = 0;
    for (std::size_t j = i; j < i + 2; ++j) {
      const char c = text[j];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    bytes[k] = static_cast<std::uint8_t>(value);
  }
  return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// ---- Palette --------------------------------------------------------------------------------------
// Surfaces
inline constexpr Rgba BACKGROUND = Rgba::Hex(0x26335A);       // screens and the board
inline constexpr Rgba BACKGROUND_DEEP = Rgba::Hex(0x1C2646);  // lower half of the screen gradient, bar tracks
inline constexpr Rgba BACKGROUND_LIGHT = Rgba::Hex(0x33437A); // dark panels
inline constexpr Rgba PANEL = Rgba::Hex(0xFFF7EC);            // cards and light buttons
inline constexpr Rgba PANEL_RIM = Rgba::Hex(0xE8D5BC);        // the lip under a card or light button
inline constexpr Rgba PANEL_INSET = Rgba::Hex(0xF3E7D5);      // rows and wells inside a card
inline constexpr Rgba SCRIM = Rgba::Hex(0x0E1326, 153);       // dims the game behind a panel (60 %)
inline constexpr Rgba SHADOW = Rgba::Hex(0x141B33, 77);       // drop shadows drawn as shapes (30 %)
// Text
inline constexpr Rgba INK = Rgba::Hex(0x2D3561);        // text and glyphs on light surfaces
inline constexpr Rgba INK_SOFT = Rgba::Hex(0x5A6394);   // secondary text on light surfaces
inline constexpr Rgba TEXT_LIGHT = Rgba::Hex(0xFFFFFF); // text on the background and on coloured buttons
// Actions: face colour and the darker rim (also the text outline on that button)
inline constexpr Rgba PRIMARY = Rgba::Hex(0x5CCB5F);
inline constexpr Rgba PRIMARY_RIM = Rgba::Hex(0x3C9A48);
inline constexpr Rgba SECONDARY = Rgba::Hex(0x4A9BEF);
inline constexpr Rgba SECONDARY_RIM = Rgba::Hex(0x2C6FC2);
inline constexpr Rgba ACCENT = Rgba::Hex(0xFFC93C);
inline constexpr Rgba ACCENT_RIM = Rgba::Hex(0xE0962A);
inline constexpr Rgba DANGER = Rgba::Hex(0xF0596A);
inline constexpr Rgba DANGER_RIM = Rgba::Hex(0xC23A4F);
inline constexpr Rgba MUTED = Rgba::Hex(0xB8BED6);  // disabled and locked
inline constexpr Rgba MUTED_RIM = Rgba::Hex(0x8F96B8);
inline constexpr Rgba HEART = Rgba::Hex(0xFF5468);

// Difficulty colours by LevelDifficulty value (Normal, Hard, SuperHard, Nightmare); the same as
// the difficulty table of the level database.
inline constexpr std::array<Rgba, 4> DIFFICULTY_COLORS = {Rgba::Hex(0x7BC86C), Rgba::Hex(0xF5A623),
                                                         Rgba::Hex(0xE8505B), Rgba::Hex(0x8E44AD)};
// Darker partners for text outlines on the difficulty banner and labels.
inline constexpr std::array<Rgba, 4> DIFFICULTY_RIMS = {Rgba::Hex(0x559E4A), Rgba::Hex(0xC77F12),
                                                       Rgba::Hex(0xB8323F), Rgba::Hex(0x63287D)};
// A difficulty value outside 0..3 reads as Normal, the documented default difficulty.
constexpr Rgba DifficultyColor(int difficulty) {
  return difficulty >= 0 && difficulty < 4 ? DIFFICULTY_COLORS[static_cast<std::size_t>(difficulty)]
                                           : DIFFICULTY_COLORS[0];
}
constexpr Rgba DifficultyRim(int difficulty) {
  return difficulty >= 0 && difficulty < 4 ? DIFFICULTY_RIMS[static_cast<std::size_t>(difficulty)]
                                           : DIFFICULTY_RIMS[0];
}

// The piece colours, in the order of the level database's colour list (a piece's colour index).
inline constexpr std::array<Rgba, 8> PIECE_COLORS = {
    Rgba::Hex(0xE8505B), Rgba::Hex(0xF5A623), Rgba::Hex(0xF8E71C), Rgba::Hex(0x7ED321),
    Rgba::Hex(0x4A90E2), Rgba::Hex(0xFFFFFF), Rgba::Hex(0x9013FE), Rgba::Hex(0x50E3C2)};

// ---- Type scale (pixels at the 1080 x 1920 reference resolution; DejaVu Sans) ---------------------
inline constexpr int FONT_TITLE = 96;    // big one-line titles over the background (bold)
inline constexpr int FONT_HEADING = 60;  // panel titles on the ribbon (bold, SHADOW outline)
inline constexpr int FONT_BUTTON = 56;   // button labels (bold, outlined in the button's rim colour)
inline constexpr int FONT_NUMBER = 64;   // level numbers on path nodes and the countdown (bold)
inline constexpr int FONT_BODY = 44;     // sentences on cards, toasts, setting rows
inline constexpr int FONT_CAPTION = 32;  // small print: percentages, hints under controls
// Text outline width as a share of the font size, for labels drawn over art.
inline constexpr float TEXT_OUTLINE = 0.18f;

// ---- Corner radii (reference pixels; the sliced sprites carry them already) -----------------------
inline constexpr int RADIUS_SMALL = 16;   // chips, small badges
inline constexpr int RADIUS_MEDIUM = 32;  // inset rows, the progress fill
inline constexpr int RADIUS_BUTTON = 40;  // buttons and plates
inline constexpr int RADIUS_PANEL = 48;   // cards

// ---- Spacing (multiples of one 8-pixel unit) -------------------------------------------------------
inline constexpr int SPACE_UNIT = 8;
inline constexpr int SPACE_XS = SPACE_UNIT;       // icon to its label
inline constexpr int SPACE_S = 2 * SPACE_UNIT;    // between buttons in a row
inline constexpr int SPACE_M = 3 * SPACE_UNIT;    // between rows on a card
inline constexpr int SPACE_L = 5 * SPACE_UNIT;    // card padding, screen edge margin
inline constexpr int SPACE_XL = 8 * SPACE_UNIT;   // between groups
inline constexpr int SAFE_TOP = 60;               // keep HUD controls below the status bar
inline constexpr int SAFE_BOTTOM = 48;
inline constexpr int HUD_BUTTON = 128;            // round HUD buttons
inline constexpr int BUTTON_HEIGHT = 144;         // primary actions on cards
inline constexpr int CARD_WIDTH = 840;            // cards centred on the 1080 width

// ---- Standard durations (seconds) -------------------------------------------------------------------
inline constexpr float DURATION_PRESS = 0.1f;   // one half of a button press
inline constexpr float DURATION_FAST = 0.16f;   // small state changes (marker pulses, highlights)
inline constexpr float DURATION_FADE = 0.3f;    // fades of whole screens
inline constexpr float DURATION_PANEL = 0.4f;   // panels and toasts showing or hiding
inline constexpr float DURATION_SLOW = 0.5f;    // zooms and slides
inline constexpr float DURATION_TOAST = 2.0f;   // a toast stays up
inline constexpr float SUNBURST_TURN = 12.0f;   // seconds per turn of the success sunburst
inline constexpr float PATTERN_SPEED = 25.0f;   // drift of the background pattern, reference px per second

// ---- Sprites ----------------------------------------------------------------------------------------
// Names for Engine::Sprite::Load ("folder/name" under assets/sprites). The difficulty table of the
// level database names the difficulty icons and home node pictures itself ("difficulty_hard",
// "home_hard"), so those live at the top of the folder.
namespace Sprites {
// Creature (greyscale parts take the piece colour as a tint; the eye overlays are drawn untinted)
inline constexpr std::string_view HEAD = "creature/head";
inline constexpr std::string_view HEAD_PLAIN = "creature/head_plain";
inline constexpr std::string_view HEAD_HIT = "creature/head_hit";
inline constexpr std::string_view EYES_OPEN = "creature/eyes_open";
inline constexpr std::string_view EYES_CLOSED = "creature/eyes_closed";
inline constexpr std::string_view EYES_HIT = "creature/eyes_hit";
inline constexpr std::string_view EYES_LOVE = "creature/eyes_love";
inline constexpr std::string_view TAIL = "creature/tail";
inline constexpr std::string_view LEG_FRONT = "creature/leg_front";
inline constexpr std::string_view LEG_BACK = "creature/leg_back";
inline constexpr std::string_view INDICATOR_LINE = "creature/indicator_line";
inline constexpr std::string_view CELL_DOT = "creature/cell_dot";
// In-level HUD
inline constexpr std::string_view HEART_FULL = "hud/heart_full";
inline constexpr std::string_view HEART_EMPTY = "hud/heart_empty";
inline constexpr std::string_view DIFFICULTY_BANNER = "hud/difficulty_banner";
inline constexpr std::string_view HINT_BULB = "hud/hint_bulb";
inline constexpr std::string_view AD_BADGE = "hud/ad_badge";
inline constexpr std::string_view BOOSTER_GRID = "hud/booster_grid";
inline constexpr std::string_view INDICATOR_LINES = "hud/indicator_lines";
inline constexpr std::string_view RECENTER = "hud/recenter";
// Result panels, ad break, success
inline constexpr std::string_view HEART_BROKEN = "panels/heart_broken";
inline constexpr std::string_view MASCOT_LOVE = "panels/mascot_love";
inline constexpr std::string_view AD_BREAK_BADGE = "overlay/ad_break_badge";
inline constexpr std::string_view COUNTDOWN_TRACK = "overlay/countdown_ring_track";
inline constexpr std::string_view COUNTDOWN_FILL = "overlay/countdown_ring_fill";
inline constexpr std::array<std::string_view, 4> SUCCESS_HEADLINES = {
    "success/text_great", "success/text_awesome", "success/text_amazing", "success/text_perfect"};
inline constexpr std::string_view SUNBURST = "success/sunburst";
inline constexpr std::array<std::string_view, 5> CONFETTI = {"fx/confetti_square", "fx/confetti_strip",
                                                             "fx/confetti_circle", "fx/confetti_star",
                                                             "fx/confetti_curl"};
inline constexpr std::string_view FIREWORK_BURST = "fx/firework_burst";
inline constexpr std::string_view FIREWORK_SPARK = "fx/firework_spark";
inline constexpr std::string_view SPARKLE = "fx/sparkle";
inline constexpr std::string_view STUN_STAR = "fx/stun_star";
inline constexpr std::string_view PUFF = "fx/puff";
// Loading scene and home
inline constexpr std::string_view WORDMARK = "splash/wordmark";
inline constexpr std::string_view MASCOT = "splash/mascot";
inline constexpr std::string_view PROGRESS_FRAME = "splash/progress_frame";
inline constexpr std::string_view PROGRESS_FILL = "splash/progress_fill";
inline constexpr std::string_view NODE_LOCKED = "home/node_locked";
inline constexpr std::string_view NODE_COMPLETED = "home/node_completed";
inline constexpr std::string_view NODE_CURRENT = "home/node_current";
inline constexpr std::string_view CURRENT_MARKER = "home/current_marker";
inline constexpr std::string_view PATH_DOT = "home/path_dot";
inline constexpr std::string_view PLAY_BUTTON = "home/play_button";
inline constexpr std::string_view PATTERN_TILE = "bg/pattern_tile";
// Generic UI
inline constexpr std::string_view PANEL = "ui/panel";
inline constexpr std::string_view PANEL_DARK = "ui/panel_dark";
inline constexpr std::string_view PANEL_INSET = "ui/panel_inset";
inline constexpr std::string_view PILL = "ui/pill";
inline constexpr std::string_view PLATE = "ui/plate";
inline constexpr std::string_view RIBBON = "ui/ribbon";
inline constexpr std::string_view BUTTON_PRIMARY = "ui/button_primary";
inline constexpr std::string_view BUTTON_SECONDARY = "ui/button_secondary";
inline constexpr std::string_view BUTTON_ACCENT = "ui/button_accent";
inline constexpr std::string_view BUTTON_DANGER = "ui/button_danger";
inline constexpr std::string_view BUTTON_LIGHT = "ui/button_light";
inline constexpr std::string_view BUTTON_DISABLED = "ui/button_disabled";
inline constexpr std::string_view BUTTON_ROUND = "ui/button_round";
inline constexpr std::string_view BUTTON_ROUND_PRIMARY = "ui/button_round_primary";
inline constexpr std::string_view BUTTON_ROUND_SECONDARY = "ui/button_round_secondary";
inline constexpr std::string_view BUTTON_ROUND_ACCENT = "ui/button_round_accent";
inline constexpr std::string_view BUTTON_SQUARE = "ui/button_square";
inline constexpr std::string_view CLOSE_BUTTON = "ui/close_button";
inline constexpr std::string_view CHECK_MARK = "ui/check_mark";
inline constexpr std::string_view CHECK_BADGE = "ui/check_badge";
inline constexpr std::string_view OFF_SLASH = "ui/off_slash";
inline constexpr std::string_view TOGGLE_ON = "ui/toggle_on";
inline constexpr std::string_view TOGGLE_OFF = "ui/toggle_off";
inline constexpr std::string_view STAR_FULL = "ui/star_full";
inline constexpr std::string_view STAR_EMPTY = "ui/star_empty";
// White glyphs for icon buttons (tint INK on light buttons, leave white on coloured ones)
inline constexpr std::string_view ICON_PLAY = "icons/play";
inline constexpr std::string_view ICON_HOME = "icons/home";
inline constexpr std::string_view ICON_RESTART = "icons/restart";
inline constexpr std::string_view ICON_CLOSE = "icons/close";
inline constexpr std::string_view ICON_CHECK = "icons/check";
inline constexpr std::string_view ICON_GEAR = "icons/gear";
inline constexpr std::string_view ICON_SOUND = "icons/sound";
inline constexpr std::string_view ICON_MUSIC = "icons/music";
inline constexpr std::string_view ICON_HAPTICS = "icons/haptics";
inline constexpr std::string_view ICON_SUPPORT = "icons/support";
inline constexpr std::string_view ICON_PRIVACY = "icons/privacy";
inline constexpr std::string_view ICON_COMMUNITY = "icons/community";
inline constexpr std::string_view ICON_LOCK = "icons/lock";
inline constexpr std::string_view ICON_LINES = "icons/lines";
inline constexpr std::string_view ICON_RECENTER = "icons/recenter";
inline constexpr std::string_view ICON_GRID = "icons/grid";
inline constexpr std::string_view ICON_BULB = "icons/bulb";
inline constexpr std::string_view ICON_VIDEO = "icons/video";
inline constexpr std::string_view ICON_STAR = "icons/star";
inline constexpr std::string_view ICON_HEART = "icons/heart";
inline constexpr std::string_view ICON_PLUS = "icons/plus";

// Difficulty icon and home node picture by LevelDifficulty value; outside 0..3 reads as Normal.
inline constexpr std::array<std::string_view, 4> DIFFICULTY_ICONS = {"difficulty_normal", "difficulty_hard",
                                                                     "difficulty_superhard", "difficulty_nightmare"};
inline constexpr std::array<std::string_view, 4> HOME_NODES = {"home_normal", "home_hard", "home_superhard",
                                                               "home_nightmare"};
constexpr std::string_view DifficultyIcon(int difficulty) {
  return DIFFICULTY_ICONS[difficulty >= 0 && difficulty < 4 ? static_cast<std::size_t>(difficulty) : 0];
}
constexpr std::string_view HomeNode(int difficulty) {
  return HOME_NODES[difficulty >= 0 && difficulty < 4 ? static_cast<std::size_t>(difficulty) : 0];
}
}  // namespace Sprites

// ---- Slice borders ----------------------------------------------------------------------------------
// Pixels of the sprite's own size kept unscaled at each edge when it is drawn stretched (9-slice);
// a border of 0 on both sides of an axis means "scale that axis as a whole" (3-slice ribbons).
struct SliceBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr bool operator==(const SliceBorders&) const = default;
};

struct SlicedSprite {
  std::string_view name;
  SliceBorders borders;
};

inline constexpr SliceBorders BUTTON_SLICE{48, 48, 48, 64};
inline constexpr SliceBorders PANEL_SLICE{64, 64, 64, 80};

inline constexpr std::array<SlicedSprite, 16> SLICED_SPRITES = {{
    {Sprites::PANEL, PANEL_SLICE},
    {Sprites::PANEL_DARK, PANEL_SLICE},
    {Sprites::PANEL_INSET, {40, 40, 40, 40}},
    {Sprites::PILL, {48, 44, 48, 44}},
    {Sprites::PLATE, {48, 48, 48, 56}},
    {Sprites::RIBBON, {112, 0, 112, 0}},
    {Sprites::DIFFICULTY_BANNER, {64, 0, 64, 0}},
    {Sprites::BUTTON_PRIMARY, BUTTON_SLICE},
    {Sprites::BUTTON_SECONDARY, BUTTON_SLICE},
    {Sprites::BUTTON_ACCENT, BUTTON_SLICE},
    {Sprites::BUTTON_DANGER, BUTTON_SLICE},
    {Sprites::BUTTON_LIGHT, BUTTON_SLICE},
    {Sprites::BUTTON_DISABLED, BUTTON_SLICE},
    {Sprites::BUTTON_SQUARE, {48, 48, 48, 60}},
    {Sprites::PROGRESS_FRAME, {48, 48, 48, 46}},
    {Sprites::PROGRESS_FILL, {40, 32, 40, 41}},
}};

// The borders of a sliced sprite; none for a sprite drawn simple.
constexpr std::optional<SliceBorders> FindSlice(std::string_view sprite) {
  for (const auto& entry : SLICED_SPRITES) {
    if (entry.name == sprite) return entry.borders;
  }
  return std::nullopt;
}

}  // namespace TolpaArrow::Theme
