/*
 * Tests the order and number of lifecycle calls, deferred destruction, component lookup and
 * reparenting. Recorder components append "object.hook" strings to a shared list while a TestLoop
 * steps frames, and the tests compare that list in exact order. TakeCalls empties the list as it
 * reads it, so each expectation covers only what happened since the previous one. Small helper
 * components destroy, spawn or throw from Update to exercise changes made in the middle of a
 * frame.
 */
#include "engine/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/TestLoop.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<object>.<hook>" for every lifecycle call it gets.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& calls) : calls_(calls) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The name is read at the time of the call, so the object must still be intact in OnDestroy.
  void Note(const char* hook) { calls_.push_back(gameObject().name() + "." + hook); }
  std::vector<std::string>& calls_;
};

class SceneTest : public ::testing::Test {
 protected:
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  // Declared before loop and therefore destroyed after it: recorders still alive at the end write
  // their OnDisable and OnDestroy here while the loop is torn down.
  std::vector<std::string> calls;
  TestLoop loop;
};

TEST_F(SceneTest, CreationComesBeforeFirstFrameCallsWhichComeBeforeUpdate) {
  GameObject& a = loop.scene().CreateObject("a");
  a.AddComponent<Recorder>(calls);
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first Step.
  EXPECT_THAT(TakeCalls(), ElementsAre("a.Awake", "a.OnEnable"));
  loop.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("a.Start", "a.Update"));
  loop.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("a.Update"));
}

// Awake does not depend on activity, but OnEnable, Start and Update do. The child's own flag stays
// true throughout; only its parent holds it back.
TEST_F(SceneTest, InactiveObjectIsCreatedButNotStartedOrUpdated) {
  GameObject& parent = loop.scene().CreateObject("p");
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>(calls);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_THAT(TakeCalls(), ElementsAre("c.Awake"));
  loop.Frames(3);
  EXPECT_THAT(TakeCalls(), IsEmpty());

  // OnEnable comes at once from SetActive, while Start still waits for the next frame.
  parent.SetActive(true);
  EXPECT_THAT(TakeCalls(), ElementsAre("c.OnEnable"));
  loop.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("c.Start", "c.Update"));
}

TEST_F(SceneTest, TogglingActiveGivesEnableAndDisableAndStartsOnlyOnce) {
  GameObject& a = loop.scene().CreateObject("a");
  a.AddComponent<Recorder>(calls);
  loop.Step();
  TakeCalls();
  a.SetActive(false);
  a.SetActive(false);  // no change, no call
  loop.Step();
  a.SetActive(true);
  loop.Step();
  // The frame stepped while inactive adds nothing, and there is no second Start because started_
  // survives the toggle.
  EXPECT_THAT(TakeCalls(), ElementsAre("a.OnDisable", "a.OnEnable", "a.Update"));
}

