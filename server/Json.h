// The JSON value type of the devserver: nlohmann's, keeping the order of keys, so that replies
// list the fields in the order the content files give them.

#pragma once

#include <nlohmann/json.hpp>

namespace devserver {

using Json = nlohmann::ordered_json;

}  // namespace devserver
