// InputField: a one-line text field: a press gives it the keyboard (the game then reads no keys), typed
// text goes in at the caret, replacing a selection; Backspace, Delete and the arrows repeat while held;
// Shift with the arrows, Home and End selects, Ctrl+A selects all; Return submits, Escape or a press
// elsewhere lets go. It draws its text, a blinking caret and the selection over its own image.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  static constexpr float REPEAT_DELAY = 0.4f;   // seconds a key is held before it repeats
  static constexpr float REPEAT_RATE = 0.05f;   // seconds between repeats
  static constexpr float CARET_BLINK = 0.53f;   // seconds on, then as long off
  static constexpr float CARET_WIDTH = 4;
  static constexpr float PADDING = 16;          // between the field's left edge and its text

  std::size_t characterLimit = 0;  // bytes; 0: no limit
  Ref<Text> textComponent;         // shows the text, left-aligned inside the padding
  Ref<Text> placeholder;           // shown while the field is empty and not typed into (optional)
  Ref<Image> caret;
  Ref<Image> selection;
  // Return pressed while typing, with the text.
  Event<const std::string&> onSubmit;
  // The field let go of the keyboard, with the text.
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return _text; }
  // Replaces the text; the caret goes to its end.
  void SetText(std::string text);
  bool IsFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  std::size_t CaretPosition() const { return _caret; }
  std::size_t SelectionStart() const { return std::min(_anchor, _caret); }
  std::size_t SelectionEnd() const { return std::max(_anchor, _caret); }

  // The field that has the keyboard, if any.
  static InputField* Focused();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Type(const std::string& utf8);
  void EraseSelection();
  bool Erase(bool forward);
  void MoveCaret(std::size_t to, bool extend);
  std::size_t Previous(std::size_t at) const;
  std::size_t Next(std::size_t at) const;
  // Whether the key went down this frame or is repeating now.
  bool Pressed(KeyCode key);
  void HandleKeys();
  void Refresh();

  std::string _text;
  std::size_t _caret = 0;
  std::size_t _anchor = 0;  // the selection's other end
  bool _pressedThisFrame = false;
  float _blinkStart = 0;
  std::map<KeyCode, float> _repeatAt;
};

}  // namespace Engine::UI
