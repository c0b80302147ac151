#pragma once
// UIThemedElement: a label or an image of the layout that looks different per
// exam theme. It carries ordered lists of text and image theme entries and
// applies those for the build's theme (UIController.theme; Normal when there
// is no controller), or, when none is for that theme, the entries tagged
// Normal. It checks the theme once when first shown (the first frame its
// object is active) and every frame while active, and applies entries only
// when the theme differs from the one applied last.
//
// The label and the image are the Text and Image components on the same
// object. An image entry on an object without an Image logs the error
// "Yazıya resim teması eklenemez" and is skipped; a text entry on an object
// without a Text is skipped silently. The object owns the element, the
// element owns its entries. Main thread only.

#include <variant>
#include <vector>

#include "core/Theme.h"
#include "ui/UIElement.h"
#include "ui/UIImageTheme.h"
#include "ui/UITextTheme.h"

namespace ui {

class UIThemedElement : public UIElement {
 public:
  // One entry of either list, pointing into the element's lists.
  using Entry = std::variant<const UITextTheme*, const UIImageTheme*>;

  std::vector<UITextTheme> textThemes;
  std::vector<UIImageTheme> imageThemes;
  // The theme applied last; Normal again when first shown, so that the first
  // check applies any theme other than Normal.
  core::Theme lastChangedTheme = core::Theme::Normal;

  // textThemes followed by imageThemes, a new list each call; valid until
  // either list changes.
  std::vector<Entry> themes() const;

  // Applies the entries of `theme` in list order, or the Normal entries when
  // none is for `theme`.
  void SetTheme(core::Theme theme);
  // Applies one entry to the label or the image on this object.
  void SetThemeThings(const Entry& item);
  void SetThemeThings(const UITextTheme& item);
  void SetThemeThings(const UIImageTheme& item);

  // Authoring: append an entry (for Normal, white, `parent` set) and return it;
  // the reference is valid until the list changes.
  UITextTheme& AddTextTheme();
  UIImageTheme& AddImageTheme();
  // Removes the entry added last by AddTextTheme or AddImageTheme; with none
  // added (entries from the layout only), the last entry of `themes`. Does
  // nothing when both lists are empty.
  void RemoveLast();

  // Sets every entry's parent.
  void Awake() override;
  void Start() override;
  void Update() override;

  static void RegisterClass();

 private:
  enum class List { Text, Image };

  // Applies the controller's theme when it differs from lastChangedTheme.
  void CheckTheme();
  static core::Theme CurrentTheme();

  // The lists AddTextTheme and AddImageTheme appended to, oldest first.
  std::vector<List> added_;
};

}  // namespace ui
