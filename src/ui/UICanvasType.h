/*
 * Gives each kind of screen a fixed number and pairs it with its name in a table that specializes
 * engine::EnumNames. UICanvas compares these values when a screen is shown: registered screens
 * with another value are hidden, those with the same value stay.
 */
#pragma once
// UICanvasType: which screen a UICanvas is; set per screen in the layout.

#include <cstdint>
#include <string_view>

#include "engine/EnumNames.h"

namespace ui {

// A UICanvas starts with SplashScreen, so a screen whose type is not set counts as that one.
enum class UICanvasType : int32_t {
  SplashScreen = 0,
  Login = 1,
  MainMenu = 2,
  VideoList = 3,
  WatchVideo = 4,
  LessonNotes = 5,
  StudyLessonNotes = 6,
  Tests = 7,
  TestScreen = 8,
  FlashCards = 9,
  FlashCardsScreen = 10,
  NotificationScreen = 11,
  OtherApps = 12,
  MyAccounts = 13,
  AboutsUs = 14,
  Settings = 15,
  Scanner = 16,
};

}  // namespace ui

template <>
struct engine::EnumNames<ui::UICanvasType> {
  using T = ui::UICanvasType;
  // Each enumerator has one row here; a new one needs its own.
  static constexpr std::pair<std::string_view, T> values[] = {
      {"SplashScreen", T::SplashScreen},
      {"Login", T::Login},
      {"MainMenu", T::MainMenu},
      {"VideoList", T::VideoList},
      {"WatchVideo", T::WatchVideo},
      {"LessonNotes", T::LessonNotes},
      {"StudyLessonNotes", T::StudyLessonNotes},
      {"Tests", T::Tests},
      {"TestScreen", T::TestScreen},
      {"FlashCards", T::FlashCards},
      {"FlashCardsScreen", T::FlashCardsScreen},
      {"NotificationScreen", T::NotificationScreen},
      {"OtherApps", T::OtherApps},
      {"MyAccounts", T::MyAccounts},
      {"AboutsUs", T::AboutsUs},
      {"Settings", T::Settings},
      {"Scanner", T::Scanner}};
};
