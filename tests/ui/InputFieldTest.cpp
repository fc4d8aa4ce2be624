/*
 * Types into input fields through the queued input of the frame loop and checks the text, the
 * label, the hint and the two notifications. A field has to gain focus first, by a click or by
 * ActivateInputField, or typed text is dropped. Edits then report through onValueChanged, and the
 * end of an edit through onEndEdit, whether it comes from Return, a press elsewhere or
 * deactivation. The fixture collects both streams in vectors, so the tests can check their order
 * and number as well as the final text.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

namespace {

class InputFieldTest : public UiTest {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    // Filled by the listeners on field alone; a second field built with Make adds nothing here.
    std::vector<std::string> changes, ends;

    void SetUp() override {
        UiTest::SetUp();
        field = Make("Field", 0);
        label = field->textComponent.Get();
        // The cast holds only because Make puts a Text there; another kind of placeholder would
        // make it invalid.
        hint = static_cast<Text*>(field->placeholder.Get());
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }

    // Builds a background with text and hint as its children. y is the offset from the canvas
    // centre, so two fields need different values to be clickable separately.
    InputField* Make(const std::string& name, float y) {
        Image* bg = ImageBox(name, 600, 100, 0, y);
        auto* f = bg->gameObject().AddComponent<InputField>();
        auto* text = Box(name + "Text", 580, 90, 0, 0, &bg->transform())->gameObject().AddComponent<Text>();
        auto* placeholder =
            Box(name + "Hint", 580, 90, 0, 0, &bg->transform())->gameObject().AddComponent<Text>();
        placeholder->text = "Enter...";
        f->textComponent = text;
        f->placeholder = placeholder;
        // Starts the field out empty once both text components are attached, without a change
        // notification.
        f->SetTextWithoutNotify("");
        return f;
    }

    // Goes to whichever field has focus at that moment, and is lost if none has.
    void Type(const std::string& text) {
        Input::QueueText(text);
        Frames(1);
    }
};

TEST_F(InputFieldTest, PressFocusesTypingEditsAndReturnEndsTheEditOnce) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");

    events.Click(field->gameObject());
    Frames(1);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(hint->IsEnabled());

    // Text and keys keep their queued order within one frame: "ab", then "a", then "ac". Each
    // queued string gives one change, not one for each character.
    Input::QueueText("ab");
    Input::QueueKeyTap(Key::Backspace);
    Input::QueueText("c");
    Frames(1);
    EXPECT_EQ(field->text(), "ac");
    EXPECT_EQ(label->text, "ac");
    EXPECT_FALSE(hint->IsEnabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a", "ac"}));

    // Both are handled in the same frame, so focus has to be dropped in the middle of the queue,
    // not at the end of the frame.
    Input::QueueKeyTap(Key::Return);
    Input::QueueText("x");  // after Return the field no longer listens
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "ac");
    EXPECT_EQ(ends, (std::vector<std::string>{"ac"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndMovesFocus) {
    // Centred at y 1360 and 100 high, so it is well clear of the first field at 960.
    InputField* other = Make("Other", 400);
    events.Click(field->gameObject());
    Frames(1);
    Type("12");
    // One press does both: it ends the first edit and focuses the other field in the same frame.
    events.Click(other->gameObject());
    Frames(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    Type("3");
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(other->text(), "3");

    // A press on empty canvas just deselects.
    events.QueuePointerDown(Screen(10, 10));
    events.QueuePointerUp(Screen(10, 10));
    Frames(1);
    EXPECT_FALSE(other->isFocused());
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
    field->characterLimit = 3;
    field->ActivateInputField();
    // The limit is reached at three characters, which are six bytes here, so the x is dropped.
    Type("éa€x");  // two-byte and three-byte characters
    EXPECT_EQ(field->text(), "éa€");
    Input::QueueKeyTap(Key::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "éa");
    Input::QueueKeyTap(Key::Backspace);
    Input::QueueKeyTap(Key::Backspace);
    Input::QueueKeyTap(Key::Backspace);  // on an empty field: nothing, and no change reported
    Frames(1);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes.back(), "");
    // One change for the typed text and one for each of the three removals; the fourth Backspace
    // adds none.
    EXPECT_EQ(changes.size(), 4u);
}

struct ContentCase {
    InputContentType type;
    std::string typed;
    std::string kept;
};

class InputContent : public InputFieldTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(InputContent, FieldKeepsOnlyWhatItsContentTypeAllows) {
    field->contentType = GetParam().type;
    field->ActivateInputField();
    Type(GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().kept);
    // Replaces the text instead of adding to it, so the result is the same as after typing.
    field->SetText(GetParam().typed);  // set from code: the same rules
    EXPECT_EQ(field->text(), GetParam().kept);
}

// "-4-2" becomes "-42" because a minus counts only at the front. A line break is removed without
// ending the edit, so "lines" still arrives.
INSTANTIATE_TEST_SUITE_P(Types, InputContent,
                         ::testing::Values(ContentCase{InputContentType::Standard, "Stage 1", "Stage 1"},
                                           ContentCase{InputContentType::IntegerNumber, "1a3", "13"},
                                           ContentCase{InputContentType::IntegerNumber, "-4-2", "-42"},
                                           ContentCase{InputContentType::Standard, "two\nlines",
                                                       "twolines"}));

TEST_F(InputFieldTest, SetTextNotifiesOnlyOnChange) {
    field->SetText("13");
    field->SetText("13");
    field->SetTextWithoutNotify("2");
    EXPECT_EQ(changes, (std::vector<std::string>{"13"}));
    // The label follows a silent change too; only the notification is left out.
    EXPECT_EQ(label->text, "2");
}

TEST_F(InputFieldTest, PasswordIsMaskedInTheDrawListAndNeverLogged) {
    // Must exist before the typing starts, or earlier lines would be missed.
    enginetest::LogCapture logs(LogLevel::Info);
    const std::string secret = "S3cr€t-Pass";
    field->contentType = InputContentType::Password;
    events.Click(field->gameObject());
    Frames(1);
    Type(secret);
    Input::QueueKeyTap(Key::Return);
    Frames(1);

    // Masking affects only what is shown: the field and its onEndEdit listeners get the real text.
    EXPECT_EQ(field->text(), secret);
    EXPECT_EQ(ends, (std::vector<std::string>{secret}));
    EXPECT_EQ(label->text, std::string(11, '*'));  // one mark per character, not per byte
    // Looks for the first four characters only, so a partly masked text would fail as well.
    for (const DrawItem& item : Canvas::CollectAllDrawLists())
        EXPECT_EQ(item.text.find("S3cr"), std::string::npos) << item.object->GetName();
    for (const std::string& line : logs.Lines())
        EXPECT_EQ(line.find("S3cr"), std::string::npos) << line;
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocus) {
    field->interactable = false;
    events.Click(field->gameObject());
    Frames(1);
    Type("1");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, DeactivatingTheFieldEndsItsEdit) {
    field->ActivateInputField();
    Type("7");
    field->gameObject().SetActive(false);
    // Checked without running a frame: deactivation ends the edit at once.
    EXPECT_EQ(ends, (std::vector<std::string>{"7"}));
    EXPECT_EQ(events.selected(), nullptr);
}

}  // namespace
