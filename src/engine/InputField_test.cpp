#include "engine/InputField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputCaret.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"
#include "engine/TextMetrics.h"
#include "engine/ToolkitClasses.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A field at (100, 100) 600 x 120 on a canvas of one screen pixel per
// reference pixel; its text is 40 px type, so with the estimate metrics each
// letter is 20 px wide and each line 48 px high.
class InputFieldTest : public ::testing::Test {
 protected:
  InputFieldTest() {
    loop.engine().ui().SetScreenSize({1000, 1000});
    canvas.AddComponent<Canvas>();
    Place(object, 100, 100, 600, 120);
    object.AddComponent<Image>();
    GameObject& textObject = object.CreateChild("Text");
    Stretch(textObject);
    text = &textObject.AddComponent<Text>();
    text->fontSize = 40;
    GameObject& hint = object.CreateChild("Placeholder");
    Stretch(hint);
    hint.AddComponent<Text>().text = "Adınız";
    field = &object.AddComponent<InputField>();
    field->textComponent.Set(text);
    field->placeholder.Set(&hint);
    field->onValueChanged.AddListener([this](std::string v) { events.push_back("value:" + v); });
    field->onEndEdit.AddListener([this](std::string v) { events.push_back("end:" + v); });
    field->onSubmit.AddListener([this](std::string v) { events.push_back("submit:" + v); });
    loop.Step();
  }

  // Focuses the field as a press would, without going through the event system.
  void Focus() { field->OnSelect(); }
  void Type(std::string_view utf8) { field->OnTextInput(utf8); }
  void Press(Key key, int times = 1, bool shift = false) {
    for (int i = 0; i < times; ++i)
      field->OnKey(key, shift);
  }
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  std::vector<std::string> events;  // outlives the loop: teardown ends the edit
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("Canvas");
  GameObject& object = canvas.CreateChild("Field");
  Text* text = nullptr;
  InputField* field = nullptr;
};

TEST_F(InputFieldTest, TypedTurkishTextIsInsertedAtTheCaretAndShownLiterally) {
  Focus();
  Type("Çalış");
  Type("ma <b>");
  EXPECT_EQ(field->text(), "Çalışma <b>");
  EXPECT_EQ(field->caretPosition(), field->text().size());
  EXPECT_EQ(text->text, "Çalışma <b>");
  EXPECT_FALSE(text->richText);  // the "<b>" is shown as typed
  EXPECT_FALSE(text->wrap);      // single line
  EXPECT_THAT(TakeEvents(), ElementsAre("value:Çalış", "value:Çalışma <b>"));

  // Between "Çalış" and "ma": five letters back from the end.
  Press(Key::Left, 6);
  Type("ı");
  EXPECT_EQ(field->text(), "Çalışıma <b>");
}

