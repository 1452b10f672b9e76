// Dropdown: a control showing the chosen option; a click opens a list of the options over the canvas.
//
// The list is built when it opens (a blocker over the whole canvas that closes it, and a scrolling list
// below the control, or above it when there is no room below) and destroyed when it closes.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI {

class Image;
class RectTransform;
class Text;

struct DropdownOption {
  std::string text;
  std::string sprite;  // optional
};

// The look of the list, in canvas units.
struct DropdownStyle {
  float itemHeight = 90;
  int maxVisibleItems = 6;
  float fontSize = 40;
  float textInset = 24;
  std::string listSprite;
  glm::vec4 listColor{1, 1, 1, 1};
  glm::vec4 itemColor{1, 1, 1, 1};
  glm::vec4 selectedItemColor{0.82f, 0.88f, 1, 1};
  glm::vec4 textColor{0.1f, 0.1f, 0.1f, 1};
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  const std::vector<DropdownOption>& Options() const { return _options; }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& options);
  void ClearOptions();

  // Index of the chosen option, kept within the options (0 when there are none).
  int Value() const { return _value; }
  // Raises onValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  Event<int> onValueChanged;

  // Show the chosen option's text and sprite; either may be unset.
  Text* CaptionText() const { return _captionText.Get(); }
  void SetCaptionText(Text* text);
  Image* CaptionImage() const { return _captionImage.Get(); }
  void SetCaptionImage(Image* image);
  void RefreshShownValue();

  const DropdownStyle& Style() const { return _style; }
  void SetStyle(const DropdownStyle& style) { _style = style; }

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(_list); }
  // The open list's root, or null.
  RectTransform* List() const;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int Clamped(int value) const;
  void BuildItem(RectTransform& content, int index);

  std::vector<DropdownOption> _options;
  int _value = 0;
  Ref<Text> _captionText;
  Ref<Image> _captionImage;
  DropdownStyle _style;
  Ref<Node> _blocker;
  Ref<Node> _list;
};

}  // namespace Engine::UI
