// The one-line text field.
#include "Engine/UI/InputField.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/ITextMeasurer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {
namespace {

// Edits one line of UTF-8 text for the field in the focus slot, which all fields share. Activation
// fills the slot, takes the keyboard and selects the text; deactivation empties it, gives the
// keyboard back and raises onEndEdit. While focused, Update turns the frame's keys into edits,
// then Refresh shows the text, caret and selection. Caret and anchor are byte offsets within the
// text, equal when nothing is selected.
Ref<InputField>& FocusSlot() {
  static Ref<InputField> focused;
  return focused;
}

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Typed text without control characters (a pasted line break, a tab).
std::string Printable(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and non-ASCII
    // text would be dropped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) out += c;
  }
  return out;
}

bool Shift() { return Input::GetTypingKey(KeyCode::LeftShift) || Input::GetTypingKey(KeyCode::RightShift); }
bool Ctrl() { return Input::GetTypingKey(KeyCode::LeftControl) || Input::GetTypingKey(KeyCode::RightControl); }

}  // namespace

InputField* InputField::Focused() { return FocusSlot().Get(); }

bool InputField::IsFocused() const { return FocusSlot().Is(this); }

void InputField::SetText(std::string text) {
  if (characterLimit > 0 && text.size() > characterLimit) text.resize(characterLimit);
  _text = std::move(text);
  // Both offsets move with the new text: one left past its end would make the next insert or erase
  // throw.
  _caret = _anchor = _text.size();
  Refresh();
}

void InputField::ActivateInputField() {
  if (IsFocused() || !IsInteractable()) return;
  // The other field lets go before the slot changes hands: once unfocused, its deactivation
  // returns early and would raise no onEndEdit.
  if (InputField* other = Focused()) other->DeactivateInputField();
  FocusSlot() = Ref<InputField>(this);
  Input::TakeKeyboard(Input::KeyboardHolder::UiTextField, true);
  _anchor = 0;  // taking the keyboard selects the text, so typing replaces it
  _caret = _text.size();
  _blinkStart = Time::UnscaledTime();
  _repeatAt.clear();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!IsFocused()) return;
  // The slot empties first so that Refresh hides the caret and selection; the event comes last, so
  // its handlers find the field unfocused.
  FocusSlot() = Ref<InputField>();
  Input::TakeKeyboard(Input::KeyboardHolder::UiTextField, false);
  _anchor = _caret;
  Refresh();
  onEndEdit.InvokeSafe(_text);
}

void InputField::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  _pressedThisFrame = true;
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnDestroy() {
  if (IsFocused()) {
    FocusSlot() = Ref<InputField>();
    Input::TakeKeyboard(Input::KeyboardHolder::UiTextField, false);
  }
}

void InputField::Update() {
  // Read and cleared even without focus, so a press counts for one update only. A press on this
  // field must set the flag before Update sees the touch begin, or the field lets go.
  const bool pressedHere = _pressedThisFrame;
  _pressedThisFrame = false;
  if (!IsFocused()) return;
  // A press anywhere else lets go of the keyboard.
  bool pressedElsewhere = false;
  for (const Touch& touch : Input::Touches()) pressedElsewhere = pressedElsewhere || touch.phase == TouchPhase::Began;
  if (pressedElsewhere && !pressedHere) {
    DeactivateInputField();
    return;
  }
  HandleKeys();
  Refresh();
}

void InputField::HandleKeys() {
  const std::size_t before = _caret;
  if (!Input::TypedText().empty()) Type(Printable(Input::TypedText()));
  if (Pressed(KeyCode::Backspace)) Erase(false);
  if (Pressed(KeyCode::Delete)) Erase(true);
  if (Pressed(KeyCode::LeftArrow)) {
    // Without Shift an arrow collapses a selection to its near edge instead of stepping: with
    // bytes 1 to 3 selected, Left puts the caret at 1 and Right at 3.
    MoveCaret(SelectionStart() != SelectionEnd() && !Shift() ? SelectionStart() : Previous(_caret), Shift());
  }
  if (Pressed(KeyCode::RightArrow)) {
    MoveCaret(SelectionStart() != SelectionEnd() && !Shift() ? SelectionEnd() : Next(_caret), Shift());
  }
  if (Input::GetTypingKeyDown(KeyCode::Home)) MoveCaret(0, Shift());
  if (Input::GetTypingKeyDown(KeyCode::End)) MoveCaret(_text.size(), Shift());
  if (Ctrl() && Input::GetTypingKeyDown(KeyCode::A)) {
    _anchor = 0;
    _caret = _text.size();
  }
  if (_caret != before) _blinkStart = Time::UnscaledTime();
  if (Input::GetTypingKeyDown(KeyCode::Return)) {
    onSubmit.InvokeSafe(_text);
  } else if (Input::GetTypingKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
  }
}