TEST_F(InputFieldTest, UnfocusedFieldTakesNoKeys) {
  Type("a");
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(InputFieldTest, CaretStepsOverWholeTwoByteLetters) {
  field->SetTextWithoutNotify("ğüşİ");  // 8 bytes, caret at the end
  Focus();
  std::vector<size_t> left;
  for (int i = 0; i < 5; ++i) {
    Press(Key::Left);
    left.push_back(field->caretPosition());
  }
  EXPECT_THAT(left, ElementsAre(6, 4, 2, 0, 0));
  std::vector<size_t> right;
  for (int i = 0; i < 5; ++i) {
    Press(Key::Right);
    right.push_back(field->caretPosition());
  }
  EXPECT_THAT(right, ElementsAre(2, 4, 6, 8, 8));
  Press(Key::Home);
  EXPECT_EQ(field->caretPosition(), 0u);
  Press(Key::End);
  EXPECT_EQ(field->caretPosition(), 8u);
}

TEST_F(InputFieldTest, BackspaceAndDeleteRemoveWholeLettersOrTheSelection) {
  struct Case {
    const char* name;
    std::vector<std::pair<Key, bool>> keys;  // after the caret is put at the end
    std::string expected;
    size_t caret;
  };
  const Case cases[] = {
      {"backspace at the start", {{Key::Home, false}, {Key::Backspace, false}}, "ağış", 0},
      {"delete at the end", {{Key::Delete, false}}, "ağış", 7},
      {"backspace after a two-byte letter", {{Key::Backspace, false}}, "ağı", 5},
      {"delete before a two-byte letter",
       {{Key::Home, false}, {Key::Right, false}, {Key::Delete, false}},
       "aış",
       1},
      {"backspace removes the selection only",
       {{Key::Left, true}, {Key::Left, true}, {Key::Backspace, false}},
       "ağ",
       3},
      {"delete removes the selection only",
       {{Key::Home, false}, {Key::Right, true}, {Key::Right, true}, {Key::Delete, false}},
       "ış",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetTextWithoutNotify("ağış");
    Focus();
    TakeEvents();
    for (const auto& [key, shift] : c.keys)
      field->OnKey(key, shift);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(field->caretPosition(), c.caret);
    EXPECT_FALSE(field->HasSelection());
    const bool changed = c.expected != "ağış";
    EXPECT_EQ(TakeEvents().size(), changed ? 1u : 0u);  // one change, or none
  }
}

TEST_F(InputFieldTest, ShiftArrowsSelectAndPlainArrowsCollapseTheSelection) {
  field->SetTextWithoutNotify("öğrenci");
  Focus();
  Press(Key::Home);
  Press(Key::Right, 2, true);
  EXPECT_EQ(field->selectionAnchor(), 0u);
  EXPECT_EQ(field->caretPosition(), 4u);  // "öğ"
  Press(Key::Right);                      // to the selection's end, not one further
  EXPECT_EQ(field->caretPosition(), 4u);
  EXPECT_FALSE(field->HasSelection());
  Press(Key::End, 1, true);
  EXPECT_EQ(field->selectionAnchor(), 4u);
  EXPECT_EQ(field->caretPosition(), field->text().size());
  Press(Key::Left);  // to the selection's start
  EXPECT_EQ(field->caretPosition(), 4u);
  EXPECT_FALSE(field->HasSelection());
  Press(Key::Left, 1, true);
  Press(Key::Home, 1, true);
  EXPECT_EQ(field->selectionAnchor(), 4u);
  EXPECT_EQ(field->caretPosition(), 0u);
}

TEST_F(InputFieldTest, SelectAllThenTypingReplacesEverything) {
  field->SetTextWithoutNotify("eski metin");
  Focus();
  Press(Key::SelectAll);
  EXPECT_EQ(field->selectionAnchor(), 0u);
  EXPECT_EQ(field->caretPosition(), field->text().size());
  Type("yeni");
  EXPECT_EQ(field->text(), "yeni");
  EXPECT_THAT(TakeEvents(), ElementsAre("value:yeni"));  // one change, not a delete and an insert
}

TEST_F(InputFieldTest, CharacterLimitCountsLettersNotBytes) {
  field->characterLimit = 5;
  Focus();
  Type("çğışü");  // five letters, ten bytes
  EXPECT_EQ(field->text(), "çğışü");
  TakeEvents();
  Type("a");
  EXPECT_EQ(field->text(), "çğışü");
  EXPECT_THAT(TakeEvents(), IsEmpty());
  Press(Key::Left, 1, true);
  Type("öz");  // the selection makes room for one letter
  EXPECT_EQ(field->text(), "çğışö");
  field->SetText("abcdefğh");
  EXPECT_EQ(field->text(), "abcde");
  field->SetText("");
  Focus();
  Type("İstanbul");
  EXPECT_EQ(field->text(), "İstan");
}

TEST_F(InputFieldTest, TypedTextLosesControlCharactersBrokenSequencesAndSingleLineBreaks) {
  Focus();
  Type("a\tb\nc\r\x01");
  Type("\xC3");           // a cut-off "ç"
  Type("\x80z\xE2\x82");  // a stray continuation, then a cut sequence
  EXPECT_EQ(field->text(), "abcz");
  field->contentType = ContentType::Email;
  Type(" ali @x");
  EXPECT_EQ(field->text(), "abczali@x");
}

TEST_F(InputFieldTest, PasswordShowsOneDotPerLetter) {
  field->contentType = ContentType::Password;
  Focus();
  Type("şifre1");
  EXPECT_EQ(field->text(), "şifre1");
  EXPECT_EQ(text->text, "••••••");
  // The caret sits after the dot of the same letter.
  Press(Key::Home);
  Press(Key::Right, 2);
  const auto shape = field->ShapeIn(DrawArea{{100, 100, 600, 120}, 0, 1});
  EXPECT_FLOAT_EQ(shape.caret.x + shape.caret.width / 2, 100 + 2 * 20);
}

TEST_F(InputFieldTest, PlaceholderIsShownOnlyWhileTheTextIsEmpty) {
  GameObject* hint = field->placeholder.get();
  EXPECT_TRUE(hint->ActiveSelf());
  Focus();
  Type("ğ");
  EXPECT_FALSE(hint->ActiveSelf());
  Press(Key::Backspace);
  EXPECT_TRUE(hint->ActiveSelf());
  field->SetText("dolu");
  EXPECT_FALSE(hint->ActiveSelf());
  field->text_.clear();  // written directly: noticed in the next frame
  loop.Step();
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_EQ(text->text, "");
}

TEST_F(InputFieldTest, KeysAfterADirectWriteUseACaretInsideTheNewText) {
  Focus();
  Type("uzun bir metin");
  field->text_ = "ğ";  // shorter, and no frame ran since
  Type("a");
  EXPECT_EQ(field->text(), "ğa");
  field->text_ = "şu";
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "ş");
  field->contentType = ContentType::Password;
  Press(Key::Left);
  EXPECT_EQ(text->text, "•");
}

TEST_F(InputFieldTest, EnterEndsASingleLineEditOnce) {
  Focus();
  Type("cevap");
  TakeEvents();
  Press(Key::Enter);
  EXPECT_THAT(TakeEvents(), ElementsAre("submit:cevap", "end:cevap"));
  EXPECT_FALSE(field->isFocused());
  field->OnDeselect();  // the event system letting go afterwards adds nothing
  Type("x");
  EXPECT_EQ(field->text(), "cevap");
  EXPECT_THAT(TakeEvents(), IsEmpty());

  Focus();
  field->OnDeselect();  // a press elsewhere ends the edit without submitting
  EXPECT_THAT(TakeEvents(), ElementsAre("end:cevap"));
}

TEST_F(InputFieldTest, MultiLineEnterInsertsALineBreakAndArrowsMoveBetweenLines) {
  field->lineType = LineType::MultiLineNewline;
  Focus();
  Type("ilk");
  Press(Key::Enter);
  Type("ikinci");
  EXPECT_EQ(field->text(), "ilk\nikinci");
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(text->wrap);
  EXPECT_EQ(TakeEvents().back(), "value:ilk\nikinci");

  loop.Step();     // laid out: the text area is known
  Press(Key::Up);  // from after "ikinci" (120 px) to the end of "ilk" (60 px)
  EXPECT_EQ(field->caretPosition(), 3u);
  Press(Key::Down);
  Press(Key::Home);
  EXPECT_EQ(field->caretPosition(), 4u);
  Press(Key::Right, 2);
  Press(Key::Up);  // 40 px along: after "il"
  EXPECT_EQ(field->caretPosition(), 2u);
  Press(Key::End, 1, true);
  EXPECT_EQ(field->caretPosition(), 3u);
  Press(Key::Up);  // first line: to the start
  EXPECT_EQ(field->caretPosition(), 0u);

  // A break at the end opens an empty line for the caret.
  Press(Key::SelectAll);
  Press(Key::Right);
  Press(Key::Enter);
  const auto shape = field->ShapeIn(DrawArea{{100, 100, 600, 200}, 0, 1});
  EXPECT_FLOAT_EQ(shape.caret.y, 100 + 2 * 48);
  EXPECT_FLOAT_EQ(shape.caret.x + shape.caret.width / 2, 100);
}

TEST_F(InputFieldTest, ReadOnlyOrNotInteractableFieldKeepsItsText) {
  for (bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "not interactable");
    field->SetTextWithoutNotify("sabit");
    field->lineType = LineType::MultiLineNewline;
    Focus();
    field->readOnly = readOnly;
    field->interactable = readOnly;  // the other case: editable but disabled
    TakeEvents();
    Type("x");
    Press(Key::Backspace);
    Press(Key::Enter);
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "sabit");
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // A read-only field still moves its caret; a disabled one takes no keys.
    EXPECT_EQ(field->caretPosition(), readOnly ? 0u : 5u);
    field->OnDeselect();
    field->readOnly = false;
    field->interactable = true;
  }
}

