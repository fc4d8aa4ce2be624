// A one-line text entry. A press on it selects and focuses it; while focused, the keyboard's text,
// Backspace and Return of each frame are applied in the input phase. Return, or a press elsewhere, ends
// the edit and raises onEndEdit.
//
// The text of a Password field is a secret: its label shows one '*' per character, the draw list never
// carries it, and nothing here logs it. Callers must not log text() of such a field either.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class InputContentType {
    Standard,
    IntegerNumber,  ///< digits, with one leading '-'
    Password        ///< any text, shown masked
};

class InputField : public Selectable {
public:
    /// Raised with the new text after every change (typing, SetText).
    UiEvent<const std::string&> onValueChanged;
    /// Raised with the text when an edit ends (Return, a press elsewhere, DeactivateInputField).
    UiEvent<const std::string&> onEndEdit;

    InputContentType contentType = InputContentType::Standard;
    /// Most characters (UTF-8 code points) the field takes; 0 for no limit.
    int characterLimit = 0;
    /// The label that shows the text (masked for passwords).
    Ref<Text> textComponent;
    /// Shown while the text is empty, e.g. "Enter password..."; may be empty.
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    /// Replaces the text (refused characters dropped, cut to the limit); raises onValueChanged on a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    /// Focuses the field (and selects it in the EventSystem); typing reaches it from the next input phase.
    void ActivateInputField();
    /// Ends the edit: raises onEndEdit when the field was focused.
    void DeactivateInputField();

    /// Applies one frame of keyboard events; the EventSystem calls this for the focused field.
    void ProcessKeyboard(const std::vector<KeyboardEvent>& events);

    bool WantsPointerEvent(PointerEventType type) const override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    /// Appends what the content type and limit allow; true when something changed.
    bool Append(const std::string& utf8);
    void UpdateLabel() const;

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
