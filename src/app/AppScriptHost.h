#pragma once
// AppScriptHost: the running app as a script sees it: taps go through the UI's
// event system at the centre of the target on screen, texts and screens are
// read from the active scene, pictures come from the frame host. A target is
// the topmost active tappable object (one that takes clicks or presses) whose
// path is the target or ends in "/" + target, or that holds an active label
// whose whole text is the target. A target's toggle is its own or the first
// active one inside it. Owned by App for one run; main thread only.

#include "engine/Engine.h"
#include "engine/ScriptHost.h"
#include "engine/SdlFrameHost.h"

namespace app {

class AppScriptHost final : public engine::ScriptHost {
 public:
  AppScriptHost(engine::Engine& engine, engine::SdlFrameHost& host);

  std::optional<engine::Vector2> FindTapPoint(std::string_view target, std::string& why) override;
  void PointerDown(engine::Vector2 point) override;
  void PointerMove(engine::Vector2 point) override;
  void PointerUp(engine::Vector2 point) override;
  void Scroll(engine::Vector2 point, float steps) override;
  void BackKey() override;
  void TypeText(std::string_view text) override;
  bool Call(std::string_view className, std::string_view method,
            const engine::MessageArgument& argument, std::string& error) override;
  bool Screenshot(const std::string& path, std::string& error) override;
  std::vector<std::string> ScreenNames() override;
  std::vector<std::string> ActiveTexts() override;
  std::optional<bool> ToggleState(std::string_view target, std::string& why) override;
  double Now() override;

 private:
  // The topmost active object `target` names, or none with `why` said.
  engine::GameObject* FindTarget(std::string_view target, std::string& why);

  engine::Engine& engine_;
  engine::SdlFrameHost& host_;
};

}  // namespace app
