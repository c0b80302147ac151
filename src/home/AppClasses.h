#pragma once
// RegisterAppClasses: registers every component class of the app with the
// engine's class registry, so that the scene and the layout templates can name
// them, and installs the app's content::ContentScreens (AppContentScreens), by
// which the content store reaches the screens that list its records.
// Idempotent; main thread, before the scene is built.

namespace home {

void RegisterAppClasses();

}  // namespace home