TEST_F(InputFieldTest, CaretAndSelectionSitOnLetterBoundariesAndBlink) {
  field->SetTextWithoutNotify("kağıt");
  Focus();
  const DrawArea area{{100, 100, 600, 120}, 0, 2};  // twice the reference size
  Press(Key::Left, 2);                              // after "kağ"
  auto shape = field->ShapeIn(area);
  EXPECT_FLOAT_EQ(shape.caret.x + shape.caret.width / 2, 100 + 3 * 20 * 2);
  EXPECT_FLOAT_EQ(shape.caret.y, 100);
  EXPECT_FLOAT_EQ(shape.caret.height, 48 * 2);
  EXPECT_FLOAT_EQ(shape.caret.width, InputField::kCaretWidth * 2);
  EXPECT_THAT(shape.selection, IsEmpty());

  Press(Key::Left, 2, true);  // "ağ" selected
  shape = field->ShapeIn(area);
  ASSERT_EQ(shape.selection.size(), 1u);
  EXPECT_EQ(shape.selection[0], (Rect{100 + 20 * 2, 100, 2 * 20 * 2, 48 * 2}));

  // Blinks on unscaled time; each caret move shows it again at once.
  Press(Key::Right);
  EXPECT_TRUE(field->CaretBlinkOn());
  loop.engine().time().SetTimeScale(0);
  loop.Step(0.3);
  EXPECT_TRUE(field->CaretBlinkOn());
  loop.Step(0.3);
  EXPECT_FALSE(field->CaretBlinkOn());
  Press(Key::Left);
  EXPECT_TRUE(field->CaretBlinkOn());
  field->OnDeselect();
  EXPECT_FALSE(field->CaretBlinkOn());
}