// An object is active only if its own flag and those above it are on. Hooks follow the combined
// result, so changing one flag while another is still off gives no call.
TEST_F(SceneTest, ParentFlagDecidesChildActivity) {
  GameObject& parent = loop.scene().CreateObject("p");
  GameObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>(calls);
  child.SetActive(false);
  TakeCalls();
  parent.SetActive(false);
  child.SetActive(true);  // still inactive: the parent is off
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_THAT(TakeCalls(), IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(TakeCalls(), ElementsAre("c.OnEnable"));
}

TEST_F(SceneTest, DestroyIsDeferredToFrameEndAndTakesChildren) {
  GameObject& parent = loop.scene().CreateObject("p");
  parent.AddComponent<Recorder>(calls);
  GameObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>(calls);
  // The reference to child dangles once the flush frees it, so the test watches the object's
  // lifetime through a weak handle.
  std::weak_ptr<GameObject> childHandle = child.weak_from_this();
  loop.Step();
  TakeCalls();

  parent.Destroy();
  // Both report dead at once, although neither has been torn down or freed.
  EXPECT_FALSE(parent.IsAlive());
  EXPECT_FALSE(child.IsAlive());
  EXPECT_THAT(TakeCalls(), IsEmpty());  // nothing yet: deferred
  EXPECT_FALSE(childHandle.expired());
  loop.Step();
  // No Update appears, since dead components are skipped in the frame that flushes them.
  EXPECT_THAT(TakeCalls(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
  EXPECT_TRUE(childHandle.expired());
  EXPECT_TRUE(loop.scene().roots().empty());
}

// Destroys another object from its Update: the victim gets no more Updates
// and goes at the end of the same frame.
class Destroyer : public Component {
 public:
  GameObject* victim = nullptr;
  void Update() override {
    if (victim != nullptr) victim->Destroy();
    // Cleared because the victim is freed at the end of this frame; a second Destroy through the
    // old pointer would touch freed memory.
    victim = nullptr;
  }
};

TEST_F(SceneTest, ObjectDestroyedDuringUpdateIsNotUpdatedAgain) {
  GameObject& killer = loop.scene().CreateObject("killer");
  GameObject& victim = loop.scene().CreateObject("victim");
  victim.AddComponent<Recorder>(calls);
  // Gets the victim's Start out of the way, so the next frame could only add an Update.
  loop.Step();
  TakeCalls();
  killer.AddComponent<Destroyer>().victim = &victim;
  // The victim is already in the frame's snapshot when it is destroyed, so this covers the IsAlive
  // check before Update.
  loop.Step();  // Destroyer starts and updates before victim in tree order
  EXPECT_THAT(TakeCalls(), ElementsAre("victim.OnDisable", "victim.OnDestroy"));
  EXPECT_EQ(loop.scene().roots().size(), 1u);
}

// Adds a child with a recorder from Update: the child starts in the next frame.
class Spawner : public Component {
 public:
  explicit Spawner(std::vector<std::string>& calls) : calls_(calls) {}
  void Update() override {
    // Without this guard each frame would add another child, and the second Step would record a
    // further Awake and OnEnable.
    if (spawned_) return;
    spawned_ = true;
    gameObject().CreateChild("spawned").AddComponent<Recorder>(calls_);
  }

 private:
  std::vector<std::string>& calls_;
  bool spawned_ = false;
};

TEST_F(SceneTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  loop.scene().CreateObject("s").AddComponent<Spawner>(calls);
  loop.Step();
  // The new recorder wakes inside AddComponent but is not in the snapshot taken at the start of
  // the frame, so it gets no Start yet.
  EXPECT_THAT(TakeCalls(), ElementsAre("spawned.Awake", "spawned.OnEnable"));
  loop.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("spawned.Start", "spawned.Update"));
}

TEST_F(SceneTest, PauseResumeAndQuitReachEveryComponentOnce) {
  GameObject& a = loop.scene().CreateObject("a");
  a.AddComponent<Recorder>(calls);
  GameObject& hidden = loop.scene().CreateObject("hidden");
  hidden.SetActive(false);
  // Added to an inactive object, so it has been awoken but never enabled; broadcasts must reach it
  // all the same.
  hidden.AddComponent<Recorder>(calls);
  TakeCalls();
  loop.engine().SetPaused(true);
  // Repeating the current state must not broadcast again, and the same goes for the second Quit
  // below.
  loop.engine().SetPaused(true);
  loop.engine().SetPaused(false);
  loop.engine().Quit();
  loop.engine().Quit();
  EXPECT_THAT(TakeCalls(), ElementsAre("a.Pause", "hidden.Pause", "a.Resume", "hidden.Resume",
                                       "a.Quit", "hidden.Quit"));
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

// The throwing object is created first and so updates first; "good" is reached only if the
// exception is caught around that single call. The expected message is the hook, the object's path
// and the exception text, as Scene::Call joins them.
TEST_F(SceneTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
  LogCapture log;
  loop.scene().CreateObject("bad").AddComponent<Thrower>();
  loop.scene().CreateObject("good").AddComponent<Recorder>(calls);
  TakeCalls();
  loop.Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("good.Start", "good.Update"));
  EXPECT_EQ(log.Count(LogLevel::Error, "Update on bad failed: boom"), 1);
}

class Marker : public Component {};
class SpecialMarker : public Marker {};

TEST_F(SceneTest, ComponentLookupsHonourActivityWhenAsked) {
  GameObject& root = loop.scene().CreateObject("root");
  GameObject& off = root.CreateChild("off");
  off.SetActive(false);
  // "deep" is active itself but sits below an inactive parent, so an active-only search must pass
  // over it.
  SpecialMarker& special = off.CreateChild("deep").AddComponent<SpecialMarker>();
  Marker& plain = root.CreateChild("on").AddComponent<Marker>();

  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &plain);
  // With inactive objects included, "off" comes before "on" in tree order, so the derived marker
  // is found first, and it matches a search for its base type.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(Search::IncludeInactive), &special);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(Search::IncludeInactive).size(), 2u);
  EXPECT_EQ(loop.scene().FindObjectOfType<SpecialMarker>(), nullptr);
  EXPECT_EQ(loop.scene().FindObjectOfType<SpecialMarker>(Search::IncludeInactive), &special);
  // The search upwards starts at the object itself, not at its parent.
  EXPECT_EQ(special.gameObject().GetComponentInParent<SpecialMarker>(Search::IncludeInactive),
            &special);
  EXPECT_EQ(plain.GetComponent<SpecialMarker>(), nullptr);
}

TEST_F(SceneTest, PathsFindAndReparenting) {
  GameObject& canvas = loop.scene().CreateObject("Canvas");
  GameObject& menu = canvas.CreateChild("Menu");
  GameObject& button = menu.CreateChild("Button");
  EXPECT_EQ(button.Path(), "Canvas/Menu/Button");
  EXPECT_EQ(loop.scene().Find("Canvas/Menu/Button"), &button);
  EXPECT_EQ(button.Find("../.."), &canvas);
  EXPECT_EQ(canvas.Find("Menu/Nothing"), nullptr);
  EXPECT_EQ(button.parent(), &menu);
  // The hidden root is not exposed: a top-level object reports no parent, and paths start at its
  // own name.
  EXPECT_EQ(canvas.parent(), nullptr);

  button.rect.offsetMin = {1, 2};
  button.SetParent(&canvas);
  EXPECT_EQ(button.Path(), "Canvas/Button");
  EXPECT_EQ(button.rect.offsetMin, (Vector2{1, 2}));  // local layout kept
  // Moving an object below its own descendant would close the tree into a loop, so it is refused.
  EXPECT_THROW(canvas.SetParent(&button), std::invalid_argument);
}

TEST_F(SceneTest, ReparentingUnderInactiveParentDisables) {
  GameObject& off = loop.scene().CreateObject("off");
  off.SetActive(false);
  GameObject& a = loop.scene().CreateObject("a");
  a.AddComponent<Recorder>(calls);
  TakeCalls();
  a.SetParent(&off);
  EXPECT_THAT(TakeCalls(), ElementsAre("a.OnDisable"));
  // A null parent moves the object back to the top level. Its own flag was never changed, so it
  // becomes active again at once.
  a.SetParent(nullptr);
  EXPECT_THAT(TakeCalls(), ElementsAre("a.OnEnable"));
}

// Uses no fixture, because the loop has to end inside the test for its teardown calls to be
// checked.
TEST(EngineTeardown, DestroysEveryObjectWithItsCalls) {
  std::vector<std::string> calls;
  {
    TestLoop loop;
    loop.scene().CreateObject("a").AddComponent<Recorder>(calls);
    loop.Step();
  }
  EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                 "a.OnDestroy"));
}

}  // namespace
}  // namespace engine
