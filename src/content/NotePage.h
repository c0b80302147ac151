#pragma once
// NotePage: a small record with a list of sub-records, read from JSON the way
// content records are (exact key first, else ignoring case; a list replaced
// as a whole), for the tests of the typed reads. Its JSON reads note where
// they ran and which record they filled (notePageReads).
// For tests only.

#include <strings.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/JsonRecords.h"
#include "core/RecordFields.h"
#include "engine/MainThread.h"

namespace content {

struct NotePage {
  struct Note {
    int32_t id = 0;
    std::string text;

    static constexpr std::string_view kClassName = "Note";
    static constexpr auto Fields() {
      return std::tuple{core::Field("id", &Note::id), core::Field("text", &Note::text)};
    }
  };

  std::string title;
  int32_t total = 0;
  std::vector<std::shared_ptr<Note>> notes;

  static constexpr std::string_view kClassName = "NotePage";
  static constexpr auto Fields() {
    return std::tuple{core::Field("title", &NotePage::title),
                      core::Field("total", &NotePage::total),
                      core::Field("notes", &NotePage::notes)};
  }
};

// Where the JSON reads of note pages ran and what the last one filled.
struct NotePageReads {
  std::atomic<int> count = 0;
  std::atomic<int> onMainThread = 0;
  std::atomic<const NotePage*> lastFilled = nullptr;
};
inline NotePageReads notePageReads;

namespace detail {

// The member named `key`: the exact name first, else one ignoring case.
inline const nlohmann::json* FindKey(const nlohmann::json& object, const std::string& key) {
  if (auto it = object.find(key); it != object.end()) return &*it;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (strcasecmp(it.key().c_str(), key.c_str()) == 0) return &*it;
  }
  return nullptr;
}

}  // namespace detail

template <>
inline void FillJson<NotePage>(const std::string& text, NotePage& page) {
  ++notePageReads.count;
  if (engine::MainThread::IsCurrent()) ++notePageReads.onMainThread;
  notePageReads.lastFilled = &page;
  const nlohmann::json json = nlohmann::json::parse(text);
  if (!json.is_object()) throw std::runtime_error("a note page is an object");
  if (const auto* title = detail::FindKey(json, "title")) page.title = title->get<std::string>();
  if (const auto* total = detail::FindKey(json, "total")) page.total = total->get<int32_t>();
  if (const auto* notes = detail::FindKey(json, "notes")) {
    std::vector<std::shared_ptr<NotePage::Note>> read;
    for (const auto& entry : notes->get<std::vector<nlohmann::json>>()) {
      auto note = std::make_shared<NotePage::Note>();
      if (const auto* id = detail::FindKey(entry, "id")) note->id = id->get<int32_t>();
      if (const auto* body = detail::FindKey(entry, "text")) note->text = body->get<std::string>();
      read.push_back(std::move(note));
    }
    page.notes = std::move(read);
  }
}

template <>
inline NotePage ParseJson<NotePage>(const std::string& text) {
  NotePage page;
  FillJson(text, page);
  return page;
}

}  // namespace content