TEST_F(InputFieldTest, PointAtTextPicksTheNearestBoundaryOfTheNearestLine) {
  field->lineType = LineType::MultiLineNewline;
  field->SetTextWithoutNotify("çok\nsatırlı");
  const DrawArea area{{100, 100, 600, 120}, 0, 1};
  struct Case {
    Vector2 point;
    size_t position;
  };
  const Case cases[] = {
      {{100 + 29, 110}, 2},       // nearer the end of "ç" (20) than of "ço" (40)
      {{100 + 31, 110}, 3},       // nearer "ço"
      {{100 + 500, 110}, 4},      // right of the line: its end
      {{100 + 45, 100 + 60}, 7},  // second line: after "sa"
      {{100 + 5, 100 + 300}, 5},  // below everything: the last line
      {{50, 50}, 0},              // above and left: the start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field->PositionAt(c.point, area), c.position)
        << "at " << c.point.x << "," << c.point.y;
  }
}

TEST_F(InputFieldTest, LongSingleLineTextShowsTheStretchAroundTheCaret) {
  // 30 letters of 20 px fit in the 600 px field.
  const std::string letters = "abcçdefgğhıijklmnoöprsştuüvyz";  // 29 letters
  Focus();
  Type(letters + "0123456789");
  EXPECT_EQ(text->text, "hıijklmnoöprsştuüvyz0123456789");  // the last 30 of 39
  const DrawArea area{{100, 100, 600, 120}, 0, 1};
  EXPECT_FLOAT_EQ(field->ShapeIn(area).caret.x + InputField::kCaretWidth / 2, 100 + 600);

  Press(Key::Home);
  EXPECT_EQ(text->text, letters + "0");
  EXPECT_FLOAT_EQ(field->ShapeIn(area).caret.x + InputField::kCaretWidth / 2, 100);
  EXPECT_EQ(field->PositionAt({100 + 5 * 20 + 4, 120}, area), 6u);  // after "abcçd": ç is 2 bytes

  Press(Key::End);
  Press(Key::Backspace, 35);  // shorter than the field again: all of it shows
  EXPECT_EQ(text->text, "abcç");
  EXPECT_FLOAT_EQ(field->ShapeIn(area).caret.x + InputField::kCaretWidth / 2, 100 + 4 * 20);
}

