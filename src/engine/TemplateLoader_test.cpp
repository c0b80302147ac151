/*
 * Loads JSON templates into the scene of a TestLoop and checks the resulting tree, field values,
 * references, lifecycle order, event handlers, messages and errors. Gadget records its Awake,
 * OnEnable and Say calls through the journal pointer, which leads to the fixture's calls list.
 * Tests compare that list as a whole, so a missing, extra or reordered call fails them. Most share
 * the kPanel template; the error test brings its own small ones.
 */
#include "engine/TemplateLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ClassRegistry.h"
#include "engine/LogCapture.h"
#include "engine/TestLoop.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

enum class Mood { Calm = 0, Busy = 1 };

}  // namespace

// A specialization has to be declared in a namespace that encloses the primary template, so the
// unnamed namespace is closed before it and reopened after it.
template <>
struct EnumNames<Mood> {
  static constexpr std::pair<std::string_view, Mood> values[] = {{"Calm", Mood::Calm},
                                                                 {"Busy", Mood::Busy}};
};

namespace {

// The registry's factory takes no arguments, so a Gadget cannot be handed the list when it is
// created and finds it through this pointer instead.
std::vector<std::string>* journal = nullptr;

// A widget-like component with one field of every kind a template can set.
class Gadget : public Component {
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0;
  std::string label;
  Mood mood = Mood::Calm;
  Color tint;
  Vector2 size;
  ObjectRef target;
  ComponentRef<Gadget> peer;
  std::vector<std::string> words;
  Event<> onPress;

  void Awake() override {
    // Every field, references included, is set before any Awake.
    journal->push_back(gameObject().name() +
                       ".Awake peer=" + (peer ? peer->gameObject().name() : std::string("none")));
  }
  void OnEnable() override { journal->push_back(gameObject().name() + ".OnEnable"); }
  void Say(std::string word) { journal->push_back(gameObject().name() + ".Say " + word); }
  // Leaves no journal entry; its effect shows in count.
  void Bump() { ++count; }
};

class TemplateTest : public ::testing::Test {
 protected:
  // The strings are the keys that templates use. A member left out here would be rejected with
  // "has no field", whatever the class declares.
  void SetUp() override {
    journal = &calls;
    ClassRegistry::Register<Gadget>("Gadget")
        .Field("flag", &Gadget::flag)
        .Field("count", &Gadget::count)
        .Field("ratio", &Gadget::ratio)
        .Field("label", &Gadget::label)
        .Field("mood", &Gadget::mood)
        .Field("tint", &Gadget::tint)
        .Field("size", &Gadget::size)
        .Field("target", &Gadget::target)
        .Field("peer", &Gadget::peer)
        .Field("words", &Gadget::words)
        .Field("onPress", &Gadget::onPress)
        .Method("Say", &Gadget::Say)
        .Method("Bump", &Gadget::Bump);
  }
  // Runs before the fixture's members are destroyed, so journal does not outlive the list it
  // points to.
  void TearDown() override { journal = nullptr; }

  std::vector<std::string> calls;
  TestLoop loop;
};

// Panel's target and peer name Button, which comes later in the template and so does not exist yet
// when Panel's component is created. Button's peer "/" leads back to the root. The second onPress
// handler gives no target and acts on Panel's own Gadget. Hidden is inactive and has no fields,
// which covers a component without a "fields" key.
const char* kPanel = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20]},
  "components": [{"class": "Gadget", "fields": {
      "flag": true, "count": 3, "ratio": 0.5, "label": "Çalış", "mood": "Busy",
      "tint": "#1E63B5", "size": [4, 5], "target": "Body/Button", "peer": "Body/Button",
      "words": ["a", "b"],
      "onPress": [{"target": "Body/Button", "class": "Gadget", "method": "Say", "argument": "hi"},
                  {"class": "Gadget", "method": "Bump"}]}}],
  "children": [
    {"name": "Body", "children": [
      {"name": "Button", "components": [{"class": "Gadget", "fields": {"peer": "/"}}]},
      {"name": "Hidden", "active": false, "components": [{"class": "Gadget"}]}]}]
})";

