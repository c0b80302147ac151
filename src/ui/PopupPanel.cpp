/*
 * Builds message boxes from layout templates and wires up their buttons. Create makes a box and
 * leaves it hidden, AddAction fills its button container, and Show reveals it once the contents
 * are complete; ShowMessageBox runs that sequence in one call. A closing button, Disappear and
 * PopupButton_Click end the same way, by destroying the box's object instead of hiding it.
 */
#include "ui/PopupPanel.h"

#include "core/Wait.h"
#include "engine/Button.h"
#include "engine/ClassRegistry.h"
#include "engine/TemplateLoader.h"
#include "ui/LayoutTemplates.h"
#include "ui/PreloaderPanel.h"
#include "ui/TitleFormat.h"

namespace ui {

PopupPanel& PopupPanel::Create(const std::string& title, const std::string& body) {
  // Made directly under the root container: attaching keeps the template's
  // own rectangle data either way.
  auto& box =
      LayoutTemplates::Instantiate<PopupPanel>("PopupPanel", LayoutTemplates::RootContainer());
  box.Hide();
  if (engine::Text* label = box.title.get()) label->text = FormatTitleText(title);
  if (engine::Text* label = box.body.get()) label->text = body;
  return box;
}

PopupPanel& PopupPanel::ShowMessageBox(const std::string& title, const std::string& message,
                                       std::function<void()> onClick, bool hasButton,
                                       const std::string& okButton) {
  PopupPanel& box = Create(title, message);
  if (hasButton) box.AddAction(okButton, std::move(onClick), true);
  box.Show();
  // Comes last, so when Create or AddAction throws, the progress overlay is still up.
  PreloaderPanel::Hide();
  return box;
}

void PopupPanel::AddAction(const std::string& name, std::function<void()> action, bool closeAfter) {
  engine::GameObject* group = panelButtonsGroup.get();
  if (group == nullptr) throw std::logic_error("message box without a button container");
  engine::GameObject& made = LayoutTemplates::Instantiate(panelButton, *group);
  auto* button = made.GetComponent<engine::Button>();
  if (button == nullptr) {
    // The instance already hangs under the button container, so it is destroyed before the throw;
    // otherwise the box would keep an entry that cannot be tapped.
    made.Destroy();
    throw engine::TemplateError("layout template " + panelButton + " has no button");
  }
  made.SetActive(true);
  if (auto* label = made.GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive))
    label->text = name;
  // The button dies with the box, but a weak handle keeps a late click from
  // reaching a box that is already closing.
  engine::ComponentRef<PopupPanel> self(this);
  // The action runs first and can still use the open box. The handle is read only afterwards, so
  // an action that destroys the box itself leaves nothing more to do here.
  button->onClick.AddListener([self, action = std::move(action), closeAfter] {
    if (action) action();
    if (!closeAfter) return;
    if (PopupPanel* box = self.get()) box->gameObject().Destroy();
  });
}

void PopupPanel::ClearActions() {
  engine::GameObject* group = panelButtonsGroup.get();
  if (group == nullptr) return;
  // Destroyed buttons stay in the children list until the frame ends, so code that reads the list
  // in the same frame has to check IsAlive.
  for (const auto& child : group->children())
    child->Destroy();
}

engine::Task<> PopupPanel::Disappear(float time) {
  co_await core::Wait::Seconds(time);
  gameObject().Destroy();
}

void PopupPanel::PopupButton_Click() {
  gameObject().Destroy();
}

std::string PopupPanel::FormatTitleText(std::string_view title) {
  return TitleFormat::FormatTitleText(title);
}

void PopupPanel::RegisterClass() {
  engine::ClassRegistry::Register<PopupPanel>("PopupPanel")
      .Base<UIPanel>()
      .Field("title", &PopupPanel::title)
      .Field("body", &PopupPanel::body)
      .Field("panelButton", &PopupPanel::panelButton)
      .Field("panelButtonsGroup", &PopupPanel::panelButtonsGroup)
      .Method("Disappear", &PopupPanel::Disappear)
      .Method("PopupButton_Click", &PopupPanel::PopupButton_Click)
      .Method("ClearActions", &PopupPanel::ClearActions);
}

}  // namespace ui
