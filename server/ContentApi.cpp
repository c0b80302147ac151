/*
 * Turns a theme's loaded JSON body and a request's query into a reply. Answer finds the file,
 * checks the offset, lets Select choose the whole file or one keyed part of it, and has Page cut
 * that down. Select and Parameter return pointers into the file and the query, so the body is
 * first copied when Page takes it by value.
 */
#include "server/ContentApi.h"

#include <algorithm>
#include <charconv>

namespace devserver {

Reply ContentApi::Answer(const ThemeContent& theme, const ContentEndpoint& endpoint,
                         const Query& query) {
  const Json* file = theme.Body(endpoint.file);
  if (file == nullptr) {
    return Reply::Error(404, "the " + theme.name + " content has no " + std::string(endpoint.file));
  }
  // Checked before selection and for unpaged endpoints too, so a bad offset gives 400 even where
  // it would not be used.
  std::optional<size_t> offset = ReadOffset(query);
  if (!offset) return Reply::Error(400, "offset must be a whole number from 0");
  const Json* body = Select(*file, endpoint, query);
  if (body == nullptr) return Reply::WithJson(200, EmptyBody(endpoint));
  return Reply::WithJson(200, Page(*body, endpoint, *offset));
}

const Json* ContentApi::Select(const Json& file, const ContentEndpoint& endpoint,
                               const Query& query) {
  using Selection = ContentEndpoint::Selection;
  if (endpoint.selection == Selection::Whole) return &file;
  const std::string* key =
      Parameter(query, endpoint.selection == Selection::ByTopic ? "topic" : "name");
  if (key == nullptr) return nullptr;
  auto found = file.find(*key);
  return found == file.end() ? nullptr : &*found;
}

Json ContentApi::EmptyBody(const ContentEndpoint& endpoint) {
  Json body = {{endpoint.listKey, Json::array()}};
  if (endpoint.hasTotal) body["total"] = 0;
  return body;
}

Json ContentApi::Page(Json body, const ContentEndpoint& endpoint, size_t offset) {
  if (endpoint.paging == ContentEndpoint::Paging::None) return body;
  Json& list = body[endpoint.listKey];
  const size_t total = list.size();
  const size_t begin = std::min(offset, total);
  // With 45 entries and offset 40 this gives 40 to 45; offset 60 is clamped to 45 and gives an
  // empty page.
  const size_t end = std::min(begin + ContentEndpoint::kPageSize, total);
  Json page = Json::array();
  for (size_t i = begin; i < end; ++i)
    page.push_back(std::move(list[i]));
  list = std::move(page);
  if (endpoint.hasTotal || body.contains("total")) body["total"] = total;
  return body;
}

std::optional<size_t> ContentApi::ReadOffset(const Query& query) {
  const std::string* text = Parameter(query, "offset");
  if (text == nullptr) return 0;  // no offset asks for the first page
  size_t value = 0;
  const char* end = text->data() + text->size();
  auto [stop, error] = std::from_chars(text->data(), end, value);
  // Text such as "12a" stops short of the end, and "-1" or a number too big for size_t sets an
  // error.
  if (text->empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

const std::string* ContentApi::Parameter(const Query& query, const std::string& name) {
  auto found = query.find(name);
  return found == query.end() ? nullptr : &found->second;
}

}  // namespace devserver