TEST_F(TemplateTest, BuildsTreeWithFieldsReferencesAndLifecycleOrder) {
  GameObject& parent = loop.scene().CreateObject("Canvas");
  GameObject& panel =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(kPanel), &parent);

  EXPECT_EQ(panel.Path(), "Canvas/Panel");
  EXPECT_EQ(panel.rect.offsetMin, (Vector2{10, 20}));
  EXPECT_EQ(panel.rect.anchorMax, (Vector2{1, 1}));
  const Gadget& g = *panel.GetComponent<Gadget>();
  EXPECT_TRUE(g.flag);
  EXPECT_EQ(g.count, 3);
  EXPECT_FLOAT_EQ(g.ratio, 0.5f);
  EXPECT_EQ(g.label, "Çalış");
  EXPECT_EQ(g.mood, Mood::Busy);
  // The template gives "#1E63B5" without alpha digits, which must load as fully opaque, 255.
  EXPECT_EQ(g.tint, (Color{0x1E, 0x63, 0xB5, 255}));
  EXPECT_EQ(g.size, (Vector2{4, 5}));
  EXPECT_EQ(g.target.get(), panel.Find("Body/Button"));
  // The same path yields the object itself for target and that object's Gadget for peer.
  EXPECT_EQ(g.peer.get(), panel.Find("Body/Button")->GetComponent<Gadget>());
  EXPECT_THAT(g.words, ElementsAre("a", "b"));
  EXPECT_FALSE(panel.Find("Body/Hidden")->ActiveInHierarchy());

  // Awake runs parent first, in template order, and includes the inactive Hidden. OnEnable starts
  // after the last Awake and leaves Hidden out.
  EXPECT_THAT(calls, ElementsAre("Panel.Awake peer=Button", "Button.Awake peer=Panel",
                                 "Hidden.Awake peer=none", "Panel.OnEnable", "Button.OnEnable"));
}

TEST_F(TemplateTest, LayoutBoundHandlersRunBeforeCodeListeners) {
  GameObject& panel =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(kPanel), nullptr);
  Gadget& g = *panel.GetComponent<Gadget>();
  g.onPress.AddListener([] { journal->push_back("listener"); });
  // Drops the Awake and OnEnable entries from loading, so the list holds just what Invoke causes.
  calls.clear();
  g.onPress.Invoke();
  EXPECT_THAT(calls, ElementsAre("Button.Say hi", "listener"));
  // The template sets count to 3 and the Bump handler adds 1.
  EXPECT_EQ(g.count, 4);
}

TEST_F(TemplateTest, BadTemplatesFailWithTheirReasonAndLeaveNothingBehind) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"name": "x", "components": [{"class": "Nope"}]})", "unknown component class Nope"},
      {R"({"name": "x", "components": [{"class": "Gadget", "fields": {"nope": 1}}]})",
       "has no field nope"},
      {R"({"name": "x", "components": [{"class": "Gadget", "fields": {"count": "three"}}]})",
       "Gadget.count"},
      {R"({"name": "x", "components": [{"class": "Gadget", "fields": {"target": "Missing"}}]})",
       "no object at \"Missing\""},
      {R"({"name": "x", "components": [{"class": "Gadget", "fields": {"tint": "blue"}}]})",
       "expected a colour"},
      {R"({"name": "x", "components": [{"class": "Gadget", "fields": {"mood": "Sad"}}]})",
       "unknown enum name"},
      {R"({"name": "x", "children": [{"name": "y", "rect": {"pivot": [1]}}]})", "rect.pivot"},
  };
  // The cases share one scene, so an object left by one of them would also fail the cases after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    calls.clear();
    try {
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(c.json), nullptr);
      // Reached only when nothing was thrown; it records a failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& error) {
      // Matches a fragment, because the full message also carries the template's name and, for a
      // setter's error, the object path and field.
      EXPECT_THAT(error.what(), HasSubstr(c.reason));
    }
    // In the last case the fault lies in the child, yet the root must go too.
    EXPECT_TRUE(loop.scene().roots().empty());
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(TemplateTest, SendMessageReachesActiveComponentsOfObjectAndChildren) {
  GameObject& panel =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(kPanel), nullptr);
  calls.clear();
  EXPECT_EQ(panel.SendMessage("Say", std::string("quit")), 2);  // Hidden is inactive
  EXPECT_THAT(calls, ElementsAre("Panel.Say quit", "Button.Say quit"));
  // An unknown method name is no error; the count of receivers is simply 0.
  EXPECT_EQ(panel.SendMessage("NoSuchMethod"), 0);
}

TEST_F(TemplateTest, HandlerWithWrongArgumentIsLoggedNotFatal) {
  LogCapture log;
  GameObject& panel =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(kPanel), nullptr);
  panel.SendMessage("Say");  // Say needs a text
  // Panel's and Button's Gadgets each log one error, and SendMessage returns normally.
  EXPECT_EQ(log.Count(LogLevel::Error, "expected a text"), 2);
}

}  // namespace
}  // namespace engine