class RecordingPainter : public Painter {
 public:
  std::vector<Rect> fills;
  std::vector<Color> colors;
  void FillRect(const Rect& r, Color color, float) override {
    fills.push_back(r);
    colors.push_back(color);
  }
  void DrawSprite(std::string_view, const Rect&, Color, float) override {}
  void DrawPicture(const std::shared_ptr<const Picture>&, const Rect&, Color, float) override {}
  float DrawText(std::string_view text, Vector2, float size, bool bold, std::string_view,
                 Color) override {
    return TextMetrics::Current().Width(text, size, bold, "");
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
};

TEST_F(InputFieldTest, CaretChildDrawsOverTheTextOnlyWhileFocused) {
  GameObject* caretObject = text->gameObject().Find("Caret");
  ASSERT_NE(caretObject, nullptr);
  ASSERT_NE(caretObject->GetComponent<InputCaret>(), nullptr);
  EXPECT_FALSE(caretObject->GetComponent<InputCaret>()->raycastTarget);

  const auto draw = [this] {
    RecordingPainter painter;
    loop.engine().ui().Draw(painter);
    painter.fills.erase(painter.fills.begin());  // the field's own background
    return painter.fills;
  };
  EXPECT_THAT(draw(), IsEmpty());
  Focus();
  Type("ab");
  const float half = InputField::kCaretWidth / 2;
  EXPECT_THAT(draw(), ElementsAre(Rect{100 + 40 - half, 100, 2 * half, 48}));
  Press(Key::SelectAll);
  EXPECT_THAT(draw(), ElementsAre(Rect{100, 100, 40, 48}));
}

// Through the real event system: a press selects the field and places the
// caret, typed text and keys go to it, a press elsewhere ends the edit.
TEST_F(InputFieldTest, KeysGoToTheFieldThePointerSelected) {
  field->SetTextWithoutNotify("kalem");
  GameObject& other = canvas.CreateChild("Elsewhere");
  Place(other, 0, 500, 1000, 200);
  other.AddComponent<Image>();
  loop.Step();
  auto& input = loop.engine().ui().events();
  input.PointerDown({100 + 2 * 20 + 8, 130});  // nearest boundary: after "ka"
  input.PointerUp({100 + 2 * 20 + 8, 130});
  input.TextInput("ğı");
  input.KeyPress(Key::Right, true);
  input.TextInput("Ş");
  loop.Step();
  EXPECT_EQ(input.selected(), &object);
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "kağıŞem");
  TakeEvents();

  input.KeyPress(Key::Backspace);
  input.PointerDown({500, 600});
  input.PointerUp({500, 600});
  input.TextInput("z");  // nobody's: nothing is selected
  loop.Step();
  EXPECT_EQ(input.selected(), nullptr);
  EXPECT_THAT(TakeEvents(), ElementsAre("value:kağıem", "end:kağıem"));
}

TEST_F(InputFieldTest, EnterThroughTheEventSystemSubmitsAndLetsGo) {
  auto& input = loop.engine().ui().events();
  input.PointerDown({200, 130});
  input.PointerUp({200, 130});
  input.TextInput("tamam");
  input.KeyPress(Key::Enter);
  loop.Step();
  EXPECT_EQ(input.selected(), nullptr);
  EXPECT_THAT(TakeEvents(), ElementsAre("value:tamam", "submit:tamam", "end:tamam"));
}

TEST(InputFieldTemplateTest, TemplateFieldsAreSetAndTheTextIsShownAtAwake) {
  RegisterToolkitClasses();
  TestLoop loop;
  const char* description = R"({
    "name": "Form",
    "components": [{"class": "Canvas"}],
    "children": [{"name": "Field",
      "components": [{"class": "Image"}, {"class": "InputField", "fields": {
          "textComponent": "Text", "placeholder": "Hint", "lineType": "MultiLineNewline",
          "contentType": "Password", "characterLimit": 4, "readOnly": true,
          "text": "gizli<b>", "interactable": false,
          "onValueChanged": [], "onEndEdit": [], "onSubmit": []}}],
      "children": [
        {"name": "Text", "components": [{"class": "Text"}]},
        {"name": "Hint", "components": [{"class": "Text", "fields": {"text": "Şifre"}}]}]}]
  })";
  GameObject& form =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(description), nullptr);
  auto* field = form.Find("Field")->GetComponent<InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->lineType, LineType::MultiLineNewline);
  EXPECT_EQ(field->contentType, ContentType::Password);
  EXPECT_TRUE(field->readOnly);
  EXPECT_FALSE(field->interactable);
  EXPECT_EQ(field->text(), "gizl");  // cut to the limit
  auto* shown = form.Find("Field/Text")->GetComponent<Text>();
  EXPECT_EQ(shown->text, "••••");
  EXPECT_FALSE(shown->richText);
  EXPECT_FALSE(form.Find("Field/Hint")->ActiveSelf());
  EXPECT_NE(form.Find("Field/Text/Caret"), nullptr);
}

}  // namespace
}  // namespace engine
