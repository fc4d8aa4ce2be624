/*
 * Filters typed or assigned text one character at a time into text_, then mirrors it to the label
 * and placeholder. SetText and ProcessKeyboard both go through Append, so the content type and
 * limit hold for either source. Focus and the EventSystem's selection are kept in step, whichever
 * of them changes first.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    // UTF-8 bytes after a character's first have the form 10xxxxxx: 0xA9 & 0xC0 gives 0x80, so
    // 0xA9 continues a character.
    return (byte & 0xC0) == 0x80;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Splits UTF-8 into code points; stray continuation bytes ride along with the character before them.
std::vector<std::string> SplitCodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char c : s) {
        if (out.empty() || !IsContinuation(c))
            out.emplace_back(1, static_cast<char>(c));
        else
            out.back().push_back(static_cast<char>(c));
    }
    return out;
}

void PopCodePoint(std::string& s) {
    // For the bytes C3 A9 the loop drops A9 and the line after it drops C3, so no half character
    // remains.
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back())))
        s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::Awake() {
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

bool InputField::Append(const std::string& utf8) {
    bool changed = false;
    for (const std::string& ch : SplitCodePoints(utf8)) {
        // Recounted on each pass because text_ grows here; refused characters use up none of the
        // limit.
        if (characterLimit > 0 && CodePoints(text_) >= characterLimit) break;
        if (ch == "\n" || ch == "\r") continue;  // one line only
        if (contentType == InputContentType::IntegerNumber) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // A sign fits only an empty text: "--5" becomes "-5" and "1-2" becomes "12".
            const bool sign = ch == "-" && text_.empty();
            if (!digit && !sign) continue;
        }
        text_ += ch;
        changed = true;
    }
    return changed;
}

void InputField::SetTextWithoutNotify(std::string text) {
    // Cleared first, so the limit and the sign test start from an empty text.
    text_.clear();
    Append(text);
    UpdateLabel();
}

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after filtering: setting "12a" over "12" in an IntegerNumber field raises nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (EventSystem* events = EventSystem::Current(); events && events->selected() != this)
        events->SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so a nested call from OnDeselect returns at the check
    // above and onEndEdit is not raised twice.
    focused_ = false;
    if (EventSystem* events = EventSystem::Current(); events && events->selected() == this)
        events->SetSelected(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::ProcessKeyboard(const std::vector<KeyboardEvent>& events) {
    Ref<InputField> self = this;
    for (const KeyboardEvent& e : events) {
        // self is tested first because focused_ must not be read from a destroyed object.
        if (!self || !focused_) return;  // a listener may have ended the edit or destroyed the field
        bool changed = false;
        if (e.type == KeyboardEvent::Type::Text) {
            changed = Append(e.text);
        } else if (e.type == KeyboardEvent::Type::KeyDown && e.key == Key::Backspace) {
            // Noted before the removal; Backspace in an empty field raises no event.
            changed = !text_.empty();
            PopCodePoint(text_);
        } else if (e.type == KeyboardEvent::Type::KeyDown && e.key == Key::Return) {
            DeactivateInputField();
            // Events after Return in the same batch are dropped.
            return;
        }
        if (changed) {
            UpdateLabel();
            onValueChanged.Invoke(text_);
        }
    }
}

bool InputField::WantsPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void InputField::UpdateLabel() const {
    if (Text* label = textComponent.Get())
        label->text = contentType == InputContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