// True on the press, then after REPEAT_DELAY and at each REPEAT_RATE while held: a key down at
// 10.0 s fires at 10.0, 10.4, 10.45 and so on.
bool InputField::Pressed(KeyCode key) {
  const float now = Time::UnscaledTime();
  if (Input::GetTypingKeyDown(key)) {
    _repeatAt[key] = now + REPEAT_DELAY;
    return true;
  }
  auto it = _repeatAt.find(key);
  if (it == _repeatAt.end()) return false;
  if (!Input::GetTypingKey(key)) {
    _repeatAt.erase(it);
    return false;
  }
  if (now + 1e-5f < it->second) return false;
  // Stepping from the due time, not from now, keeps late frames from slowing the repeat rate.
  it->second += REPEAT_RATE;
  return true;
}

void InputField::Type(const std::string& utf8) {
  // Input made up of control characters arrives empty and must not erase the selection.
  if (utf8.empty()) return;
  EraseSelection();
  std::string insert = utf8;
  if (characterLimit > 0) {
    // Counted after the selection is gone, so its bytes are free again: a limit of 10 and 8 bytes
    // with 3 selected leave room for 5.
    const std::size_t room = characterLimit > _text.size() ? characterLimit - _text.size() : 0;
    if (insert.size() > room) {
      insert.resize(room);
      while (!insert.empty() && Continuation(insert.back())) insert.pop_back();  // no half character
      if (!insert.empty() && (static_cast<unsigned char>(insert.back()) & 0xC0) == 0xC0) insert.pop_back();
    }
  }
  _text.insert(_caret, insert);
  _caret += insert.size();
  _anchor = _caret;
}

void InputField::EraseSelection() {
  const std::size_t start = SelectionStart(), end = SelectionEnd();
  _text.erase(start, end - start);
  _caret = _anchor = start;
}

bool InputField::Erase(bool forward) {
  if (SelectionStart() != SelectionEnd()) {
    EraseSelection();
    return true;
  }
  const std::size_t from = forward ? _caret : Previous(_caret);
  const std::size_t to = forward ? Next(_caret) : _caret;
  if (from == to) return false;
  _text.erase(from, to - from);
  _caret = _anchor = from;
  return true;
}

void InputField::MoveCaret(std::size_t to, bool extend) {
  _caret = std::min(to, _text.size());
  if (!extend) _anchor = _caret;
}

// Steps over whole characters: in a one-byte character followed by a three-byte one, 4 goes back
// to 1, and Next takes 1 to 4.
std::size_t InputField::Previous(std::size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && Continuation(_text[at])) --at;
  return at;
}

std::size_t InputField::Next(std::size_t at) const {
  if (at >= _text.size()) return _text.size();
  ++at;
  while (at < _text.size() && Continuation(_text[at])) ++at;
  return at;
}

void InputField::Refresh() {
  Text* text = textComponent.Get();
  if (text && text->GetText() != _text) text->SetText(_text);
  const bool focused = IsFocused();
  // Done before the early return, so the placeholder works without a text component.
  if (Text* hint = placeholder.Get()) hint->GetNode()->SetActive(_text.empty() && !focused);
  if (!text) return;
  const ITextMeasurer& measurer = UiSystem::Get().TextMeasurer();
  auto offset = [&](std::size_t at) { return PADDING + measurer.Width(std::string_view(_text).substr(0, at), text->Style()); };
  const float height = text->Style().fontSize * 1.2f;
  if (Image* mark = caret.Get()) {
    // A full cycle lasts 1.06 s: the caret is off 0.6 s after the start, and on again at 1.1 s,
    // where the remainder is 0.04.
    const bool on = focused && std::fmod(Time::UnscaledTime() - _blinkStart, 2 * CARET_BLINK) < CARET_BLINK;
    mark->GetNode()->SetActive(on && SelectionStart() == SelectionEnd());
    if (auto* rect = mark->GetNode()->GetComponent<RectTransform>()) {
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({CARET_WIDTH, height});
      rect->SetAnchoredPosition({offset(_caret), 0});
    }
  }
  if (Image* marked = selection.Get()) {
    const float from = offset(SelectionStart()), to = offset(SelectionEnd());
    marked->GetNode()->SetActive(focused && to > from);
    if (auto* rect = marked->GetNode()->GetComponent<RectTransform>()) {
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({to - from, height});
      rect->SetAnchoredPosition({from, 0});
    }
  }
}

}  // namespace Engine::UI
